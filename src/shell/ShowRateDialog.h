#pragma once
// The rating prompt: after 10 levels of either mode, until the player agrees to rate, Show opens the
// rating dialog 0.3 s later.
#include "platform/scene/Behaviour.h"

class ShowRateDialog : public engine::Behaviour {
  public:
    static constexpr int kMinUnlockedLevel = 10;
    static constexpr float kDelay = 0.3f;
    // The prompt would appear now.
    static bool ShouldShow();
    void Show();
};
