/*
 * Asks for a rating by way of a delayed call: ShouldShow is tested when Show is called, and
 * whether another dialog stands in front is tested only once the delay is over, so one opened
 * meanwhile keeps its place.
 */
#include "shell/ShowRateDialog.h"

#include "data/ClassicPrefs.h"
#include "data/Prefs.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "shell/Timer.h"

bool ShowRateDialog::ShouldShow() {
    bool played =
        Prefs::UnlockedLevel() >= kMinUnlockedLevel || ClassicPrefs::UnlockedLevel() >= kMinUnlockedLevel;
    return played && !CUtils::IsGameRated();
}

void ShowRateDialog::Show() {
    if (!ShouldShow())
        return;
    Timer::Schedule(this, kDelay, [] {
        // Never in place of a dialog that came first (consent, a prize owed).
        DialogController* controller = DialogController::Get();
        if (controller && !controller->IsDialogShowing())
            controller->ShowDialog(DialogType::RateGame, DialogShow::REPLACE_CURRENT);
    });
}
