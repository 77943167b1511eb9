#include "platform/store/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>
#include <thread>

#include "platform/Log.h"
#include "platform/store/DataFile.h"
#include "platform/store/MemoryPrefStore.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// How an attempt to open the file ended: a usable handle, a file that is not a sound store (moved
// aside), or a failure that says nothing about the file's content (left alone).
enum class OpenOutcome { Ok, Corrupt, Failed };

struct Attempt {
    OpenOutcome outcome = OpenOutcome::Failed;
    sqlite3* db = nullptr;
    std::string error;
    bool busy = false;  // another process held the lock; worth another try
};

bool IsCorruptCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db != nullptr && sqlite3_errmsg(db) != nullptr && text != sqlite3_errmsg(db))
        text += std::string(": ") + sqlite3_errmsg(db);
    return text;
}

Attempt Fail(sqlite3* db, int code, const std::string& what) {
    Attempt attempt;
    attempt.outcome = IsCorruptCode(code) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    attempt.error = what + ": " + Describe(db, code);
    attempt.busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    sqlite3_close(db);
    return attempt;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// A line of the integrity check about one row breaking a column rule (a type this build does not know,
// a missing value): the file itself is sound and the row is skipped when read.
bool IsRowProblem(const std::string& line) {
    return line.rfind("CHECK constraint failed in prefs", 0) == 0 ||
           line.rfind("NULL value in prefs.", 0) == 0;
}

// Runs the integrity check; an empty result means the file passed (rows that break a column rule
// aside, see IsRowProblem).
int IntegrityProblems(sqlite3* db, std::string& problems) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* line = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string row = line ? line : "";
        if (row != "ok" && !IsRowProblem(row))
            problems += (problems.empty() ? "" : "; ") + row;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Describes what keeps the file from holding our entries: a prefs table without our columns. Empty
// for our own store and for an empty file. Other tables (a newer build's, say) are left alone.
int ForeignSchema(sqlite3* db, std::string& foreign) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(stmt);
    const bool ours = rc == SQLITE_ROW;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return rc;
    if (ours) {
        sqlite3_stmt* probe = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs LIMIT 0", -1, &probe, nullptr) !=
            SQLITE_OK)
            foreign = "a prefs table of other columns";
        sqlite3_finalize(probe);
    }
    return SQLITE_OK;
}

constexpr const char* kCreatePrefs =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value NOT NULL)";

bool SyncFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A new store is made whole under a name of its own and then linked into its place, which fails if
// anything got there first: a kill leaves no store or a whole one, never a half-made file. Nobody
// reads the file under that name, so it is written without a journal or a sync of its own and synced
// once, whole, before the link: one sync instead of seven. The folder is not synced for the link: an
// empty store holds nothing to lose, and the first save, which makes the write-ahead log beside it,
// syncs the folder with both names in it.
// Returns false (leaving nothing behind) when it cannot; the caller then sets up the store in place.
bool MakeNewStore(const fs::path& file) {
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() != fs::file_type::not_found)
        return false;
    const fs::path made = file.string() + ".new-" + std::to_string(::getpid());
    fs::remove(made, ec);
    DataFile::CreatePrivate(made);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(made.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) ==
                  SQLITE_OK &&
              Exec(db, "PRAGMA synchronous=OFF") == SQLITE_OK &&
              Exec(db, "PRAGMA journal_mode=MEMORY") == SQLITE_OK && Exec(db, kCreatePrefs) == SQLITE_OK &&
              Exec(db, "PRAGMA journal_mode=WAL") == SQLITE_OK;
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    ok = ok && SyncFile(made) && ::link(made.c_str(), file.c_str()) == 0;
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(made.string() + suffix, ec);
    return ok;
}

