/*
 * Passes each of the screen's requests to the matching installed hook and, where that hook is
 * empty, falls back to a small dialog stack, a log line or nothing. In the fallback, ShowDialog
 * creates and stacks a dialog, its Close plays the hide animation, and DialogClosed then takes it
 * off and brings back the one beneath. The stack holds weak references, so it does not own the
 * dialogs and is pruned before its front is read. Toasts and events are recorded with or without a
 * hook.
 */
#include "wordwheel/ShellLink.h"

#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/time/Tween.h"

namespace ShellLink {
namespace {

// A local static is built on first use, so a caller running during start-up still finds the table
// ready. The same holds for the stores below.
Hooks& HookTable() {
    static Hooks hooks;
    return hooks;
}
std::map<DialogType, engine::Template>& Templates() {
    static std::map<DialogType, engine::Template> templates;
    return templates;
}
// Open dialogs of the fallback stack, front last.
std::vector<engine::Weak<LevelDialog>>& Stack() {
    static std::vector<engine::Weak<LevelDialog>> stack;
    return stack;
}
std::string& Toast() {
    static std::string last;
    return last;
}
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

void DropDead() {
    auto& stack = Stack();
    std::erase_if(stack, [](const engine::Weak<LevelDialog>& d) { return !d || d->IsDestroying(); });
}

// Falls back to the scene root so that a dialog has a parent on screens without the tagged node.
engine::Node* DialogRoot() {
    if (engine::Node* root = engine::Node::FindWithTag("DialogRoot"))
        return root;
    return engine::Engine::Current().GetSceneRoot();
}

}  // namespace

Hooks& Get() {
    return HookTable();
}

// Registering a type again replaces its earlier template.
void RegisterDialog(DialogType type, engine::Template dialogTemplate) {
    Templates()[type] = std::move(dialogTemplate);
}

// Only forgets the dialogs; their nodes are neither closed nor destroyed here.
void ClearDialogs() {
    Stack().clear();
}

bool IsDialogShowing() {
    // An installed hook answers alone; the fallback stack is then not consulted.
    if (HookTable().isDialogShowing)
        return HookTable().isDialogShowing();
    DropDead();
    return !Stack().empty();
}

LevelDialog* CurrentDialog() {
    DropDead();
    return Stack().empty() ? nullptr : Stack().back().Get();
}

void ShowDialog(DialogType type, DialogShow option) {
    if (HookTable().showDialog) {
        HookTable().showDialog(type, option);
        return;
    }
    auto found = Templates().find(type);
    if (found == Templates().end()) {
        engine::Log::Warning("No dialog of type " + std::to_string(static_cast<int>(type)) +
                             " on this screen");
        return;
    }
    // Taken before the new dialog is pushed, or it would name the new one.
    LevelDialog* current = CurrentDialog();
    if (current && option == DialogShow::DONT_SHOW_IF_OTHERS_SHOWING)
        return;
    engine::Node* node = engine::Instantiate(found->second, DialogRoot());
    LevelDialog* dialog = node ? node->GetComponent<LevelDialog>() : nullptr;
    if (!dialog) {
        engine::Log::Error("Dialog template " + std::to_string(static_cast<int>(type)) + " has no dialog");
        // A node without a LevelDialog could never be closed through the stack, so it is removed
        // at once.
        if (node)
            engine::Node::Destroy(node);
        return;
    }
    dialog->dialogType = type;
    // STACK hides the current dialog but keeps its entry: {Pause} becomes {Pause, HowtoPlay}, and
    // Pause returns later. REPLACE_CURRENT removes the entry before closing, leaving {HowtoPlay},
    // so the old dialog no longer counts as front while it shrinks away.
    if (current) {
        if (option == DialogShow::STACK)
            current->GetNode()->SetActive(false);
        else {
            std::erase_if(Stack(), [&](const engine::Weak<LevelDialog>& d) { return d.Get() == current; });
            current->Close();
        }
    }
    Stack().push_back(dialog);
    dialog->Show();
}

void CloseCurrentDialog() {
    if (LevelDialog* current = CurrentDialog())
        current->Close();
}

void DialogClosed(LevelDialog* dialog) {
    std::erase_if(Stack(), [&](const engine::Weak<LevelDialog>& d) { return d.Get() == dialog; });
    if (LevelDialog* below = CurrentDialog()) {
        // Only a dialog hidden by STACK is inactive. When a replaced dialog finishes closing, the
        // front one is already active and must not replay its opening.
        if (!below->GetNode()->IsActiveSelf()) {
            below->GetNode()->SetActive(true);
            below->Show();
        }
    }
}

void ShowYesNoDialog(const std::string& title, const std::string& text, std::function<void()> onYes) {
    if (HookTable().showYesNo) {
        HookTable().showYesNo(title, text, std::move(onYes));
        return;
    }
    // Without the hook nobody can answer, so onYes is not called.
    engine::Log::Info("Question not shown (no dialog service): " + title);
}

void PlaySound(SoundOthers sound) {
    if (HookTable().playSound)
        HookTable().playSound(sound);
}

void PlayButton() {
    if (HookTable().playButton)
        HookTable().playButton();
}

void ShowToast(const std::string& message, float seconds) {
    Toast() = message;
    if (HookTable().showToast)
        HookTable().showToast(message, seconds);
    else
        engine::Log::Info("Toast: " + message);
}

void TrackEvent(const std::string& name, const std::string& value1, const std::string& value2) {
    // Name "PlayGameWin" with value "3" is recorded as "PlayGameWin:3"; value2 reaches only the
    // hook.
    Events().push_back(value1.empty() ? name : name + ":" + value1);
    if (HookTable().trackEvent)
        HookTable().trackEvent(name, value1, value2);
}

void LoadScene(int index, bool useFader) {
    if (HookTable().loadScene) {
        HookTable().loadScene(index, useFader);
        return;
    }
    // The fallback forgets the old scene's dialogs before loading and ignores useFader.
    Stack().clear();
    engine::Engine::Current().scenes.LoadScene(index);
}

std::string ReportAddress() {
    return HookTable().reportAddress ? HookTable().reportAddress() : std::string();
}

void OpenUrl(const std::string& url) {
    if (HookTable().openUrl)
        HookTable().openUrl(url);
}

const std::string& LastToast() {
    return Toast();
}
const std::vector<std::string>& TrackedEvents() {
    return Events();
}
void ResetRecords() {
    Toast().clear();
    Events().clear();
}

}  // namespace ShellLink

