#pragma once
// The preference store in an SQLite file. Reads come from memory; Save() writes every change since the
// last save in one transaction, so a process killed at any moment leaves the file as of the last
// completed save. Several processes may share the file: each save only touches the keys it changed
// (the game itself runs once per data folder, see DataFolderLock).
//
// No call waits long on another process: opening gives up after kOpenWaitMs in all; a save that meets
// another writer fails at once, with every change kept pending (see PrefStore::Save). A file removed
// while the game runs (its folder deleted) is made again at the next save with every entry.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <sys/types.h>

#include "platform/Result.h"
#include "platform/store/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore : public PrefStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";
    // The whole wait for a store locked by another process at open, all attempts together.
    static constexpr int kOpenWaitMs = 3000;
    // A save waits this long for another process's write lock, then fails and is retried later: a
    // save runs on the frame, and even a short wait there is a dropped frame.
    static constexpr int kSaveWaitMs = 0;

    // Opens or creates `file`. A file that SQLite cannot read (damaged, not a database) or whose prefs
    // table has other columns is moved aside to <file>.corrupt-<timestamp> (logged with both paths,
    // see KeptAside) and a fresh store is created in its place. Tables of other names (a newer
    // build's) are left alone, and a row this build cannot read is skipped and left in the file.
    // Fails (nothing moved) when the file cannot be used for another reason: locked past
    // `openWaitMs`, unreadable folder, or a path that is not a regular file (a link, a device, a
    // folder), which is never followed. With keepCorrupt (tools that only look) a corrupt file is
    // reported and left as it is.
    static Result<std::unique_ptr<SqlitePrefStore>> Open(const std::filesystem::path& file,
                                                         bool keepCorrupt = false,
                                                         int openWaitMs = kOpenWaitMs);

    // What the game tells the player about the store it got.
    struct OpenReport {
        std::filesystem::path keptAside;  // an unreadable store was moved here and a fresh one begun
        bool readOnly = false;            // the store could only be read: this run keeps nothing
    };
    // The game's store: kFileName in `folder` (created when missing). When no file can be used the
    // error is logged and an in-memory store stands in, so the game still runs: holding the stored
    // entries when the file can be read but not written, else empty.
    static std::unique_ptr<PrefStore> OpenInFolder(const std::filesystem::path& folder,
                                                   OpenReport* report = nullptr,
                                                   int openWaitMs = kOpenWaitMs);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    bool HasKey(const std::string& key) const override { return _entries.count(key) > 0; }
    std::optional<PrefValue> Get(const std::string& key) const override { return FindEntry(_entries, key); }
    void Set(const std::string& key, PrefValue value) override;
    void DeleteKey(const std::string& key) override;
    std::vector<PrefEntry> Entries() const override { return ListEntries(_entries); }
    bool Save() override;
    bool HasPendingChanges() const override { return !_pending.empty(); }
    int FailedSaves() const override { return _failedSaves; }

    const std::filesystem::path& File() const { return _file; }
    // Where Open moved an unreadable file before starting this store; empty when it moved none.
    const std::filesystem::path& KeptAside() const { return _keptAside; }

    // Asked before the file is made again after its folder went (see Save): the game takes its
    // folder's lock again there, and when it cannot (`error` says why) nothing is written.
    std::function<bool(std::string& error)> beforeRemake;

  private:
    SqlitePrefStore(sqlite3* db, std::filesystem::path file);
    bool Load();
    bool WritePending();
    // The file at our path is still the one we opened (not removed with its folder, not replaced).
    bool StillInPlace() const;
    // After the file went: a new file at the path (and its folder), to take every entry.
    bool Reopen(std::string& error);

    sqlite3* _db = nullptr;
    std::filesystem::path _file;
    std::filesystem::path _keptAside;
    PrefEntries _entries;
    std::map<std::string, std::optional<PrefValue>> _pending;  // nothing = deleted
    int _failedSaves = 0;
    // The open file's identity, to notice when it goes while the game runs.
    dev_t _device = 0;
    ino_t _inode = 0;
    // The file at the path lacks entries we hold (it was made anew): the next save writes them all.
    bool _writeAll = false;
};

}  // namespace engine