Attempt TryOpenOnce(const fs::path& file, int busyMs) {
    MakeNewStore(file);
    // Made private before SQLite would make it: its journal files take the store's permissions.
    DataFile::CreatePrivate(file);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK)
        return Fail(db, rc, "cannot open");
    sqlite3_busy_timeout(db, busyMs);
    std::string problems;
    rc = IntegrityProblems(db, problems);
    if (rc != SQLITE_OK)
        return Fail(db, rc, "integrity check failed");
    if (!problems.empty()) {
        sqlite3_close(db);
        return {OpenOutcome::Corrupt, nullptr, "integrity check: " + problems};
    }
    // Nothing is written before the file is known to be ours or empty.
    std::string foreign;
    rc = ForeignSchema(db, foreign);
    if (rc != SQLITE_OK)
        return Fail(db, rc, "cannot read the schema");
    if (!foreign.empty()) {
        sqlite3_close(db);
        return {OpenOutcome::Corrupt, nullptr, "not a preference store: " + foreign};
    }
    // WAL lets a second process read while one writes; FULL makes a completed save survive power loss.
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
        (rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK ||
        (rc = Exec(db, kCreatePrefs)) != SQLITE_OK) {
        return Fail(db, rc, "cannot set up");
    }
    // From here on a save does not wait for another writer (see kSaveWaitMs).
    sqlite3_busy_timeout(db, SqlitePrefStore::kSaveWaitMs);
    return {OpenOutcome::Ok, db, ""};
}

// Set-up statements (journal mode, schema) can meet another process's lock in ways that SQLite's busy
// handler does not wait for, so a busy set-up is tried again. Every attempt's own busy wait counts
// against the one deadline, so the whole open never waits longer than `waitMs`.
Attempt TryOpen(const fs::path& file, int waitMs) {
    using Clock = std::chrono::steady_clock;
    constexpr int kPauseMs = 5;
    constexpr int kAttemptBusyMs = 100;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    auto remainingMs = [&] {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    };
    Attempt attempt = TryOpenOnce(file, std::clamp(remainingMs(), 0, kAttemptBusyMs));
    while (attempt.busy && remainingMs() > kPauseMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
        attempt = TryOpenOnce(file, std::clamp(remainingMs(), 0, kAttemptBusyMs));
    }
    if (attempt.busy)
        attempt.error += " (another program held the store for " + std::to_string(waitMs) + " ms)";
    return attempt;
}

// The store is a plain file or nothing yet: a link (even to a store) or a device is refused, as a
// folder is, so that no write can land anywhere but in the data folder.
bool IsUsablePath(const fs::path& file, std::string& why) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(file, ec);
    if (ec || status.type() == fs::file_type::not_found)
        return true;  // nothing there yet (or unreadable: the open itself says why)
    if (status.type() == fs::file_type::symlink) {
        why = "it is a symbolic link";
        return false;
    }
    if (status.type() != fs::file_type::regular) {
        why = "it is not a regular file";
        return false;
    }
    return true;
}

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Moves the file and its journal files aside; returns the new path of the file, empty on failure.
fs::path MoveAside(const fs::path& file) {
    fs::path aside = file.string() + ".corrupt-" + Timestamp();
    for (int n = 2; fs::exists(aside); ++n)
        aside = file.string() + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("Cannot move the unreadable preference store " + file.string() +
                   " aside: " + ec.message());
        return {};
    }
    // A stale journal must not be replayed into the fresh store, and it is part of what was kept.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = file.string() + suffix;
        if (fs::exists(side, ec))
            fs::rename(side, aside.string() + suffix, ec);
    }
    return aside;
}

PrefValue ColumnValue(sqlite3_stmt* stmt, PrefType type) {
    switch (type) {
        case PrefType::Int:
            return sqlite3_column_int(stmt, 2);
        case PrefType::Float:
            return static_cast<float>(sqlite3_column_double(stmt, 2));
        case PrefType::String:
            break;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    return std::string(text ? text : "", size_t(sqlite3_column_bytes(stmt, 2)));
}

bool ParseType(const std::string& name, PrefType& type) {
    for (PrefType candidate : {PrefType::Int, PrefType::Float, PrefType::String}) {
        if (name == TypeName(candidate)) {
            type = candidate;
            return true;
        }
    }
    return false;
}

// Every entry of the prefs table. A row this build cannot read (a type it does not know, no key or no
// value) is skipped with a warning and left in the file.
bool ReadEntries(sqlite3* db, const fs::path& file, std::map<std::string, PrefValue>& entries) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int rc = SQLITE_OK;
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const char* typeName = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        PrefType type{};
        if (key == nullptr || typeName == nullptr || !ParseType(typeName, type) ||
            sqlite3_column_type(stmt, 2) == SQLITE_NULL) {
            ++skipped;
            continue;
        }
        entries[std::string(key, size_t(sqlite3_column_bytes(stmt, 0)))] = ColumnValue(stmt, type);
    }
    sqlite3_finalize(stmt);
    if (skipped > 0)
        Log::Warning("Skipped " + std::to_string(skipped) + " unreadable preference entr" +
                     (skipped == 1 ? "y" : "ies") + " in " + file.string() + "; they stay in the file");
    return rc == SQLITE_DONE;
}

