#pragma once
// The free-coins button: plays a rewarded video, and once the player has earned it opens the coin
// reward dialog, which credits the coins. Without a ready video it says so and asks for one. The
// coins are owed from the moment the video was watched to its end: a kill before the claim pays them
// at the next start, and the dialog's credit clears the debt in the same save.
#include <functional>

#include "platform/scene/Behaviour.h"

class RewardedVideoButton : public engine::Behaviour {
  public:
    static constexpr const char* kAction = "rewarded_video";  // stamped when a reward is earned
    static constexpr float kRewardDialogDelay = 0.5f;
    static constexpr const char* kOwedKey = "rewarded_video_owed";
    // Told of every reward earned, before its dialog opens (the achievements count them; the boot
    // installs it).
    static inline std::function<void()> onRewardCounted;

    // A free-coins video may be offered: one is ready and the configured period since the last
    // reward has passed.
    static bool IsOfferAvailable();
    // Whole seconds until the period after the last reward has passed (0: it has).
    static int SecondsUntilNextVideo();

    void OnClick();
    // The reward of a watched video. The reward dialog is timed on the scene's dialog controller,
    // not on the button: a button in a dialog that closes meanwhile must not lose a watched reward.
    static void OnRewardEarned();
    // Pays the coins a watched video left owed; returns them.
    static int PayOwedAtStart();
};
