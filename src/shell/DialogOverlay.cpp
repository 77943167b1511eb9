/*
 * Fades a backdrop image in when the first dialog opens and out when the last one closes, driven
 * by the controller's two events. Awake subscribes, so the controller must already exist by then,
 * and records the image's alpha as the target FadeIn returns to after zeroing the live one. The
 * fade-out runs on a child named "Fade", because the overlay itself is disabled at once and so
 * stops taking taps.
 */
#include "shell/DialogOverlay.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/time/Tween.h"
#include "shell/DialogController.h"

void DialogOverlay::Awake() {
    overlay = GetComponent<engine::Image>();
    if (overlay)
        _fullAlpha = overlay->color.a;
    // Subscribed as soon as the scene is built, so that a dialog a screen opens in its own first
    // frame is not missed.
    DialogController* controller = DialogController::instance;
    if (!controller)
        return;
    _openedId = controller->onDialogsOpened.Add([this] { OnDialogOpened(); });
    _closedId = controller->onDialogsClosed.Add([this] { OnDialogClosed(); });
}

void DialogOverlay::OnEnable() {
    _sceneLoadedId = engine::Engine::Current().scenes.sceneLoaded.Add([this](int) {
        if (overlay)
            overlay->SetEnabled(false);
    });
}

void DialogOverlay::OnDisable() {
    engine::Engine::Current().scenes.sceneLoaded.Remove(_sceneLoadedId);
}

void DialogOverlay::OnDestroy() {
    if (DialogController* controller = DialogController::instance) {
        controller->onDialogsOpened.Remove(_openedId);
        controller->onDialogsClosed.Remove(_closedId);
    }
}

void DialogOverlay::OnDialogOpened() {
    // The event comes after every dialog shown, so with the backdrop already on, a second dialog
    // must not restart the fade.
    if (!overlay || overlay->IsEnabled())
        return;
    overlay->SetEnabled(true);
    FadeIn();
}

void DialogOverlay::OnDialogClosed() {
    if (!overlay)
        return;
    overlay->SetEnabled(false);
    // The dim fades out with the dialog's hide on a copy that takes no taps.
    engine::Node* ghost = GetNode()->Find("Fade");
    auto* image = ghost ? ghost->GetComponent<engine::Image>() : nullptr;
    if (!image)
        return;
    engine::Tween::KillAll(ghost);
    ghost->SetActive(true);
    image->color = overlay->color;
    engine::Tween::ColorTo(image, image->color.WithAlpha(0), 0.2f).OnComplete([ghost] {
        ghost->SetActive(false);
    });
}

void DialogOverlay::FadeIn() {
    // A dialog opened within 0.2 s of the last close finds the copy still fading; left on, the two
    // dims would add up.
    if (engine::Node* ghost = GetNode()->Find("Fade")) {
        engine::Tween::KillAll(ghost);
        ghost->SetActive(false);
    }
    engine::Tween::KillAll(GetNode());
    overlay->color.a = 0;
    engine::Tween::ColorTo(overlay, overlay->color.WithAlpha(_fullAlpha), 0.18f);
}
