#pragma once
// What the consent form asks, and the screens' side that shows it. The form stores the age under
// GdprHandler::kAgeIndexKey / kAgeTextKey and each toggle under kSectionKeyPrefix + its id
// (kToggleOn or kToggleOff) as the player answers.
#include <functional>
#include <string>
#include <vector>

struct ConsentForm {
    struct Section {
        std::string id;  // toggle sections only
        std::string title, description;
        bool initialValue = true;       // toggle
        std::string buttonLabel;        // button section: not empty
        std::function<void()> onClick;  // button section
    };
    static constexpr int kToggleOn = 2, kToggleOff = 1;

    std::vector<std::string> ageLabels;  // index 0: "no age chosen"
    std::vector<Section> sections;
    std::vector<std::string> links;  // opened in the browser; a repeated one is dropped
};

// Shows the form over the current screen (the consent dialog); the boot installs it.
class ConsentFormShower {
  public:
    virtual ~ConsentFormShower() = default;
    // The current screen can show the form now (its dialogs are there).
    virtual bool CanShow() const = 0;
    // Shows `form`; `onClosed` runs when the player closes it.
    virtual void Show(const ConsentForm& form, std::function<void()> onClosed) = 0;
    // The form shown last is still on screen (false once its screen went away with it).
    virtual bool IsOpen() const = 0;
};
