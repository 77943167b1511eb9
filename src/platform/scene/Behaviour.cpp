/*
 * Passes a behaviour's enabling, routines and timed tasks to the current Engine, with the
 * behaviour as their owner, so StopAllRoutines can cancel by owner alone.
 */
#include "platform/scene/Behaviour.h"

#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == _enabled)
        return;
    // Stored before the call, because the engine reads IsEnabled to choose between OnEnable and
    // OnDisable.
    _enabled = enabled;
    Engine::Current().BehaviourEnabledChanged(this);
}

std::uint64_t Behaviour::StartRoutine(Routine routine) {
    // Tests the node and not IsActiveAndEnabled, so routines can already start in Awake, before
    // the behaviour is live.
    if (!GetNode() || !GetNode()->IsActiveInHierarchy() || IsDestroying()) {
        Log::Warning("Routine not started: " + (GetNode() ? GetNode()->name : std::string("?")) +
                     " is inactive");
        return 0;
    }
    return Engine::Current().scheduler.Start(this, std::move(routine));
}

std::uint64_t Behaviour::Schedule(double delay, std::function<void()> task) {
    if (!GetNode() || !GetNode()->IsActiveInHierarchy() || IsDestroying()) {
        Log::Warning("Task not scheduled: " + (GetNode() ? GetNode()->name : std::string("?")) +
                     " is inactive");
        return 0;
    }
    return Engine::Current().scheduler.Schedule(this, delay, std::move(task));
}

void Behaviour::StopAllRoutines() {
    Engine::Current().scheduler.CancelOwnedBy(this);
}

}  // namespace engine
