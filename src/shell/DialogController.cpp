/*
 * Makes dialogs from templates and decides which one is in front. GetDialog creates a dialog under
 * the scene's dialog root; ShowDialog settles what happens to the dialog in front, makes the new
 * one current and pushes it on a stack. The handlers attached there lead back here: when the
 * current dialog closes, OnOneDialogClosed pops the stack and shows the entry below. The static
 * helpers work on whichever controller registered itself last.
 */
#include "shell/DialogController.h"
#include "platform/input/Input.h"

#include "platform/Log.h"
#include "platform/scene/Button.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "shell/CExtension.h"
#include "shell/OkPelkDialog.h"
#include "shell/PelkDialog.h"
#include "shell/Sound.h"
#include "shell/YesNoPelkDialog.h"

using engine::Node;

DialogController::DialogController() {
    instance = this;
}

DialogController::~DialogController() {
    // A newer controller may already have taken instance; the test keeps this one from clearing
    // it.
    if (instance == this)
        instance = nullptr;
}

DialogController* DialogController::Get() {
    if (!instance)
        engine::Log::Error("DialogController: the scene has no dialog controller");
    return instance;
}

// The table grows to fit: a type with value 7 in an empty table makes 8 entries, and GetDialog
// refuses the ones left unset.
void DialogController::SetTemplate(DialogType type, engine::Template dialogTemplate) {
    auto index = static_cast<std::size_t>(type);
    if (baseDialogs.size() <= index)
        baseDialogs.resize(index + 1);
    baseDialogs[index] = std::move(dialogTemplate);
}

void DialogController::ShowDialog(int type) {
    ShowDialog(GetDialog(static_cast<DialogType>(type)), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
    ShowDialog(GetDialog(type), option);
}

PelkDialog* DialogController::GetDialog(DialogType type) {
    int index = static_cast<int>(type);
    // The int overload of ShowDialog casts its argument unchecked, so the range is tested here,
    // negative values included.
    if (index < 0 || index >= static_cast<int>(baseDialogs.size()) || !baseDialogs[index]) {
        engine::Log::Error("DialogController: no template for dialog type " + std::to_string(index));
        return nullptr;
    }
    Node* root = Node::FindWithTag(kDialogRootTag);
    if (!root) {
        engine::Log::Error(std::string("DialogController: the scene has no object tagged ") + kDialogRootTag);
        return nullptr;
    }
    Node* node = engine::Instantiate(baseDialogs[index], root);
    PelkDialog* dialog = node ? node->GetComponent<PelkDialog>() : nullptr;
    if (!dialog) {
        engine::Log::Error("DialogController: the template of dialog type " + std::to_string(index) +
                           " has no dialog");
        // The node is already in the scene under the root and would stay there if it were not
        // destroyed.
        if (node)
            Node::Destroy(node);
        return nullptr;
    }
    node->localScale = {1, 1, 1};
    node->localPosition = {0, 0, 0};
    dialog->dialogType = type;
    return dialog;
}

// A null dialog, as a failed GetDialog returns, ends here, so the overloads pass the result on
// unchecked. A dialog that may not be shown is destroyed, so the caller must not use it
// afterwards.
void DialogController::ShowDialog(PelkDialog* dialog, DialogShow option) {
    if (!dialog)
        return;
    PelkDialog* front = current.Get();
    // A dialog on its way out does not count as in front: it neither blocks the new one nor is
    // closed a second time.
    if (front && front->IsDestroying())
        front = nullptr;
    if (front) {
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                Node::Destroy(dialog->GetNode());
                return;
            case DialogShow::REPLACE_CURRENT:
                front->Close();
                break;
            case DialogShow::STACK:
                front->Hide();
                break;
            case DialogShow::SHOW_PREVIOUS:
            case DialogShow::OVER_CURRENT:
                break;
        }
    }
    current = dialog;
    // A dialog shown again is still on the stack with its handlers attached; going on would add a
    // second entry and a second pair of handlers.
    if (option == DialogShow::SHOW_PREVIOUS) {
        dialog->Show();
        onDialogsOpened.Invoke();
        return;
    }
    dialog->onDialogOpened.Add([this](PelkDialog* d) { OnOneDialogOpened(d); });
    dialog->onDialogClosed.Add([this](PelkDialog* d) { OnOneDialogClosed(d); });
    dialogs.push_back(dialog);
    dialog->Show();
    onDialogsOpened.Invoke();
}

