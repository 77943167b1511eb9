/*
 * Switches the offer between its buttons and a countdown according to two facts: whether the
 * waiting period has passed and whether a video is ready. Start sets the first state, then Check
 * looks again every second and books its own next run. The countdown is started from the stored
 * time of the last reward, so it can be worked out afresh after a pause.
 */
#include "shell/RewardedVideoGroup.h"

#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "platform/scene/Node.h"
#include "services/AdmobController.h"
#include "services/CUtilsAds.h"
#include "shell/Sound.h"
#include "shell/TimerText.h"

namespace {
int Period() {
    return ConfigController::Config().rewardedVideoPeriod;
}
}  // namespace

bool RewardedVideoGroup::IsActionAvailable() const {
    return CUtils::IsActionAvailable(ACTION_NAME, Period(), true);
}

bool RewardedVideoGroup::IsAdAvailable() {
    return AdmobController::instance && AdmobController::instance->isRewardedAvailable();
}

// The elapsed time is cut to whole seconds, which rounds the wait up: a period of 300 with 10.7 s
// gone leaves 290. Once the period is over the result can be zero or negative, so callers check
// availability or a visible countdown first.
int RewardedVideoGroup::SecondsLeft() const {
    return Period() - static_cast<int>(CUtils::GetActionDeltaTime(ACTION_NAME));
}

void RewardedVideoGroup::Start() {
    if (timerText)
        timerText->onCountDownComplete.Add([this] { OnCountDownComplete(); });
    bool action = IsActionAvailable(), ad = IsAdAvailable();
    if (!(action && ad)) {
        if (buttonGroup)
            buttonGroup->SetActive(false);
        if (ad && !action)
            StartCountDown(SecondsLeft());
    }
    Schedule(1, [this] { Check(); });
}

// An active textGroup marks a countdown already under way; without that test the timer would be
// restarted at every check.
void RewardedVideoGroup::Check() {
    bool action = IsActionAvailable(), ad = IsAdAvailable();
    if (buttonGroup)
        buttonGroup->SetActive(action && ad);
    // A reward taken through the group's own button starts the wait too.
    if (!action && ad && textGroup && !textGroup->IsActiveSelf())
        StartCountDown(SecondsLeft());
    Schedule(1, [this] { Check(); });
}

void RewardedVideoGroup::OnClick() {
    // Held weakly because the group may be destroyed while the video plays.
    engine::Weak<RewardedVideoGroup> self = this;
    if (AdmobController::instance)
        AdmobController::instance->ShowRewardBasedVideo([self](engine::Ad*, const engine::AdReward&) {
            if (self)
                self->OnRewarded();
        });
    Sound::PlayButton(Sound::Button::Default);
}

void RewardedVideoGroup::OnRewarded() {
    if (buttonGroup)
        buttonGroup->SetActive(false);
    StartCountDown(Period());
}

void RewardedVideoGroup::OnCountDownComplete() {
    // If no video is ready at this moment the buttons stay hidden, and a later Check shows them.
    if (textGroup)
        textGroup->SetActive(false);
    if (buttonGroup && IsAdAvailable())
        buttonGroup->SetActive(true);
}

void RewardedVideoGroup::OnApplicationPause(bool paused) {
    if (!paused && textGroup && textGroup->IsActiveSelf())
        StartCountDown(SecondsLeft());
}

void RewardedVideoGroup::StartCountDown(int seconds) {
    if (!timerText)
        return;
    if (textGroup)
        textGroup->SetActive(true);
    timerText->SetTime(seconds);
    timerText->Run();
}
