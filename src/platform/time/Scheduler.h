#pragma once
// Delayed tasks and routines, each owned by a behaviour (or by no one, for engine chores). The
// engine runs due frame tasks after Update and fixed-step routines after each fixed step.
//
// Timing rule: a task scheduled in frame F with delay d runs in the first frame after F whose game
// time is at least (time of F + d); d = 0 runs in frame F + 1.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace engine {

class Behaviour;
using TaskId = std::uint64_t;

class Scheduler {
  public:
    explicit Scheduler(const FrameClock& clock) : _clock(clock) {}

    TaskId Schedule(Behaviour* owner, double delay, std::function<void()> task);
    // Runs `task` after `delay`, then every `interval` seconds until cancelled.
    TaskId ScheduleRepeating(Behaviour* owner, double delay, double interval, std::function<void()> task);
    // Runs `routine` now up to its first wait. Returns 0 when it finished at once, or when that first
    // run stopped or deactivated its owner.
    TaskId Start(Behaviour* owner, Routine routine);

    bool Cancel(TaskId id);
    void CancelOwnedBy(const Behaviour* owner);
    bool IsPending(TaskId id) const;
    std::size_t PendingCount() const;

    // Called by the engine.
    void RunFrame();
    void RunFixedStep();
    void Clear();

  private:
    struct Entry {
        TaskId id = 0;
        Weak<Behaviour> owner;
        std::uint64_t ownerId = 0;  // 0: nobody owns it
        double due = 0;
        int afterFrame = 0;  // runs only in a later frame
        double interval = -1;
        std::function<void()> task;
        Routine routine;
        bool cancelled = false;
    };
    TaskId Add(Entry entry);
    bool OwnerGone(const Entry& entry) const;
    bool IsDue(const Entry& entry, bool fixedStep) const;
    void Park(Entry& entry);  // sets the next wake-up of a routine from its wait
    void RunPass(bool fixedStep);

    const FrameClock& _clock;
    std::vector<Entry> _entries;
    TaskId _lastId = 0;
    int _running = 0;
};

}  // namespace engine