// With A below B on the stack, closing B pops it and shows A again; closing A then empties the
// stack and invokes onDialogsClosed.
void DialogController::OnOneDialogClosed(PelkDialog* dialog) {
    // A dialog replaced by another may report its closing after current has moved on. Popping then
    // would remove the new dialog's entry, so the report is ignored and the old entry is dropped
    // later by the loop below.
    if (dialog != current.Get())
        return;
    current.Reset();
    if (!dialogs.empty())
        dialogs.pop_back();
    // Entries whose dialog is gone cannot be shown again.
    while (!dialogs.empty() && (!dialogs.back() || dialogs.back()->IsDestroying()))
        dialogs.pop_back();
    if (dialogs.empty()) {
        onDialogsClosed.Invoke();
        return;
    }
    ShowDialog(dialogs.back().Get(), DialogShow::SHOW_PREVIOUS);
}

namespace {

// The message boxes' texts; a template without a title or message object just has none.
void SetTitleAndMessage(engine::Node* titleNode, engine::Node* messageNode, const std::string& title,
                        const std::string& content) {
    if (titleNode)
        CExtension::SetText(titleNode, title);
    if (messageNode)
        CExtension::SetText(messageNode, content);
}

}  // namespace

void DialogController::ShowOkDialog(const std::string& title, const std::string& content,
                                    std::function<void()> onOkListener, DialogShow option) {
    auto* dialog = dynamic_cast<OkPelkDialog*>(GetDialog(DialogType::Ok));
    if (!dialog)
        return;
    SetTitleAndMessage(dialog->title, dialog->message, title, content);
    dialog->FitMessage();
    dialog->onOkClick = std::move(onOkListener);
    ShowDialog(dialog, option);
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYesListener,
                                       std::function<void()> onNoListenter, DialogShow option) {
    auto* dialog = dynamic_cast<YesNoPelkDialog*>(GetDialog(DialogType::YesNo));
    if (!dialog)
        return;
    SetTitleAndMessage(dialog->title, dialog->message, title, content);
    dialog->onYesClick = std::move(onYesListener);
    dialog->onNoClick = std::move(onNoListenter);
    ShowDialog(dialog, option);
}

void DialogController::CloseCurrentDialog() {
    if (PelkDialog* dialog = current.Get())
        dialog->Close();
}

// Looks only at the dialog in front; one of this type further down the stack stays.
void DialogController::CloseDialog(DialogType type) {
    PelkDialog* dialog = current.Get();
    if (dialog && dialog->dialogType == type)
        dialog->Close();
}

bool DialogController::IsDialogOnScreen() {
    DialogController* dialogs = instance;
    if (!dialogs)
        return false;
    if (dialogs->IsDialogShowing())
        return true;
    // A dialog can be active under the controller's node without being current, so the direct
    // children are checked as well.
    for (const auto& child : dialogs->GetNode()->GetChildren()) {
        if (child->IsActiveSelf() && !child->IsDestroying() && child->GetComponent<PelkDialog>())
            return true;
    }
    return false;
}

void DialogController::PauseOnBackKey(bool wordTyped) {
    if (wordTyped || !engine::Input::Get().GetBackDown())
        return;
    DialogController* dialogs = instance;
    // The back key closes the open dialog first (the dialog does that itself).
    if (!dialogs || dialogs->BackKeyUsed() || IsDialogOnScreen())
        return;
    dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

bool DialogController::IsDialogShowing() const {
    PelkDialog* dialog = current.Get();
    return dialog && !dialog->IsDestroying();
}

bool DialogController::IsDialogShowing(DialogType type) const {
    // The first call has ruled out null, so the order of the two tests matters.
    return IsDialogShowing() && current.Get()->dialogType == type;
}

// Comparing frame numbers needs no reset: the mark lapses with the next frame. PauseOnBackKey
// relies on it when a dialog has closed on this very key press, as the pause dialog could
// otherwise open in the same frame.
bool DialogController::BackKeyUsed() const {
    return _backKeyFrame == engine::Time::FrameCount();
}

// Listens to the Button on the same node; without one, nothing calls OnClick from here.
void ButtonOpenDialog::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add([this] { OnClick(); });
}

void ButtonOpenDialog::OnClick() {
    Sound::PlayButton(Sound::Button::Default);
    // Get logs an error when the scene has no controller, and the press then only makes its sound.
    if (DialogController* controller = DialogController::Get())
        controller->ShowDialog(dialogType, dialogShow);
}
