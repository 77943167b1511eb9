#include "shell/YesNoPelkDialog.h"

#include "data/CPlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "services/AnalyticsHelper.h"
#include "shell/CUtilsShell.h"

void YesNoPelkDialog::OnYesClick() {
    if (onYesClick)
        onYesClick();
    PlayButton();
    Close();
}

void YesNoPelkDialog::OnNoClick() {
    if (onNoClick)
        onNoClick();
    PlayButton();
    Close();
}

void QuitGamePelkDialog::Start() {
    YesNoPelkDialog::Start();
    onYesClick = [this] { Quit(); };
}

void QuitGamePelkDialog::Quit() {
    CPlayerPrefs::Save();
    engine::Engine::Current().Quit();
}

void RatePelkDialog::OnYesClick() {
    AnalyticsHelper::TrackEvent("OnRatingYesClicked");
    YesNoPelkDialog::OnYesClick();
    CUtils::RateGame(true);
}

void RatePelkDialog::OnNoClick() {
    AnalyticsHelper::TrackEvent("OnRatingNoClicked");
    YesNoPelkDialog::OnNoClick();
}
