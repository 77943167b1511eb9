/*
 * Hands a delayed task to the host behaviour's own Schedule and notes that host, even a null one.
 */
#include "shell/Timer.h"

#include "platform/Log.h"
#include "platform/scene/Behaviour.h"

engine::TaskId Timer::Schedule(engine::Behaviour* host, float delay, Task task) {
    behaviour = host;
    if (!host) {
        engine::Log::Error("Timer.Schedule without a host behaviour; the task is dropped");
        return 0;
    }
    return host->Schedule(delay, std::move(task));
}
