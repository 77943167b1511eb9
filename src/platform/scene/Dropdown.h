#pragma once
// A choice from a list. A tap on the node opens the options above everything else; a tap on one
// picks it (raising onValueChanged when it differs), a tap elsewhere closes the list. While the list
// is open it has the keys: the arrows (and Tab) move over the options, Enter picks, Escape closes.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Event.h"

namespace engine {

class Text;

class Dropdown : public Behaviour {
  public:
    std::vector<std::string> options;
    Text* captionText = nullptr;  // shows the chosen option, when set
    float optionHeight = 90;
    TextStyle optionStyle;
    Color listColor = Color::White();
    Color optionTextColor = Color::Black();
    Event<int> onValueChanged;

    int GetValue() const { return _value; }
    // Clamped to the options; raises onValueChanged when the value changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void Show();
    void Hide();
    bool IsExpanded() const;
    // Some list is open: the keys are its own, not the dialog's or the screen's under it.
    static bool AnyListShown();

    void Awake() override;
    void Update() override;
    void OnDisable() override { Hide(); }

  private:
    void RefreshCaption();
    void MoveCursor(int to);
    int _value = 0;
    int _cursor = 0;  // the option Enter picks
    Weak<Node> _list;
};

}  // namespace engine
