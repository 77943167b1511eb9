/*
 * Answers game code's time queries from the clock of the current engine, fetched again on each
 * call so that nothing is cached here. Inside a fixed step, the delta and the current time come
 * from the fixed-step fields instead.
 */
#include "platform/time/Time.h"

#include "platform/scene/Engine.h"

namespace engine {
namespace {
FrameClock& Frames() {
    return Engine::Current().clock;
}
}  // namespace

float Time::DeltaTime() {
    const FrameClock& c = Frames();
    return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(Frames().unscaledDeltaTime);
}
double Time::Now() {
    const FrameClock& c = Frames();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::UnscaledTime() {
    return Frames().unscaledTime;
}
int Time::FrameCount() {
    return Frames().frameCount;
}
float Time::FixedDeltaTime() {
    return static_cast<float>(Frames().fixedDeltaTime);
}
double Time::TimeScale() {
    return Frames().timeScale;
}
void Time::SetTimeScale(double scale) {
    // A negative scale such as -0.5 is stored as 0.
    Frames().timeScale = scale < 0 ? 0 : scale;
}
int Time::TargetFrameRate() {
    return Frames().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Frames().targetFrameRate = fps;
}

}  // namespace engine
