/*
 * Keeps delayed tasks, repeating tasks and coroutines in one list of entries and runs those that
 * are due when the engine calls the frame or fixed-step pass. Adding stamps an entry with an id
 * and the current frame; a routine is parked again with a new wake-up after each wait. Callbacks
 * may add or cancel while a pass walks the list by index, so during a pass cancelled entries are
 * only marked and stay in place until the outermost pass ends. An entry whose owner is gone is
 * treated as cancelled by the passes and by the pending queries.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"

namespace engine {

TaskId Scheduler::Add(Entry entry) {
    entry.id = ++_lastId;
    entry.afterFrame = _clock.frameCount;
    _entries.push_back(std::move(entry));
    return _lastId;
}

TaskId Scheduler::Schedule(Behaviour* owner, double delay, std::function<void()> task) {
    // The negative interval marks a one-shot; an interval of 0 would instead repeat in every later
    // frame.
    return ScheduleRepeating(owner, delay, -1, std::move(task));
}

TaskId Scheduler::ScheduleRepeating(Behaviour* owner, double delay, double interval,
                                    std::function<void()> task) {
    Entry entry;
    entry.owner = owner;
    entry.ownerId = owner ? owner->GetInstanceId() : 0;
    entry.due = _clock.time + std::max(0.0, delay);
    entry.interval = interval;
    entry.task = std::move(task);
    return Add(std::move(entry));
}

TaskId Scheduler::Start(Behaviour* owner, Routine routine) {
    // Registered before its first run, so that stopping or deactivating the owner in that run ends it.
    Entry entry;
    entry.owner = owner;
    entry.ownerId = owner ? owner->GetInstanceId() : 0;
    TaskId id = Add(std::move(entry));
    // The routine stays in this local during its first run, so a cancel from inside resets only
    // the entry's empty routine and does not destroy a coroutine that is still executing.
    bool alive = routine.Resume();
    // Found again by id: the first run may have started other tasks and grown the list.
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _entries.end())
        return 0;
    if (!alive || it->cancelled || OwnerGone(*it)) {
        it->cancelled = true;
        return 0;
    }
    it->routine = std::move(routine);
    Park(*it);
    return id;
}

// For NextFrame and Until, due is just the current time and afterFrame does the waiting.
// WaitSeconds(0.5) parked at time 2.0 gives due 2.5; a negative wait counts as 0.
void Scheduler::Park(Entry& entry) {
    const RoutineWait& wait = entry.routine.Wait();
    entry.afterFrame = _clock.frameCount;
    entry.due = _clock.time + (wait.kind == RoutineWait::Kind::Seconds ? std::max(0.0, wait.seconds) : 0.0);
}

bool Scheduler::Cancel(TaskId id) {
    for (Entry& entry : _entries) {
        if (entry.id == id && !entry.cancelled) {
            entry.cancelled = true;
            entry.routine = Routine();
            return true;
        }
    }
    return false;
}

void Scheduler::CancelOwnedBy(const Behaviour* owner) {
    if (!owner)
        return;
    for (Entry& entry : _entries) {
        if (entry.ownerId == owner->GetInstanceId()) {
            entry.cancelled = true;
            entry.routine = Routine();
        }
    }
}

bool Scheduler::IsPending(TaskId id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == id && !e.cancelled && !OwnerGone(e); });
}

std::size_t Scheduler::PendingCount() const {
    return std::count_if(_entries.begin(), _entries.end(),
                         [&](const Entry& e) { return !e.cancelled && !OwnerGone(e); });
}

// ownerId is kept beside the weak pointer because a null pointer alone cannot tell an entry nobody
// owns, which lives on, from one whose owner has been destroyed.
bool Scheduler::OwnerGone(const Entry& entry) const {
    if (entry.ownerId == 0)
        return false;
    Behaviour* owner = entry.owner.Get();
    return !owner || owner->IsDestroying();
}

bool Scheduler::IsDue(const Entry& entry, bool fixedStep) const {
    bool routine = entry.routine.Valid();
    bool waitsForFixed = routine && entry.routine.Wait().kind == RoutineWait::Kind::FixedStep;
    // A fixed pass takes only routines parked on a fixed step and a frame pass takes the others,
    // so plain tasks run only in frame passes.
    if (waitsForFixed != fixedStep)
        return false;
    if (fixedStep)
        return true;
    if (_clock.frameCount <= entry.afterFrame)
        return false;
    if (routine && entry.routine.Wait().kind == RoutineWait::Kind::Until)
        return !entry.routine.Wait().until || entry.routine.Wait().until();
    return _clock.time + kTimeEpsilon >= entry.due;
}

void Scheduler::RunFrame() {
    RunPass(false);
}
void Scheduler::RunFixedStep() {
    RunPass(true);
}

void Scheduler::RunPass(bool fixedStep) {
    ++_running;
    // Entries added while running are appended and wait for a later frame (afterFrame), so the
    // index loop sees them without running them.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].cancelled || OwnerGone(_entries[i])) {
            _entries[i].cancelled = true;
            continue;
        }
        if (!IsDue(_entries[i], fixedStep))
            continue;
        if (_entries[i].routine.Valid()) {
            // Resume moves the routine out first: it may start or cancel tasks, growing _entries.
            Routine routine = std::move(_entries[i].routine);
            bool alive = routine.Resume();
            Entry& entry = _entries[i];
            if (alive && !entry.cancelled) {
                entry.routine = std::move(routine);
                Park(entry);
            } else {
                entry.cancelled = true;
            }
            continue;
        }
        // Copied, since the task may add entries and so move the one it is stored in.
        std::function<void()> task = _entries[i].task;
        if (_entries[i].interval >= 0) {
            // Adding to the old due time rather than the current one keeps the rhythm: due 1.0,
            // interval 0.5 and a run at 1.02 give 1.5 next, not 1.52. After a long frame, overdue
            // runs catch up one per frame.
            _entries[i].due += std::max(_entries[i].interval, 0.0);
            _entries[i].afterFrame = _clock.frameCount;
        } else {
            _entries[i].cancelled = true;
        }
        if (task)
            task();
    }
    --_running;
    if (_running == 0) {
        std::erase_if(_entries, [](const Entry& e) { return e.cancelled; });
    }
}

void Scheduler::Clear() {
    for (Entry& entry : _entries) {
        entry.cancelled = true;
        entry.routine = Routine();
    }
    if (_running == 0)
        _entries.clear();
}

}  // namespace engine
