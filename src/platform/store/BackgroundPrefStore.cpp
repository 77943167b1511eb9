#include "platform/store/BackgroundPrefStore.h"

namespace engine {

BackgroundPrefStore::BackgroundPrefStore(std::unique_ptr<PrefStore> inner, Clock::duration window)
    : _window(window), _inner(std::move(inner)) {
    for (PrefEntry& entry : _inner->Entries())
        _entries.emplace(std::move(entry.key), std::move(entry.value));
    _innerPending = _inner->HasPendingChanges();
    _failedSaves = _inner->FailedSaves();
    _writer = std::thread([this] { WriteInTurn(); });
}

BackgroundPrefStore::~BackgroundPrefStore() {
    // What was handed over is written; changes never saved stay unsaved, as with any store.
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _writer.join();
}

void BackgroundPrefStore::Set(const std::string& key, PrefValue value) {
    _entries[key] = value;
    _changes[key] = std::move(value);
}

void BackgroundPrefStore::DeleteKey(const std::string& key) {
    _entries.erase(key);
    _changes[key] = std::nullopt;
}

bool BackgroundPrefStore::Save() {
    std::unique_lock<std::mutex> lock(_mutex);
    if (!HasSomethingToHand())
        return _failedSaves == 0;
    // The one wait on the frame: when the writer is a window behind (a disk that stalls), play holds
    // until it has caught up, so that a kill never costs more than that window of play.
    const bool behind = _attempted < _taken ? Clock::now() - _takenSince > _window
                                            : _taken < _handOvers && Clock::now() - _handedSince > _window;
    if (behind) {
        const std::uint64_t upTo = _handOvers;
        _written.wait(lock, [&] { return WrittenUpTo(upTo); });
    }
    HandOver(lock);
    return _failedSaves == 0;
}

bool BackgroundPrefStore::SaveNow() {
    std::unique_lock<std::mutex> lock(_mutex);
    const std::uint64_t upTo = HasSomethingToHand() ? HandOver(lock) : _handOvers;
    _written.wait(lock, [&] { return WrittenUpTo(upTo); });
    return !_innerPending;
}

void BackgroundPrefStore::AwaitWrites() {
    std::unique_lock<std::mutex> lock(_mutex);
    const std::uint64_t upTo = _handOvers;
    _written.wait(lock, [&] { return WrittenUpTo(upTo); });
}

bool BackgroundPrefStore::HasPendingChanges() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_changes.empty() || _innerPending || !WrittenUpTo(_handOvers);
}

int BackgroundPrefStore::FailedSaves() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _failedSaves;
}

bool BackgroundPrefStore::HasSomethingToHand() const {
    // Nothing new but changes a failed attempt left: a hand-over of nothing makes the writer try
    // them again (unless an attempt is on its way already).
    return !_changes.empty() || (_innerPending && WrittenUpTo(_handOvers));
}

std::uint64_t BackgroundPrefStore::HandOver(std::unique_lock<std::mutex>&) {
    for (auto& [key, value] : _changes)
        _handed.insert_or_assign(key, std::move(value));
    _changes.clear();
    if (_taken == _handOvers)
        _handedSince = Clock::now();
    ++_handOvers;
    _wake.notify_one();
    return _handOvers;
}

void BackgroundPrefStore::WriteInTurn() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || _taken < _handOvers; });
        if (_taken == _handOvers)
            return;
        // Everything handed over so far goes as one save: a kill leaves the store as it was at one
        // of the hand-overs, never between two.
        Changes batch = std::move(_handed);
        _handed.clear();
        const std::uint64_t upTo = _handOvers;
        _takenSince = _handedSince;
        _taken = upTo;
        lock.unlock();
        for (auto& [key, value] : batch) {
            if (value)
                _inner->Set(key, std::move(*value));
            else
                _inner->DeleteKey(key);
        }
        _inner->Save();
        const bool pending = _inner->HasPendingChanges();
        const int failed = _inner->FailedSaves();
        lock.lock();
        _attempted = upTo;
        _innerPending = pending;
        _failedSaves = failed;
        _written.notify_all();
    }
}

}  // namespace engine
