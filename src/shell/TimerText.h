#pragma once
// A clock on a text: counts up, or down to zero and then tells onCountDownComplete. Shows mm:ss, or
// hh:mm:ss / hh:mm with the hour shown.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Event.h"

class TimerText : public engine::Behaviour {
  public:
    bool countUp = true;
    bool runOnStart = false;
    int timeValue = 0;
    bool showHour = false;
    bool showMinute = true;
    bool showSecond = true;
    engine::Event<> onCountDownComplete;
    bool isRunning = false;

    void Start() override;
    void OnDisable() override { isRunning = false; }
    void SetTime(int value);
    void AddTime(int value);
    void Run();
    void Stop() { isRunning = false; }
    // The text for `seconds` with the display switches.
    std::string Format(int seconds) const;

  private:
    void UpdateText();
    engine::Routine Clock();
};
