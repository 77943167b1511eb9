#pragma once
// The dialogs of one scene: creates them from the scene's templates, applies the show option, keeps
// the stack of open dialogs (closing the top brings back the one beneath) and tells listeners when the
// first opens and the last closes.
//
// Templates are registered per scene: SetTemplate(DialogType::Win, BuildWinDialog). A template's top
// node must carry the PelkDialog (or subclass) component. Dialogs go under the node tagged
// "DialogRoot" (kDialogRootTag).
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Event.h"
#include "platform/scene/Template.h"
#include "shell/DialogType.h"

class PelkDialog;

class DialogController : public engine::Behaviour {
  public:
    static constexpr const char* kDialogRootTag = "DialogRoot";
    static inline DialogController* instance = nullptr;  // the last one created

    engine::Weak<PelkDialog> current;
    std::vector<engine::Template> baseDialogs;      // indexed by DialogType value
    engine::Event<> onDialogsOpened;                // after every dialog shown
    engine::Event<> onDialogsClosed;                // when the stack becomes empty
    std::vector<engine::Weak<PelkDialog>> dialogs;  // open dialogs, top last

    DialogController();
    ~DialogController() override;

    void SetTemplate(DialogType type, engine::Template dialogTemplate);

    // For button bindings: DONT_SHOW_IF_OTHERS_SHOWING.
    void ShowDialog(int type);
    void ShowDialog(DialogType type, DialogShow option);
    void ShowDialog(PelkDialog* dialog, DialogShow option);
    // A new dialog of that kind, not shown yet; nullptr (logged) without a template or a dialog root.
    PelkDialog* GetDialog(DialogType type);

    void ShowOkDialog(const std::string& title, const std::string& content,
                      std::function<void()> onOkListener, DialogShow option);
    void ShowYesNoDialog(const std::string& title, const std::string& content,
                         std::function<void()> onYesListener, std::function<void()> onNoListenter,
                         DialogShow option);

    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const;
    bool IsDialogShowing(DialogType type) const;
    // True in the frame in which the back key closed a dialog, so that a screen checking the back key
    // after the dialog did does not also act on it.
    bool BackKeyUsed() const;

    void OnOneDialogOpened(PelkDialog* dialog) {}
    void OnOneDialogClosed(PelkDialog* dialog);

    // The scene's controller, or nullptr (logged) when the scene has none.
    static DialogController* Get();
    // A dialog is current, or one that closed is still playing its hide: a screen's input waits
    // until it has gone, so a tap or back press during the hide cannot reach the board.
    static bool IsDialogOnScreen();

    // The back key on a board's screen (word wheel, TTS, daily): the dialog on screen takes it, else the
    // pause dialog opens.
    // A word typed on the board takes the key first (Escape clears it): `wordTyped` says one is.
    static void PauseOnBackKey(bool wordTyped = false);

  private:
    friend class PelkDialog;
    int _backKeyFrame = -1;
};

// A button that opens a dialog kind with a show option.
class ButtonOpenDialog : public engine::Behaviour {
  public:
    DialogType dialogType = DialogType::Ok;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    void Start() override;
    void OnClick();
};