// An SQLite address for `file` that opens it without any journal or lock file: for a folder where
// none can be made. A write-ahead log left beside it is not read.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
        else
            uri += c;
    }
    return uri + "?immutable=1";
}

// A store file that is there, a plain file, and that this process may not write, or in a folder it may
// not write (a read-only mount, say).
bool CannotWrite(const fs::path& file) {
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() != fs::file_type::regular)
        return false;
    return ::access(file.c_str(), W_OK) != 0 || ::access(file.parent_path().c_str(), W_OK) != 0;
}

// The entries of a store that can be read but not written (a read-only folder or file), or an error.
Result<std::map<std::string, PrefValue>> ReadOnlyCopy(const fs::path& file) {
    using R = Result<std::map<std::string, PrefValue>>;
    std::string error;
    for (bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | (immutable ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(immutable ? ImmutableUri(file).c_str() : file.c_str(), &db, flags, nullptr);
        std::string problems;
        std::map<std::string, PrefValue> entries;
        if (rc == SQLITE_OK)
            rc = IntegrityProblems(db, problems);
        if (rc == SQLITE_OK && problems.empty() && ReadEntries(db, file, entries)) {
            sqlite3_close(db);
            return R::Ok(std::move(entries));
        }
        error = problems.empty() ? Describe(db, rc == SQLITE_OK ? sqlite3_errcode(db) : rc) : problems;
        sqlite3_close(db);
    }
    return R::Fail(error);
}

}  // namespace

Result<std::unique_ptr<SqlitePrefStore>> SqlitePrefStore::Open(const fs::path& file, bool keepCorrupt,
                                                               int openWaitMs) {
    using R = Result<std::unique_ptr<SqlitePrefStore>>;
    std::string why;
    if (!IsUsablePath(file, why))
        return R::Fail("cannot use the preference store " + file.string() + ": " + why);
    Attempt attempt = TryOpen(file, openWaitMs);
    fs::path keptAside;
    if (attempt.outcome == OpenOutcome::Corrupt && keepCorrupt)
        return R::Fail("preference store " + file.string() + " is unreadable (" + attempt.error +
                       "); left as it is");
    if (attempt.outcome == OpenOutcome::Corrupt) {
        fs::path aside = MoveAside(file);
        if (aside.empty())
            return R::Fail("preference store " + file.string() + " is unreadable (" + attempt.error +
                           ") and could not be moved aside");
        Log::Error("The preference store " + file.string() + " was unreadable (" + attempt.error +
                   "); it was moved to " + aside.string() + " and a fresh store was started");
        keptAside = aside;
        attempt = TryOpen(file, openWaitMs);
    }
    if (attempt.outcome != OpenOutcome::Ok)
        return R::Fail("cannot use the preference store " + file.string() + ": " + attempt.error);
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(attempt.db, file));
    store->_keptAside = keptAside;
    if (!store->Load())
        return R::Fail("cannot read the preference store " + file.string() + ": " +
                       sqlite3_errmsg(attempt.db));
    return R::Ok(std::move(store));
}

std::unique_ptr<PrefStore> SqlitePrefStore::OpenInFolder(const fs::path& folder, OpenReport* report,
                                                         int openWaitMs) {
    OpenReport ignored;
    report = report ? report : &ignored;
    *report = {};
    if (folder.empty()) {
        Log::Error("No data folder for the preference store; progress will not be kept after this run");
        return std::make_unique<MemoryPrefStore>();
    }
    Result<bool> made = DataFile::MakeFolder(folder);
    if (!made) {
        Log::Error("Cannot create the data folder: " + made.error() +
                   "; progress will not be kept after this run");
        return std::make_unique<MemoryPrefStore>();
    }
    auto store = Open(folder / kFileName, /*keepCorrupt=*/false, openWaitMs);
    if (store) {
        report->keptAside = store.value()->KeptAside();
        return std::move(store.value());
    }
    // A sound store that cannot be written (a read-only folder or file): play goes on from it.
    auto memory = std::make_unique<MemoryPrefStore>();
    if (CannotWrite(folder / kFileName)) {
        auto copy = ReadOnlyCopy(folder / kFileName);
        if (!copy) {
            Log::Error(store.error() + "; it cannot be read either (" + copy.error() +
                       "); progress will not be kept after this run");
            return memory;
        }
        for (auto& [key, value] : copy.value())
            memory->Set(key, std::move(value));
        report->readOnly = true;
        Log::Error(store.error() +
                   "; playing from the stored progress, read only: this run's progress will "
                   "not be kept after this run");
        return memory;
    }
    Log::Error(store.error() + "; progress will not be kept after this run");
    return memory;
}

