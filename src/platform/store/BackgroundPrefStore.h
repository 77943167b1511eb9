#pragma once
// A store whose saves are written by a thread of its own, so that no frame waits for the disk. Reads
// and changes are served from memory at once (a read after a change sees it). Save() hands every
// change since the last hand-over to the writer; the writer takes what has been handed over, in
// order, and makes it one save of the store underneath, which stays as durable as it was.
//
// What a kill can cost: a hand-over is written (into the system's file cache, which survives the
// process) as soon as the writer is done with the one before, within milliseconds on a calm disk.
// No Save() returns while an earlier hand-over has waited longer than `window` (a second) for the
// writer: that Save() waits until the writer has caught up. So play never runs more than a second
// ahead of what is written. SaveNow() hands over and waits for the write: for a quit, a pause and
// what must be kept before the game goes on. The destructor waits for what was handed over.
//
// Used from one thread (the game's); only the writer touches the store underneath.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/store/PrefStore.h"

namespace engine {

class BackgroundPrefStore : public PrefStore {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kWindow{1000};

    explicit BackgroundPrefStore(std::unique_ptr<PrefStore> inner, Clock::duration window = kWindow);
    ~BackgroundPrefStore() override;
    BackgroundPrefStore(const BackgroundPrefStore&) = delete;
    BackgroundPrefStore& operator=(const BackgroundPrefStore&) = delete;

    bool HasKey(const std::string& key) const override { return _entries.count(key) > 0; }
    std::optional<PrefValue> Get(const std::string& key) const override { return FindEntry(_entries, key); }
    void Set(const std::string& key, PrefValue value) override;
    void DeleteKey(const std::string& key) override;
    std::vector<PrefEntry> Entries() const override { return ListEntries(_entries); }
    // Hands the changes to the writer and returns without waiting for it (see the window above).
    // False while the writer's last attempt failed: the changes stay pending underneath and go with
    // the next attempt, as with the store underneath.
    bool Save() override;
    bool SaveNow() override;
    // Waits until every hand-over so far is written (or its attempt failed); hands nothing over.
    void AwaitWrites();
    bool HasPendingChanges() const override;
    int FailedSaves() const override;

  private:
    using Changes = std::map<std::string, std::optional<PrefValue>>;  // nothing = deleted

    // Hands `_changes` over (even none: the writer then tries its pending ones again); returns the
    // number of this hand-over.
    std::uint64_t HandOver(std::unique_lock<std::mutex>& lock);
    bool HasSomethingToHand() const;
    bool WrittenUpTo(std::uint64_t handOver) const { return _attempted >= handOver; }
    void WriteInTurn();

    const Clock::duration _window;
    PrefEntries _entries;
    Changes _changes;  // made since the last hand-over

    std::unique_ptr<PrefStore> _inner;  // the writer's alone once it runs
    mutable std::mutex _mutex;
    std::condition_variable _wake, _written;
    // Under _mutex:
    Changes _handed;                   // handed over, not yet taken by the writer
    std::uint64_t _handOvers = 0;      // hand-overs so far
    std::uint64_t _taken = 0;          // of them, taken by the writer
    std::uint64_t _attempted = 0;      // of them, written or failed
    Clock::time_point _handedSince{};  // the oldest hand-over not yet taken
    Clock::time_point _takenSince{};   // the oldest hand-over being written
    bool _innerPending = false;        // the last attempt left changes unwritten
    int _failedSaves = 0;
    bool _stopping = false;
    std::thread _writer;
};

}  // namespace engine
