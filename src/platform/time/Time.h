#pragma once
// Game time. FrameClock is the engine's own record; Time reads the current engine's clock for game
// code (Time::DeltaTime() inside FixedUpdate is the fixed step, as the physics code expects).
namespace engine {

struct FrameClock {
    double time = 0;          // game time at the start of this frame (scaled)
    double unscaledTime = 0;  // real time the frames covered
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;  // game time of the last fixed step
    int frameCount = 0;    // 1 in the first frame
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

// Two times closer than this count as equal, so that 60 fps frames summing to 0.37 s reach a task
// due at 0.37 s.
inline constexpr double kTimeEpsilon = 1e-6;

class Time {
  public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Now();  // game time in seconds
    static double UnscaledTime();
    static int FrameCount();
    static float FixedDeltaTime();
    static double TimeScale();
    static void SetTimeScale(double scale);
    static int TargetFrameRate();
    // The front end paces its frames by it; -1 means as fast as the display allows.
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
