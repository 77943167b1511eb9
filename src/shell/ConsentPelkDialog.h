#pragma once
// The privacy consent form: an age list, then sections (toggles with an identifier, or buttons) and
// the privacy links, in a scrolling area. While no age is chosen (index 0) the sections and links are
// hidden and the close button is disabled. An age of index 3 or less hides the "Iklan" toggle and
// switches it off. An age stored before is shown and cannot be changed. Closing stores the age and
// each toggle under "GDPR_" + identifier (2 on, 1 off), saves, and tells `onClosed`.
#include <functional>
#include <string>
#include <vector>

#include "services/ConsentForm.h"
#include "shell/PelkDialog.h"

namespace engine {
class Dropdown;
class Node;
}  // namespace engine

class ConsentPelkDialog : public PelkDialog {
  public:
    using Section = ConsentForm::Section;
    using Form = ConsentForm;
    static constexpr int kToggleOn = ConsentForm::kToggleOn, kToggleOff = ConsentForm::kToggleOff;

    std::function<void()> onClosed;
    engine::Dropdown* ageList = nullptr;
    engine::Node* closeButton = nullptr;
    engine::Node* content = nullptr;  // sections and links
    engine::Node* ageHint = nullptr;  // shown while no age is chosen

    // The dialog with its form, under `parent` (the scene's dialog root); shown by the caller.
    static ConsentPelkDialog* Build(engine::Node* parent, const Form& form);
    // GdprHandler's way to the screen: shows the form as this dialog on the scene's dialogs.
    static ConsentFormShower& Shower();
    // The consent dialog the shower put on screen, while it is there.
    static ConsentPelkDialog* Open();

    void Start() override;
    void Close() override;
    // The state of toggle `id` now (true = on).
    bool ToggleState(const std::string& id) const;
    void SetToggle(const std::string& id, bool on);
    void ChooseAge(int index);
    int AgeIndex() const;
    bool CanClose() const { return AgeIndex() > 0; }
    // The links after duplicates were dropped.
    const std::vector<std::string>& Links() const { return _links; }

  private:
    struct Toggle {
        std::string id;
        bool on = true;
        bool saved = true;    // the stored answer, or the initial value: what an adult age brings back
        bool forced = false;  // switched off by a child's age
        engine::Node* row = nullptr;
        engine::Node* onNode = nullptr;
        engine::Node* offNode = nullptr;
    };
    void Refresh();
    void Layout();
    Toggle* Find(const std::string& id);
    std::vector<Toggle> _toggles;
    std::vector<std::string> _links;
    std::vector<std::string> _ageLabels;
    bool _ageLocked = false;
};

// Drags the content of a masked area up and down with the pointer; the mouse wheel and Page Up /
// Page Down scroll it, and a button in it that takes the key focus is scrolled into view.
class ScrollArea : public engine::Behaviour {
  public:
    static constexpr float kWheelStep = 120;  // canvas units a wheel notch scrolls
    engine::Node* content = nullptr;
    float contentHeight = 0;
    void Update() override;

  private:
    void ShowFocused(float top, float bottom);
    bool _dragging = false;
    float _lastY = 0;
    const engine::Node* _shownFocus = nullptr;
};
