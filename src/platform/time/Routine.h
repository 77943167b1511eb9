#pragma once
// Routines: C++20 coroutines that wait in game time.
//
//   engine::Routine FadeOut() {
//       while (volume >= 0.1f) { volume -= 0.2f; co_await engine::WaitSeconds(0.1); }
//   }
//   StartRoutine(FadeOut());
//
// A routine runs at once up to its first wait; the scheduler resumes it when the wait is over.
// WaitSeconds(0) and NextFrame() both resume in the next frame. Stopping a routine destroys its
// frame, so it never resumes after its owner is gone.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { NextFrame, Seconds, FixedStep, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    // Runs up to the next wait; returns false once the routine has finished.
    bool Resume() {
        if (Done())
            return false;
        _handle.resume();
        return !_handle.done();
    }
    const RoutineWait& Wait() const { return _handle.promise().wait; }

  private:
    void Reset() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the first frame at least `seconds` of game time later (never in the same frame).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{RoutineWait::Kind::Seconds, seconds, {}}};
}
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}};
}
// Resumes after the next fixed (physics) step.
inline detail::WaitAwaiter NextFixedStep() {
    return {{RoutineWait::Kind::FixedStep, 0, {}}};
}
// Resumes in the first later frame in which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace engine
