#pragma once
// The free-coins offer: its buttons show only while a video is ready and rewardedVideoPeriod seconds
// have passed since the last reward; in between a countdown shows the time left.
#include "platform/scene/Behaviour.h"

class TimerText;

class RewardedVideoGroup : public engine::Behaviour {
  public:
    static constexpr const char* ACTION_NAME = "rewarded_video";  // the button stamps it
    engine::Node* buttonGroup = nullptr;
    engine::Node* textGroup = nullptr;
    TimerText* timerText = nullptr;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnClick();

    bool IsActionAvailable() const;
    static bool IsAdAvailable();

  private:
    int SecondsLeft() const;
    void StartCountDown(int seconds);
    void OnCountDownComplete();
    void OnRewarded();
    void Check();
};
