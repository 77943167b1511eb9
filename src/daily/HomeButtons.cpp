/*
 * Play and rate clicks are dropped while a dialog is on screen, whereas pause asks for its dialog
 * with REPLACE_CURRENT and still clicks when there is no dialog controller.
 */
#include "daily/HomeButtons.h"

#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "wordwheel/MainController.h"

void ButtonPlay::OnClick() {
    if (DialogController::IsDialogOnScreen())
        return;
    MyButton::OnClick();
    CUtils::LoadScene(gotoIndex, useScreenFader);
}

void ButtonPause::OnClick() {
    MyButton::OnClick();
    if (DialogController* dialogs = DialogController::Get())
        dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

void ButtonRate::OnClick() {
    if (DialogController::IsDialogOnScreen())
        return;
    MyButton::OnClick();
    CUtils::RateGame(false);
}
