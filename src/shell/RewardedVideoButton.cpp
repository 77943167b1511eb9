/*
 * Turns a watched rewarded video into coins by way of a debt kept in the preferences. OnClick asks
 * the ad controller for a video, whose reward callback stamps the action time, adds the configured
 * amount to the debt and saves it before anything is shown. The reward dialog then opens, at once
 * or after a short delay, and carries the key of the debt so that its credit can clear it. Where
 * no such dialog can be had, PayOwedAtStart pays the debt directly.
 */
#include "shell/RewardedVideoButton.h"

#include <algorithm>
#include <cmath>

#include "data/CPlayerPrefs.h"
#include "data/CUtils.h"
#include "data/ConfigController.h"
#include "data/CurrencyController.h"
#include "platform/Log.h"
#include "services/AdmobController.h"
#include "services/AnalyticsHelper.h"
#include "services/CUtilsAds.h"
#include "shell/DialogController.h"
#include "shell/RewardedVideoPelkDialog.h"
#include "shell/ShortOfCoins.h"
#include "shell/Sound.h"
#include "shell/Timer.h"
#include "shell/Toast.h"

namespace {

void ShowRewardDialog() {
    const int amount = ConfigController::Config().rewardedVideoAmount;
    // Runs before the dialog is looked up, so a reward is counted even when there is no dialog to
    // show it in.
    if (RewardedVideoButton::onRewardCounted)
        RewardedVideoButton::onRewardCounted();
    DialogController* dialogs = DialogController::Get();
    // The cast gives null for a dialog of another class, which is then handled like a missing one.
    auto* dialog = dialogs
                       ? dynamic_cast<RewardedVideoPelkDialog*>(dialogs->GetDialog(DialogType::RewardedVideo))
                       : nullptr;
    if (!dialog) {
        // No dialog to show it in: the coins were earned all the same.
        engine::Log::Warning("RewardedVideoButton: no reward dialog; the coins are credited at once");
        RewardedVideoButton::PayOwedAtStart();
        return;
    }
    dialog->SetAmount(amount);
    dialog->owedKey = RewardedVideoButton::kOwedKey;
    dialog->enableAd = false;  // the player has just watched one
    dialogs->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
}

}  // namespace

bool RewardedVideoButton::IsOfferAvailable() {
    return AdmobController::instance && AdmobController::instance->isRewardedAvailable() &&
           CUtils::IsActionAvailable(kAction, ConfigController::Config().rewardedVideoPeriod, true);
}

int RewardedVideoButton::SecondsUntilNextVideo() {
    const int period = ConfigController::Config().rewardedVideoPeriod;
    if (CUtils::IsActionAvailable(kAction, period, true))
        return 0;
    // Rounds up and never gives 0 here, because callers read 0 as "available now". With 0.4 s left
    // the result is 1, and the max covers a period that runs out between the two readings of the
    // clock.
    return std::max(1, static_cast<int>(std::ceil(period - CUtils::GetActionDeltaTime(kAction))));
}

void RewardedVideoButton::OnClick() {
    AnalyticsHelper::TrackEvent("RewardedButtonClicked");
    AdmobController* ads = AdmobController::instance;
    if (ads && ads->isRewardedAvailable()) {
        // The callback captures nothing and calls a static method, so it does not depend on this
        // button still existing when the video ends.
        ads->ShowRewardBasedVideo([](engine::Ad*, const engine::AdReward&) { OnRewardEarned(); });
    } else if (ads) {
        ads->DisplayVideoAdsUnavailableToast();
        ads->RequestRewardedWrapper();
    } else {
        Toast::ShowMessage(AdmobController::kVideoUnavailableText, 3);
    }
    Sound::PlayButton(Sound::Button::Default);
}

void RewardedVideoButton::OnRewardEarned() {
    CUtils::SetActionTime(kAction);
    CPlayerPrefs::SetInt(kOwedKey, CUtils::SaturatingAdd(CPlayerPrefs::GetInt(kOwedKey, 0),
                                                         ConfigController::Config().rewardedVideoAmount));
    // Written before the reward is shown: the video cannot be watched again for it.
    CPlayerPrefs::SaveNow();
    // The short-of-coins offer that played it gives way at once rather than linger with its old words.
    if (ShortOfCoins::IsShowing()) {
        ShowRewardDialog();
        return;
    }
    // Without a controller to time it on, or when Schedule returns false, the dialog opens within
    // this call.
    if (!DialogController::instance ||
        !Timer::Schedule(DialogController::instance, kRewardDialogDelay, ShowRewardDialog))
        ShowRewardDialog();
}

int RewardedVideoButton::PayOwedAtStart() {
    int owed = CPlayerPrefs::GetInt(kOwedKey, 0);
    // Nothing owed: returns before the key is touched or the balance is credited.
    if (owed <= 0)
        return 0;
    CPlayerPrefs::DeleteKey(kOwedKey);
    CurrencyController::CreditBalance(owed);  // one save: the balance and the cleared debt
    return owed;
}
