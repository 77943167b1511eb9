#include "daily/DailyVideo.h"

#include "services/AdmobController.h"
#include "services/ServicesConfig.h"
#include "shell/Toast.h"
#include "shell/UiKit.h"

namespace DailyVideo {
namespace {
// Not owned: whoever sets it must keep it alive until it is replaced or cleared.
StandIn* gStandIn = nullptr;
}

void UseStandIn(StandIn* standIn) {
    gStandIn = standIn;
}

bool IsAvailable() {
    if (gStandIn)
        return gStandIn->available;
    return AdmobController::instance && AdmobController::instance->IsVideoAdAvailable();
}

// Decides whether a video button appears at all; IsAvailable tells whether a video can play now.
bool IsOffered() {
    return gStandIn || !ServicesConfig::servicesOff;
}

void KeepOnlyTheClaim(engine::Node* video, engine::Node* claim) {
    // Enter claims: a key pressed to take the prize never starts a video.
    if (auto* press = video ? video->GetComponent<UiKit::PressScale>() : nullptr)
        press->isDefault = false;
    if (auto* press = claim ? claim->GetComponent<UiKit::PressScale>() : nullptr)
        press->isDefault = true;
    if (IsOffered() || !video)
        return;
    // The claim moves to the midpoint of both buttons: from -200, with the video at 200, to 0.
    video->SetActive(false);
    if (claim)
        claim->localPosition.x =
            video->localPosition.x + (claim->localPosition.x - video->localPosition.x) / 2;
}

void Show(std::function<void()> onRewarded) {
    if (gStandIn) {
        ++gStandIn->shown;
        if (gStandIn->hold)
            gStandIn->held = onRewarded;
        else if (gStandIn->earn && onRewarded)
            onRewarded();
        return;
    }
    if (AdmobController::instance)
        AdmobController::instance->ShowRewardBasedVideo([onRewarded](engine::Ad*, const engine::AdReward&) {
            if (onRewarded)
                onRewarded();
        });
}

void ShowUnavailableToast() {
    if (!gStandIn && AdmobController::instance) {
        AdmobController::instance->DisplayVideoAdsUnavailableToast();
        return;
    }
    Toast::ShowMessage(kUnavailableMessage, 3);
}

bool ShowOrToast(engine::Object* owner, std::function<void()> onRewarded) {
    if (!IsAvailable()) {
        ShowUnavailableToast();
        return false;
    }
    // The owner may be gone when the reward arrives, and callbacks use it through a plain pointer,
    // so they are dropped then. True means shown, not rewarded.
    Show([alive = engine::Weak<engine::Object>(owner), onRewarded = std::move(onRewarded)] {
        if (alive && !alive->IsDestroying() && onRewarded)
            onRewarded();
    });
    return true;
}

}  // namespace DailyVideo
