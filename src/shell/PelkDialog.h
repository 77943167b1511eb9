#pragma once
// Base of every dialog. A dialog is made from its template by DialogController::GetDialog, shown with
// the animator trigger "show", closed with "hide" (the object is destroyed when the hide clip has
// played) and closed by the back key when enableEscape is set. Enter presses its default button, Tab moves
// between its buttons.
#include <optional>

#include "platform/scene/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Event.h"
#include "shell/DialogType.h"
#include "shell/KeyFocus.h"

namespace engine {
class Node;
}

class PelkDialog : public engine::Behaviour {
  public:
    engine::Animator* anim = nullptr;  // taken from the dialog's own node when not set
    // Its length is the time between the "hide" trigger and the destruction of the dialog.
    std::optional<engine::AnimationClip> hidingAnimation;
    engine::Event<PelkDialog*> onDialogOpened;
    engine::Event<PelkDialog*> onDialogClosed;
    engine::Event<> onDialogCompleteClosed;
    DialogType dialogType = DialogType::Ok;
    engine::Node* background = nullptr;  // the template's backdrop, if it has one
    bool enableAd = true;                // showing asks for an interstitial ad
    bool enableEscape = true;            // the back key closes the dialog
    std::string info;                    // the animator state last read by IsIdle
    bool isShowing = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void Show();
    // Does nothing unless showing, so a second close (back key during the hide) is ignored.
    virtual void Close();
    virtual void OnDialogCompleteClosed();
    // What the back key does to this dialog when it is the one in front: close it. A dialog whose
    // close would leave the player stuck (the win dialog) moves on instead.
    virtual void OnBackKey() { Close(); }
    // Deactivates without closing (the dialog stays on the stack).
    void Hide();
    bool IsIdle();
    bool IsShowing() const { return isShowing; }
    // The default click, for buttons of the templates.
    void PlayButton();

  protected:
    void DoClose();
    // Showing and not under another dialog.
    bool InFront() const;

  private:
    KeyFocus _keys;  // Tab, the arrows and Enter over the dialog's buttons
    engine::Event<>::Id _completeClosedId = 0;
};
