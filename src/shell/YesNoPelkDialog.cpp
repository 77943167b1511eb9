/*
 * Each handler acts only while the dialog is showing: it runs the matching callback if one is set,
 * then plays the button and closes. QuitGamePelkDialog plugs into this by filling the yes
 * callback, RatePelkDialog by overriding the handlers.
 */
#include "shell/YesNoPelkDialog.h"

#include "data/CPlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "services/AnalyticsHelper.h"
#include "shell/CUtilsShell.h"

void YesNoPelkDialog::OnYesClick() {
    // A second tap during the hide must not run the listener again.
    if (!IsShowing())
        return;
    if (onYesClick)
        onYesClick();
    PlayButton();
    Close();
}

void YesNoPelkDialog::OnNoClick() {
    if (!IsShowing())
        return;
    if (onNoClick)
        onNoClick();
    PlayButton();
    Close();
}

void QuitGamePelkDialog::Start() {
    YesNoPelkDialog::Start();
    // Assigned after the base Start; it replaces any yes callback set earlier.
    onYesClick = [this] { Quit(); };
}

void QuitGamePelkDialog::Quit() {
    CPlayerPrefs::Save();
    engine::Engine::Current().Quit();
}

void RatePelkDialog::OnYesClick() {
    // The base repeats this check, but too late to keep a second tap from being tracked and
    // calling RateGame again.
    if (!IsShowing())
        return;
    AnalyticsHelper::TrackEvent("OnRatingYesClicked");
    YesNoPelkDialog::OnYesClick();
    CUtils::RateGame(true);
}

void RatePelkDialog::OnNoClick() {
    if (!IsShowing())
        return;
    AnalyticsHelper::TrackEvent("OnRatingNoClicked");
    YesNoPelkDialog::OnNoClick();
}
