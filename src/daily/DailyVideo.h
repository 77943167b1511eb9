#pragma once
// The rewarded videos of the daily features (double a prize, retry the challenge), through the ad
// controller; without one (or before its network is ready) no video is available and the player
// gets the "video not available" toast.
#include <functional>

#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "services/AdmobController.h"

namespace DailyVideo {

inline constexpr const char* kUnavailableMessage = AdmobController::kVideoUnavailableText;

bool IsAvailable();
// Whether this run offers videos at all (none when started without services): the offers are hidden.
bool IsOffered();
// Enter presses `claim`, not the offer `video` beside it. Without videos in this run the offer goes
// and `claim` stands alone in its middle.
void KeepOnlyTheClaim(engine::Node* video, engine::Node* claim);
// Shows a video; `onRewarded` runs on the main thread once the player has earned the reward.
void Show(std::function<void()> onRewarded);
void ShowUnavailableToast();

// A stand-in ad network for tests: whether a video is ready, and whether watching it earns the
// reward (at once, or when the test calls `held` with `hold` set). nullptr goes back to the real one.
struct StandIn {
    bool available = false;
    bool earn = true;
    bool hold = false;
    std::function<void()> held;
    int shown = 0;
};
void UseStandIn(StandIn* standIn);

// If a video is available, shows it with `onRewarded`; otherwise the toast. Returns whether it showed.
// The reward reaches `owner` only while it lives: a reward that comes after its screen went is dropped
// (the ad controller keeps the last handler, and the screen's own leaving already paid what was owed).
bool ShowOrToast(engine::Object* owner, std::function<void()> onRewarded);

}  // namespace DailyVideo
