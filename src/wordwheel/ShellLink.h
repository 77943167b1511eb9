#pragma once
// The calls the word-wheel screen makes into the shell and the services (dialogs, sounds, toasts,
// analytics, scene loading, the report address). The shell installs its own handlers at start-up;
// until it does, dialogs are shown by the small stack below and the rest is logged or skipped, so the
// screen plays on its own (tests, the desktop before the shell exists).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"

// Dialog kinds used by this screen; values are the game's dialog type numbers.
enum class DialogType { Pause = 3, YesNo = 5, HowtoPlay = 9, ExtraWord = 10, Win = 11 };
enum class DialogShow { DONT_SHOW_IF_OTHERS_SHOWING = 0, REPLACE_CURRENT = 1, STACK = 2 };
enum class SoundOthers { Match = 0, Win = 1, Lose = 2 };

// A dialog of this screen: grows in on show, shrinks out on close, then is destroyed.
class LevelDialog : public engine::Behaviour {
  public:
    DialogType dialogType = DialogType::Win;
    bool enableEscape = true;
    engine::Node* panel = nullptr;  // the part that pops in; the node itself is the dim backdrop

    static constexpr float kShowSeconds = 0.25f;
    static constexpr float kHideSeconds = 0.2f;

    virtual void Show();
    virtual void Close();
    bool IsShowing() const { return _isShowing; }
    void Start() override;

  private:
    bool _isShowing = false;
    bool _closing = false;
};

namespace ShellLink {

struct Hooks {
    std::function<bool()> isDialogShowing;
    std::function<void(DialogType, DialogShow)> showDialog;
    std::function<void(const std::string& title, const std::string& text, std::function<void()> onYes)>
        showYesNo;
    std::function<void(SoundOthers)> playSound;
    std::function<void()> playButton;
    std::function<void(const std::string&, float)> showToast;
    std::function<void(const std::string&, const std::string&, const std::string&)> trackEvent;
    std::function<void(int, bool)> loadScene;
    std::function<std::string()> reportAddress;
    std::function<void(const std::string&)> openUrl;
};
Hooks& Get();

// Dialog templates of the fallback stack, by type; the level screen registers its own.
void RegisterDialog(DialogType type, engine::Template dialogTemplate);
void ClearDialogs();

bool IsDialogShowing();
void ShowDialog(DialogType type, DialogShow option);
// Closes the front dialog (the back key).
void CloseCurrentDialog();
LevelDialog* CurrentDialog();
void ShowYesNoDialog(const std::string& title, const std::string& text, std::function<void()> onYes);
void PlaySound(SoundOthers sound);
void PlayButton();
void ShowToast(const std::string& message, float seconds);
void TrackEvent(const std::string& name, const std::string& value1 = "", const std::string& value2 = "");
void LoadScene(int index, bool useFader);
// The remote report address; empty until remote configuration exists, which hides the button.
std::string ReportAddress();
void OpenUrl(const std::string& url);

// Last toast and events, for tests and the desktop log.
const std::string& LastToast();
const std::vector<std::string>& TrackedEvents();
void ResetRecords();

// Called by LevelDialog.
void DialogClosed(LevelDialog* dialog);

}  // namespace ShellLink