SqlitePrefStore::SqlitePrefStore(sqlite3* db, fs::path file) : _db(db), _file(std::move(file)) {
    struct stat info {};
    if (::stat(_file.c_str(), &info) == 0) {
        _device = info.st_dev;
        _inode = info.st_ino;
    }
}

bool SqlitePrefStore::StillInPlace() const {
    struct stat info {};
    return ::stat(_file.c_str(), &info) == 0 && info.st_dev == _device && info.st_ino == _inode;
}

bool SqlitePrefStore::Reopen(std::string& error) {
    Result<bool> made = DataFile::MakeFolder(_file.parent_path());
    std::string why;
    if (!made || !IsUsablePath(_file, why)) {
        error = !made ? "cannot make the data folder again: " + made.error() : why;
        return false;
    }
    if (beforeRemake && !beforeRemake(error))
        return false;
    Attempt attempt = TryOpen(_file, kSaveWaitMs);
    if (attempt.outcome != OpenOutcome::Ok) {
        error = attempt.error;
        return false;
    }
    _db = attempt.db;
    struct stat info {};
    if (::stat(_file.c_str(), &info) == 0) {
        _device = info.st_dev;
        _inode = info.st_ino;
    }
    Log::Warning("The preference store " + _file.string() + " was gone; it was made again");
    return true;
}

SqlitePrefStore::~SqlitePrefStore() {
    sqlite3_close(_db);
}

bool SqlitePrefStore::Load() {
    return ReadEntries(_db, _file, _entries);
}

void SqlitePrefStore::Set(const std::string& key, PrefValue value) {
    _entries[key] = value;
    _pending[key] = std::move(value);
}

void SqlitePrefStore::DeleteKey(const std::string& key) {
    _entries.erase(key);
    _pending[key] = std::nullopt;
}

bool SqlitePrefStore::WritePending() {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                                 -1, &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK;
    // A file made anew takes every entry; deletions are still written, for keys put there meanwhile.
    std::map<std::string, std::optional<PrefValue>> all;
    if (_writeAll) {
        all = _pending;
        for (const auto& [key, value] : _entries)
            all[key] = value;
    }
    const auto& writes = _writeAll ? all : _pending;
    for (auto it = writes.begin(); ok && it != writes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* stmt = value ? upsert : remove;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (value) {
            sqlite3_bind_text(stmt, 2, TypeName(TypeOf(*value)), -1, SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_text(stmt, 3, s.data(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    return ok;
}

bool SqlitePrefStore::Save() {
    if (_pending.empty())
        return true;
    std::string error;
    // Writes to a removed file would land nowhere and look like success.
    if (_db && !StillInPlace()) {
        sqlite3_close(_db);
        _db = nullptr;
        _writeAll = true;
    }
    if (!_db && !Reopen(error)) {
        // nothing to write to yet; `error` says why
    } else if (Exec(_db, "BEGIN IMMEDIATE") != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
    } else if (!WritePending() || Exec(_db, "COMMIT") != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        Exec(_db, "ROLLBACK");
    }
    if (!error.empty()) {
        // Logged once per failing spell: a save is retried every half second.
        if (_failedSaves++ == 0)
            Log::Error("Cannot save preferences to " + _file.string() + ": " + error +
                       "; the changes are kept and saved again shortly");
        return false;
    }
    if (_failedSaves > 0)
        Log::Info("Preferences saved to " + _file.string() + " after " + std::to_string(_failedSaves) +
                  " failed attempts");
    _failedSaves = 0;
    _pending.clear();
    _writeAll = false;
    return true;
}

}  // namespace engine