void LevelDialog::Start() {
    // If Start runs after Show, setting full size here would spoil the pop-in, which begins at
    // 0.6.
    if (panel && !_isShowing)
        panel->SetLocalScale(1);
}

void LevelDialog::Show() {
    _isShowing = true;
    // A dialog brought back from beneath another passes through here again, so both flags are set
    // afresh.
    _closing = false;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0;
        engine::Tween::FadeTo(group, 1, kShowSeconds).SetOwner(this);
    }
    if (panel) {
        panel->SetLocalScale(0.6f);
        engine::Tween::ScaleTo(panel, 1, kShowSeconds).SetEase(engine::Ease::OutBack).SetOwner(this);
    }
}

// The dialog stays in front until its hide animation ends, so a back key or a tap during the hide
// cannot close it twice or reach the screen beneath.
void LevelDialog::Close() {
    if (_closing)
        return;
    _closing = true;
    // IsShowing turns false at once, while the stack entry lasts until the timer below fires, so
    // IsDialogShowing can still report the dialog.
    _isShowing = false;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->interactable = false;
        engine::Tween::FadeTo(group, 0, kHideSeconds).SetOwner(this);
    }
    if (panel)
        engine::Tween::ScaleTo(panel, 0.8f, kHideSeconds).SetEase(engine::Ease::InQuad).SetOwner(this);
    // Waits as long as the hide animations run. The stack is updated before the node is destroyed,
    // while this pointer can still be matched to its entry.
    Schedule(kHideSeconds, [this] {
        ShellLink::DialogClosed(this);
        engine::Node::Destroy(GetNode());
    });
}
