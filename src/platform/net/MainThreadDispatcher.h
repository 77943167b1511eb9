#pragma once
// Hands work from service threads (ad events, HTTP answers) to the main thread. Enqueue may be called
// from any thread; the actions run on the main thread, in the order they were queued, in a frame after
// the one they were queued in. The queue belongs to the process, so nothing queued is lost while the
// scene that drains it is being replaced; the behaviour that drains it sits on the GameMaster object.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/scene/Behaviour.h"

namespace engine {

class MainThreadDispatcher : public Behaviour {
  public:
    using Action = std::function<void()>;
    static inline MainThreadDispatcher* instance = nullptr;

    MainThreadDispatcher();
    ~MainThreadDispatcher() override;
    void Update() override;

    // Thread-safe.
    static void Enqueue(Action action);
    // Runs the actions that are due (queued before this frame); main thread only. The frame's
    // dispatcher calls it; tests without a scene may call it themselves.
    static void RunPending();
    // Actions waiting (any thread).
    static std::size_t Pending();
    // Drops everything queued (tests, between runs).
    static void Clear();
    // The thread that runs the frames; set by the first dispatcher created (or by tests).
    static void SetMainThread();
    static bool OnMainThread();
};

}  // namespace engine
