#pragma once
// The keyboard's way over a dialog's or a screen's buttons: Tab and Shift+Tab go to the next and
// previous button in tree order, the arrows to the nearest one that way, Enter presses the focused
// button (the default one while none has the focus). The focused button wears a ring.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace engine {
class Node;
}
namespace UiKit {
class PressScale;
}

class KeyFocus {
  public:
    // Reads this frame's keys for the buttons under `root`, leaving out what lies under `skip`.
    // Keys it acts on are taken.
    void Handle(engine::Node* root, const engine::Node* skip = nullptr);
    // The focused button's node, nullptr while none is.
    engine::Node* Focused() const;
    // No button has the focus (the buttons under `root` are looked up again: the old one may be gone).
    void Clear(engine::Node* root, const engine::Node* skip = nullptr);

    // Shown, pressable buttons under `root` in tree order.
    static std::vector<UiKit::PressScale*> Buttons(engine::Node* root, const engine::Node* skip);
    // The button under `root` that wears the focus ring, whichever focus gave it; nullptr if none.
    static engine::Node* FocusedUnder(engine::Node* root);
    // Of `nodes`, the one nearest to `from` the way of the arrow `key`, straight on first (one off to
    // the side counts as farther); -1 when none lies that way.
    static int NearestAhead(const std::vector<const engine::Node*>& nodes, const engine::Node* from, int key);

  private:
    void MoveTo(UiKit::PressScale* next);
    static UiKit::PressScale* Nearest(const std::vector<UiKit::PressScale*>& buttons,
                                      const UiKit::PressScale* from, int key);
    UiKit::PressScale* _focused = nullptr;
    std::vector<UiKit::PressScale*> _buttons;  // reused
};

// The key focus of a screen (home, map, prize wheel, achievements) while no dialog is up.
class ScreenKeyFocus : public engine::Behaviour {
  public:
    void Update() override;
    KeyFocus focus;
    // A veil over the screen (the map's first-visit question): while it shows, the keys reach its
    // buttons only, as the pointer does.
    engine::Weak<engine::Node> overlay;
};
