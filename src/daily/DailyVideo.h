#pragma once
// The rewarded videos of the daily features (double a prize, retry the challenge), through the ad
// controller; without one (or before its network is ready) no video is available and the player
// gets the "video not available" toast.
#include <functional>

#include "services/AdmobController.h"

namespace DailyVideo {

inline constexpr const char* kUnavailableMessage = AdmobController::kVideoUnavailableText;

bool IsAvailable();
// Shows a video; `onRewarded` runs on the main thread once the player has earned the reward.
void Show(std::function<void()> onRewarded);
void ShowUnavailableToast();

// A stand-in ad network for tests: whether a video is ready, and whether watching it earns the
// reward (at once). nullptr goes back to the real one.
struct StandIn {
    bool available = false;
    bool earn = true;
    int shown = 0;
};
void UseStandIn(StandIn* standIn);

// If a video is available, shows it with `onRewarded`; otherwise the toast. Returns whether it showed.
bool ShowOrToast(std::function<void()> onRewarded);

}  // namespace DailyVideo
