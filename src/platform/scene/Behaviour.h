#pragma once
// Base of game scripts. The engine calls, in this order over an object's life:
//   Awake (once, when the node is first active; after the builder that created it has returned),
//   OnEnable (whenever it becomes active and enabled), Start (once, before its first Update),
//   Update (every frame), FixedUpdate (every 0.02 s fixed step), OnDisable, OnDestroy (once).
// OnApplicationPause(true/false) reaches every active behaviour when the app pauses or resumes.
// Deactivating or destroying the node cancels the behaviour's routines and scheduled tasks.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace engine {

class Behaviour : public Component {
  public:
    Behaviour() { _isBehaviour = true; }
    void SetEnabled(bool enabled) override;
    // Active in the hierarchy and enabled: what Update and routines need.
    bool IsActiveAndEnabled() const { return _live; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

    // Runs `routine` at once up to its first wait; it dies with this behaviour's activity.
    // Returns 0 (and logs) when the behaviour is not active, as a routine cannot start then.
    std::uint64_t StartRoutine(Routine routine);
    // Runs `task` once after `delay` seconds of game time (0: next frame); owned by this behaviour.
    std::uint64_t Schedule(double delay, std::function<void()> task);
    void StopAllRoutines();

  protected:
    explicit Behaviour(ComponentKind kind) : Component(kind) { _isBehaviour = true; }

  private:
    friend class Engine;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;   // OnEnable ran and OnDisable has not
    bool _ended = false;  // OnDestroy ran; a node torn down with its parent must not run it again
};

}  // namespace engine
