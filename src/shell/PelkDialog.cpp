/*
 * Runs a dialog from its show animation to its destruction and gives it keys only while it is in
 * front. Show works from the idle state, Close starts the hide animation, and DoClose destroys the
 * node when that ends. Hide merely puts the dialog out of sight. The isShowing flag guards both
 * closing and input.
 */
#include "shell/PelkDialog.h"

#include "platform/input/Input.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "services/CUtilsAds.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "shell/Sound.h"
#include "shell/Timer.h"

void PelkDialog::Awake() {
    if (!anim)
        anim = GetComponent<engine::Animator>();
}

void PelkDialog::Start() {
    _completeClosedId = onDialogCompleteClosed.Add([this] { OnDialogCompleteClosed(); });
}

bool PelkDialog::InFront() const {
    // Dialogs opened over another are drawn on top of it: the one in front takes the keys.
    DialogController* controller = DialogController::instance;
    // Without a controller, or while the controller reports no dialog, being shown is enough.
    return isShowing && !(controller && controller->IsDialogShowing() && controller->current.Get() != this);
}

void PelkDialog::Update() {
    if (InFront())
        _keys.Handle(GetNode());
    // An open list takes Escape for itself.
    if (!enableEscape || !engine::Input::Get().GetBackDown() || engine::Dropdown::AnyListShown())
        return;
    // One back press closes one dialog: the one that took it marks the frame.
    DialogController* controller = DialogController::instance;
    // Closing the front dialog can bring the one beneath forward in the same frame, where it would
    // see the same press. The mark is therefore set before OnBackKey runs.
    if (controller && controller->_backKeyFrame == engine::Time::FrameCount())
        return;
    if (!InFront())
        return;
    if (controller)
        controller->_backKeyFrame = engine::Time::FrameCount();
    OnBackKey();
}

void PelkDialog::Show() {
    GetNode()->SetActive(true);
    if (anim && IsIdle()) {
        isShowing = true;
        anim->SetTrigger("show");
        onDialogOpened.Invoke(this);
    }
    if (enableAd)
        CUtils::ShowInterstitialAd();
}

bool PelkDialog::IsIdle() {
    info = anim ? anim->GetCurrentStateName() : std::string();
    return info == "Idle";
}

void PelkDialog::Close() {
    if (!isShowing)
        return;
    // Cleared before anything else, so a second Close during the hide returns at once.
    isShowing = false;
    PlayButton();
    if (anim && IsIdle() && hidingAnimation) {
        anim->SetTrigger("hide");
        engine::TaskId task = Timer::Schedule(this, hidingAnimation->length, [this] { DoClose(); });
        // With no task scheduled nothing would finish the close later, so it is done now.
        if (task == 0)
            DoClose();
    } else {
        DoClose();
    }
    // With a hide animation scheduled this fires as the hiding begins, ahead of
    // onDialogCompleteClosed; without one it comes after it.
    onDialogClosed.Invoke(this);
}

void PelkDialog::DoClose() {
    engine::Node::Destroy(GetNode());
    onDialogCompleteClosed.Invoke();
}

void PelkDialog::OnDialogCompleteClosed() {
    onDialogCompleteClosed.Remove(_completeClosedId);
}

// Raises no closing events and keeps the node, so Show can activate it again.
void PelkDialog::Hide() {
    GetNode()->SetActive(false);
    isShowing = false;
}

void PelkDialog::PlayButton() {
    Sound::PlayButton(Sound::Button::Default);
}
