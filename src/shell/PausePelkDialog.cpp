#include "shell/PausePelkDialog.h"

#include "data/CPlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "services/AnalyticsHelper.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"

void PausePelkDialog::Start() {
    AnalyticsHelper::TrackEvent("PauseDialogShown");
    PelkDialog::Start();
}

void PausePelkDialog::OnContinueClick() {
    PlayButton();
    Close();
}

void PausePelkDialog::OnQuitClick() {
    if (!IsShowing())  // a tap during the hide
        return;
    PlayButton();
    // The same question as the back key on the home screen asks.
    if (DialogController* dialogs = DialogController::Get()) {
        dialogs->ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
        return;
    }
    CPlayerPrefs::Save();
    engine::Engine::Current().Quit();
}

void PausePelkDialog::OnMenuClick() {
    if (!IsShowing())  // a tap during the hide
        return;
    AnalyticsHelper::TrackEvent("PauseMenuClicked");
    CUtils::LoadScene(Scenes::kLevelSelection, true);
    PlayButton();
    Close();
}

void PausePelkDialog::OnShareClick() {
    AnalyticsHelper::TrackEvent("PauseShareClicked");
    PlayButton();
    Close();
}

void PausePelkDialog::OnSettingsClick() {
    if (!IsShowing())
        return;
    PlayButton();
    // Over the pause, which comes back when the settings close.
    if (DialogController* controller = DialogController::Get())
        controller->ShowDialog(DialogType::Settings, DialogShow::STACK);
}

void PausePelkDialog::OnHowToPlayClick() {
    if (!IsShowing())  // a tap during the hide
        return;
    AnalyticsHelper::TrackEvent("PauseHowToClicked");
    PlayButton();
    DialogController* controller = DialogController::Get();
    if (!controller)
        return;
    if (Scenes::currentGameMode == 1)
        controller->ShowDialog(DialogType::HowtoPlay, DialogShow::REPLACE_CURRENT);
    else if (Scenes::currentGameMode == 2)
        controller->ShowDialog(DialogType::ClassicHowTo, DialogShow::REPLACE_CURRENT);
}
