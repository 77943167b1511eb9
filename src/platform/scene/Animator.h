#pragma once
// A small state machine that plays code clips. States are named; a clip is a function that starts
// whatever the state shows (usually tweens on the node) plus its length, after which the state
// moves on to `next`. Triggers and bool parameters move between states.
//
//   anim->AddState("Idle");
//   anim->AddState("Show", {"show", 0.3f, [](Node& n) { ... }}, "Idle");
//   anim->AddTrigger("show", "Show");
//   anim->SetTrigger("show");
//
// The first state added is the default; the animator returns to it whenever it becomes active.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Event.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    std::function<void(Node&)> play;
};

class Animator : public Behaviour {
  public:
    void AddState(std::string name, AnimationClip clip = {}, std::string next = "");
    void SetDefaultState(const std::string& name);
    // `trigger` moves to `state` from any state, or only from `from` when given.
    void AddTrigger(std::string trigger, std::string state, std::string from = "");
    // Setting `parameter` to `value` moves to `state`.
    void AddBool(std::string parameter, bool value, std::string state);

    // A trigger with no transition from the current state stays set until one applies.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    void Play(const std::string& state);

    const std::string& GetCurrentStateName() const { return _current; }
    bool IsInState(const std::string& name) const { return _current == name; }
    bool HasState(const std::string& name) const;
    // The clip of a state, or nullptr.
    const AnimationClip* GetClip(const std::string& state) const;

    Event<const std::string&> onStateEntered;

    void OnEnable() override;

  private:
    struct State {
        std::string name;
        AnimationClip clip;
        std::string next;
    };
    struct Transition {
        std::string parameter;
        bool isTrigger = true;
        bool value = true;
        std::string from;
        std::string to;
    };
    const State* FindState(const std::string& name) const;
    void Enter(const std::string& name);
    bool ApplyPendingTriggers();

    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::vector<std::string> _pendingTriggers;
    std::vector<std::pair<std::string, bool>> _bools;
    std::string _default;
    std::string _current;
    std::uint64_t _nextTask = 0;
};

}  // namespace engine
