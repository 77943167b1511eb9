#pragma once
// Where real time comes from. The front end uses the steady clock; tests drive frames directly with
// Engine::RunFrame / Advance, or install a ManualClock.
namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double NowSeconds() = 0;
};

class SteadyClock final : public Clock {
  public:
    double NowSeconds() override;
};

class ManualClock final : public Clock {
  public:
    double NowSeconds() override { return now; }
    void Advance(double seconds) { now += seconds; }
    double now = 0;
};

}  // namespace engine
