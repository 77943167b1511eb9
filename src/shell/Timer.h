#pragma once
// A one-shot delayed call in game time, hosted by a behaviour: it dies with it (destroyed or
// deactivated before the delay ends, the task never runs).
#include <functional>

#include "platform/time/Scheduler.h"

namespace engine {
class Behaviour;
}

class Timer {
  public:
    using Task = std::function<void()>;
    static inline engine::Behaviour* behaviour = nullptr;  // the host of the last Schedule

    // Runs `task` once `delay` seconds later (0: next frame). Returns 0 (logged) when the host is
    // missing or inactive, as then the task could never run.
    static engine::TaskId Schedule(engine::Behaviour* host, float delay, Task task);
};
