/*
 * Runs a state machine of named clips. Triggers, changed bools, direct plays and timed follow-ups
 * all go through Enter, which plays the clip, tells the listeners, then follows a waiting trigger
 * or schedules the next state. A trigger that no transition takes waits in _pendingTriggers until
 * a state that accepts it is entered.
 */
#include "platform/scene/Animator.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace engine {

void Animator::AddState(std::string name, AnimationClip clip, std::string next) {
    // The first state added becomes the default. This must come before the push below, which moves
    // name away.
    if (_default.empty())
        _default = name;
    _states.push_back({std::move(name), std::move(clip), std::move(next)});
}

void Animator::SetDefaultState(const std::string& name) {
    _default = name;
}

void Animator::AddTrigger(std::string trigger, std::string state, std::string from) {
    // An empty from lets the trigger fire in any state.
    _transitions.push_back({std::move(trigger), true, true, std::move(from), std::move(state)});
}

void Animator::AddBool(std::string parameter, bool value, std::string state) {
    _transitions.push_back({std::move(parameter), false, value, "", std::move(state)});
}

// The first state of that name wins. The pointer goes stale when AddState grows _states.
const Animator::State* Animator::FindState(const std::string& name) const {
    for (const State& s : _states) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

bool Animator::HasState(const std::string& name) const {
    return FindState(name) != nullptr;
}

const AnimationClip* Animator::GetClip(const std::string& state) const {
    const State* s = FindState(state);
    return s ? &s->clip : nullptr;
}

void Animator::SetTrigger(const std::string& trigger) {
    // Gives transitions with a from state something to match when nothing has been entered yet.
    if (_current.empty() && !_default.empty())
        Enter(_default);
    for (const Transition& t : _transitions) {
        if (t.isTrigger && t.parameter == trigger && (t.from.empty() || t.from == _current)) {
            ResetTrigger(trigger);
            Enter(t.to);
            return;
        }
    }
    // Kept once, however often it is set before a state takes it.
    if (std::find(_pendingTriggers.begin(), _pendingTriggers.end(), trigger) == _pendingTriggers.end())
        _pendingTriggers.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(_pendingTriggers, trigger);
}

void Animator::SetBool(const std::string& parameter, bool value) {
    // A parameter seen for the first time counts as changed, even when set to false. Setting the
    // same value again does not restart the state.
    bool changed = true;
    for (auto& [name, stored] : _bools) {
        if (name == parameter) {
            changed = stored != value;
            stored = value;
            break;
        }
    }
    if (std::none_of(_bools.begin(), _bools.end(), [&](const auto& b) { return b.first == parameter; }))
        _bools.emplace_back(parameter, value);
    if (!changed)
        return;
    for (const Transition& t : _transitions) {
        if (!t.isTrigger && t.parameter == parameter && t.value == value) {
            Enter(t.to);
            return;
        }
    }
}

bool Animator::GetBool(const std::string& parameter) const {
    for (const auto& [name, value] : _bools) {
        if (name == parameter)
            return value;
    }
    return false;
}

void Animator::Play(const std::string& state) {
    Enter(state);
}

// Each enabling starts over from the default state, whatever was playing before.
void Animator::OnEnable() {
    if (!_default.empty())
        Enter(_default);
}

void Animator::Enter(const std::string& name) {
    const State* state = FindState(name);
    if (!state) {
        Log::Warning("Animator on " + (GetNode() ? GetNode()->name : std::string("?")) + ": no state " +
                     name);
        return;
    }
    Engine& engine = Engine::Current();
    // The state being left may have a follow-up waiting, which would otherwise interrupt the new
    // one.
    if (_nextTask)
        engine.scheduler.Cancel(_nextTask);
    _nextTask = 0;
    _current = state->name;
    // Copies: the clip or a listener may add states, moving _states.
    AnimationClip clip = state->clip;
    std::string next = state->next;
    std::string entered = _current;
    if (clip.play && GetNode())
        clip.play(*GetNode());
    onStateEntered.Invoke(entered);
    // The clip or a listener entered another state, and that inner call has already seen to its
    // own triggers and follow-up.
    if (_current != entered)
        return;
    if (ApplyPendingTriggers())
        return;
    if (!next.empty())
        _nextTask = engine.scheduler.Schedule(this, clip.length, [this, next] {
            // This task is already running, so its id is cleared before Enter can try to cancel
            // it.
            _nextTask = 0;
            Enter(next);
        });
}

// A "jump" trigger from "Run", set during "Idle", waits here and fires as soon as "Run" is
// entered; the next state of "Run" is then not scheduled.
bool Animator::ApplyPendingTriggers() {
    for (std::size_t i = 0; i < _pendingTriggers.size(); ++i) {
        // A copy, because ResetTrigger erases the element it came from.
        std::string trigger = _pendingTriggers[i];
        for (const Transition& t : _transitions) {
            if (t.isTrigger && t.parameter == trigger && !t.from.empty() && t.from == _current) {
                std::string to = t.to;
                ResetTrigger(trigger);
                Enter(to);
                // The Enter above has already looked at the remaining triggers for its own state.
                return true;
            }
        }
    }
    return false;
}

}  // namespace engine
