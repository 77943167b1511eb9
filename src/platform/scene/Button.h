#pragma once
// A tap target over the node's rect. A tap is a press and a release on the same button; the topmost
// raycast target under the pointer (in draw order) decides what is pressed.
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace engine {

class Button : public Component {
  public:
    Button() : Component(ComponentKind::Button) {}
    Event<> onClick;
    bool interactable = true;
    // Tint multiplied into the node's image while the pointer holds the button.
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};

    bool IsPressed() const { return _pressed; }

  private:
    friend class Engine;
    bool _pressed = false;
};

template <>
inline constexpr ComponentKind kKindOf<Button> = ComponentKind::Button;

}  // namespace engine
