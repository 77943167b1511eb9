/*
 * Runs the preference stores against real files, processes and disks, and checks that a player's
 * progress survives whatever happens to them. Changes are held in memory until Save writes them as
 * one whole; a failed save keeps them pending, and RetryPendingSave tries again once its interval
 * has passed. Forked children are killed to imitate crashes, second SQLite connections hold locks,
 * and private mounts or limits imitate full and read-only disks. Most file tests end by reopening
 * the store, since only a new connection shows what reached the disk. The data folder's choice and
 * its lock are tested alongside.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include "platform/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"

namespace fs = std::filesystem;
using engine::PrefStore;
using engine::SqlitePrefStore;

namespace {

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp overwrites the X characters in place with the name it picked, so it needs a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "sarumpa-store-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The overload with an error code does not throw for a failed removal, and an exception
        // leaving a destructor would end the whole test program.
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::unique_ptr<SqlitePrefStore> OpenOrDie(const fs::path& file) {
    auto store = SqlitePrefStore::Open(file);
    // EXPECT is used because an ASSERT cannot return from a function with a result. A failed open
    // therefore marks the test as failed and hands back null, and the test itself goes on.
    EXPECT_TRUE(store.ok()) << store.error();
    return store.ok() ? std::move(store.value()) : nullptr;
}

std::string ReadAll(const fs::path& file) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out when
    // the function returns. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // A store may be set aside together with its -wal and -shm companions. Leaving those out
        // makes one store count as one, whatever came with it.
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

// Runs `body` in a child process that ends the way the body decides (often by SIGKILL).
pid_t Spawn(const std::function<void()>& body) {
    // The child gets a copy of the parent's memory, including its TempFolder objects.
    pid_t pid = fork();
    if (pid == 0) {
        body();
        // _exit leaves without running destructors or exit handlers. A normal return would let the
        // child go on with the test and remove the folder the parent is still using.
        _exit(0);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    // The raw wait status is returned. Callers take it apart with WIFSIGNALED, WIFEXITED and
    // WEXITSTATUS, and cannot compare it with an exit code directly.
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace

// --- behaviour shared by both stores ----------------------------------------------------------------

class PrefStoreContract : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // True selects the SQLite store and false the one in memory, so each contract test runs
        // once for either.
        if (GetParam()) {
            store = OpenOrDie(folder.path / "prefs.sqlite");
        } else {
            store = std::make_unique<engine::MemoryPrefStore>();
        }
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store so that it is destroyed after it: the file is closed before its
    // folder goes.
    TempFolder folder;
    std::unique_ptr<PrefStore> store;
};

TEST_P(PrefStoreContract, TypedValuesAndDefaults) {
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 7), 7);
    store->SetInt("a", -42);
    store->SetFloat("f", 0.1f);
    store->SetString("s", "kata|KATA \xc3\xa9");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 7), -42);
    // Compared exactly, not nearly: a float has to come back with the same bits even though 0.1
    // has no exact binary form.
    EXPECT_EQ(store->GetFloat("f"), 0.1f);
    EXPECT_EQ(store->GetString("s"), "kata|KATA \xc3\xa9");
    // A read of another type gets the default, as the engine's store does.
    EXPECT_EQ(store->GetString("a", "none"), "none");
    EXPECT_EQ(store->GetInt("s", 3), 3);
    EXPECT_EQ(store->GetFloat("a", 2.5f), 2.5f);
    // A write may change the type of an entry. The number is replaced and not kept beside the
    // text, so the GetInt that follows falls back to its default.
    store->SetString("a", "now text");
    EXPECT_EQ(store->GetInt("a", 1), 1);
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->Save());
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "f");
    EXPECT_EQ(entries[1].key, "s");
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreContract, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Sqlite" : "Memory"; });

// --- the file ---------------------------------------------------------------------------------------

TEST(SqlitePrefStore, SavedValuesSurviveAndUnsavedOnesDoNot) {
    TempFolder folder;
    fs::path file = folder.path / "prefs.sqlite";
    {
        auto store = OpenOrDie(file);
        // The largest 32-bit int, which would come back changed if it passed through a float on
        // the way.
        store->SetInt("coins_plain", 2147483647);
        store->SetFloat("volume", 0.75f);
        store->SetString("empty", "");
        store->SetString("gone", "x");
        ASSERT_TRUE(store->Save());
        store->DeleteKey("gone");
        // The length is given because a string made from the bare literal would end at the zero
        // byte and hold just "a".
        store->SetString("nul", std::string("a\0b", 3));
        ASSERT_TRUE(store->Save());
        store->SetInt("unsaved", 1);
        // The scope ends without a save, so closing the store must drop both this deletion and the
        // new entry. The saved 0.75 is expected back.
        store->DeleteKey("volume");
    }
    auto store = OpenOrDie(file);
    EXPECT_EQ(store->GetInt("coins_plain"), 2147483647);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_TRUE(store->HasKey("empty"));
    // The default differs from the stored text, which tells a saved empty string from a missing
    // entry.
    EXPECT_EQ(store->GetString("empty", "d"), "");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("nul"), std::string("a\0b", 3));
    EXPECT_FALSE(store->HasKey("unsaved"));
}

TEST(SqlitePrefStore, AProcessKilledBeforeOrAfterSaveKeepsTheLastCompletedSave) {
    TempFolder folder;
    fs::path file = folder.path / "prefs.sqlite";
    pid_t child = Spawn([&] {
        auto opened = SqlitePrefStore::Open(file);
        if (!opened)
            _exit(3);
        auto& store = *opened.value();
        store.SetInt("saved", 1);
        store.Save();
        store.SetInt("saved", 2);
        store.SetInt("unsaved", 3);
        // SIGKILL cannot be caught, so no destructor runs and SQLite gets no chance to close the
        // file. The value 2 exists in memory alone and is lost.
        raise(SIGKILL);
    });
    int status = WaitFor(child);
    // Shows that the child reached the kill; a failed open would have ended it with exit code 3
    // instead.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = OpenOrDie(file);
    EXPECT_EQ(store->GetInt("saved"), 1);
    EXPECT_FALSE(store->HasKey("unsaved"));
}

TEST(SqlitePrefStore, AProcessKilledDuringSavesLeavesWholeSaves) {
    TempFolder folder;
    fs::path file = folder.path / "prefs.sqlite";
    // The child saves pairs that must always agree; it is killed at several arbitrary moments.
    for (int round = 0; round < 6; ++round) {
        // The pipe lets the parent wait until the child has finished one save, so a kill cannot
        // come before there is anything to find.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = Spawn([&] {
            close(ready[0]);
            auto opened = SqlitePrefStore::Open(file);
            if (!opened)
                _exit(3);
            auto& store = *opened.value();
            // Each round carries on from the number the last one left on disk, so x keeps growing
            // across the kills.
            int start = store.GetInt("x");
            for (int i = start + 1;; ++i) {
                store.SetInt("x", i);
                store.SetString("y", std::to_string(i));
                // Length and letter both follow from i, so the parent can rebuild the text from x
                // alone. For i = 27 it is 1027 times the letter b. The changing size makes saves
                // touch different amounts of the file.
                store.SetString("big", std::string(size_t(1000 + i % 5000), char('a' + i % 26)));
                store.Save();
                if (i == start + 1) {
                    char byte = 1;
                    (void)!write(ready[1], &byte, 1);
                }
            }
        });
        // Once the parent's copy of the write end is closed, a child that dies early makes the
        // read return 0, and the test fails instead of hanging.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // The waits run from 1 ms in the first round to 19.5 ms in the sixth, so the kills fall at
        // different points in the stream of saves.
        usleep(useconds_t(1000 + round * 3700));
        kill(child, SIGKILL);
        WaitFor(child);
        auto store = OpenOrDie(file);
        ASSERT_NE(store, nullptr);
        int x = store->GetInt("x");
        EXPECT_GT(x, 0);
        // All three entries were set before one Save, so they must stem from the same i. A mixture
        // would mean that a save had been written in part.
        EXPECT_EQ(store->GetString("y"), std::to_string(x)) << "round " << round;
        EXPECT_EQ(store->GetString("big"), std::string(size_t(1000 + x % 5000), char('a' + x % 26)));
    }
    EXPECT_TRUE(AsideFiles(folder.path).empty());
}

TEST(SqlitePrefStore, AProcessKilledWhileMakingANewStoreLeavesNoStoreOrAWholeOne) {
    // Killed at moments spread over the making of a fresh store, before anything is saved in it.
    for (int round = 0; round < 12; ++round) {
        TempFolder folder;
        fs::path file = folder.path / "prefs.sqlite";
        pid_t child = Spawn([&] {
            auto opened = SqlitePrefStore::Open(file);
            _exit(opened ? 0 : 3);
        });
        // The waits go from nothing up to 4.4 ms. In the early rounds the child may not have
        // touched the folder yet, and in the late ones it may be done already.
        usleep(useconds_t(round * 400));
        // A child that has finished keeps its process id until WaitFor collects it, so the signal
        // cannot reach an unrelated process.
        kill(child, SIGKILL);
        WaitFor(child);
        SCOPED_TRACE("round " + std::to_string(round));
        auto store = OpenOrDie(file);
        ASSERT_NE(store, nullptr);
        // Opening is not enough. The store must also take a save, or leftovers of the interrupted
        // start could still be in the way.
        store->SetInt("coins", 7);
        EXPECT_TRUE(store->Save());
        EXPECT_TRUE(AsideFiles(folder.path).empty()) << "nothing was found half made";
    }
}

TEST(SqlitePrefStore, TwoProcessesWritingTheSameFolderLoseNothing) {
    TempFolder folder;
    fs::path file = folder.path / "prefs.sqlite";
    constexpr int kWrites = 150;
    auto writer = [&](const std::string& name) {
        // The name is copied because the inner function outlives the argument it came from, a
        // temporary made at the call.
        return [&, name] {
            auto opened = SqlitePrefStore::Open(file);
            if (!opened) {
                std::fprintf(stderr, "%s\n", opened.error().c_str());
                _exit(3);
            }
            auto& store = *opened.value();
            for (int i = 0; i < kWrites; ++i) {
                // The two processes use separate keys, a0 to a149 and b0 to b149. A save must add
                // to what the other process wrote and not replace the table with its own view of
                // it.
                store.SetInt(name + std::to_string(i), i);
                store.SetString("shared", name);
                // A save that meets the other writer fails at once and keeps its changes: retried.
                if (!store.SaveBeforeExit(10000))
                    _exit(4);
            }
            _exit(0);
        };
    };
    pid_t a = Spawn(writer("a"));
    pid_t b = Spawn(writer("b"));
    int statusA = WaitFor(a);
    int statusB = WaitFor(b);
    // The exit code tells what went wrong: 3 means the store did not open, and 4 that a save did
    // not get through.
    ASSERT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0) << "status " << statusA;
    ASSERT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0) << "status " << statusB;
    auto store = OpenOrDie(file);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(store->GetInt("a" + std::to_string(i), -1), i);
        EXPECT_EQ(store->GetInt("b" + std::to_string(i), -1), i);
    }
    std::string shared = store->GetString("shared");
    // Both processes write this key, and whichever saved last decides it. The order is open, but
    // the value must be one of the two.
    EXPECT_TRUE(shared == "a" || shared == "b");
    EXPECT_TRUE(AsideFiles(folder.path).empty());
}

TEST(SqlitePrefStore, ASaveBlockedByAnotherWriterFailsAndIsRetriedLater) {
    TempFolder folder;
    fs::path file = folder.path / "prefs.sqlite";
    auto store = OpenOrDie(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A second connection in the same process is enough, since SQLite keeps connections apart
    // wherever they live.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("level", 4);
    {
        engine::LogCapture log;
        EXPECT_FALSE(store->Save());  // after the busy timeout
        EXPECT_TRUE(log.Contains("Cannot save preferences"));
    }
    EXPECT_EQ(store->GetInt("level"), 4);
    // Nothing was changed in this transaction, so ending it merely gives the lock back.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Save());
    // Closed before reopening, so that the value found below comes from the file and not from this
    // store's memory.
    store.reset();
    EXPECT_EQ(OpenOrDie(file)->GetInt("level"), 4);
}

TEST(SqlitePrefStore, AnUnreadableFileIsMovedAsideWithItsContentAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Three kinds of damage: bytes that are no database at all, a sound database whose prefs table
    // has other columns, and a real store with pages overwritten. Each must be kept unchanged
    // under another name.
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { WriteAll(f, std::string(5000, 'k') + "save data?"); }},
        {"someone else's table",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 auto store = OpenOrDie(f);
                 // About 80 KB of values, so that the file reaches well past the blocks
                 // overwritten below.
                 for (int i = 0; i < 400; ++i)
                     store->SetString("key" + std::to_string(i), std::string(200, 'v'));
                 store->Save();
             }
             sqlite3* db = nullptr;  // fold the journal into the file before damaging it
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
             std::string bytes = ReadAll(f);
             // Starts 100 bytes into the second block of 4096 and runs to the end of the third.
             // The first block, which holds the SQLite header, is untouched, so the file still
             // passes for a database until its contents are read.
             for (size_t i = 4096 + 100; i < 4096 * 3; ++i)
                 bytes[i] = char(0x5a);
             WriteAll(f, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::path file = folder.path / "prefs.sqlite";
        c.make(file);
        // Read before the store opens, because opening is what moves the file.
        std::string before = ReadAll(file);
        engine::LogCapture log;
        auto store = OpenOrDie(file);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->Entries().empty());
        auto aside = AsideFiles(folder.path);
        ASSERT_EQ(aside.size(), 1u);
        // The comparison is made first and passed as a bool, which keeps thousands of raw bytes
        // out of a failure message.
        EXPECT_TRUE(ReadAll(aside[0]) == before) << "content of " << aside[0] << " changed";
        EXPECT_EQ(store->KeptAside(), aside[0]) << "the game tells the player where the copy is";
        EXPECT_TRUE(log.Contains(file.string()));
        EXPECT_TRUE(log.Contains(aside[0].string()));
        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(OpenOrDie(file)->GetInt("fresh"), 1);
        // Still one: the fresh store is accepted on reopening and not set aside in its turn.
        EXPECT_EQ(AsideFiles(folder.path).size(), 1u);
    }
}

// A store SQLite reads is not thrown away for what this build does not know: a newer build's table,
// or a row of a type this build has no name for (which breaks the column's CHECK rule).
TEST(SqlitePrefStore, AReadableStoreWithWhatThisBuildDoesNotKnowIsKeptAndRead) {
    struct Case {
        const char* name;
        const char* sql;  // run on a saved store of 26 entries
        // The saved store has 2 numbers and 24 texts, 26 in all. An added row of unknown type is
        // skipped and leaves 26, while turning key7 into one leaves 25.
        size_t entriesRead;
    };
    const Case cases[] = {
        {"a newer build's table",
         "CREATE TABLE prefs_meta (version INTEGER); INSERT INTO prefs_meta VALUES (3)", 26},
        {"a row of an unknown type",
         "PRAGMA ignore_check_constraints = ON; INSERT INTO prefs VALUES ('avatar', 'blob', x'00ff')", 26},
        {"a row of an unknown type in place of a known one",
         "PRAGMA ignore_check_constraints = ON; UPDATE prefs SET type = 'double' WHERE key = 'key7'", 25},
        {"both",
         "CREATE TABLE later (x); PRAGMA ignore_check_constraints = ON; "
         "INSERT INTO prefs VALUES ('avatar', 'blob', x'00ff')",
         26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::path file = folder.path / SqlitePrefStore::kFileName;
        {
            auto store = OpenOrDie(file);
            store->SetInt("coins", 4200);
            store->SetInt("current_level", 41);
            for (int i = 0; i < 24; ++i)
                store->SetString("key" + std::to_string(i), "value " + std::to_string(i));
            ASSERT_TRUE(store->Save());
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Run through a plain connection, since the store's own interface cannot write such rows.
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);

        engine::LogCapture log;
        SqlitePrefStore::OpenReport report;
        auto store = SqlitePrefStore::OpenInFolder(folder.path, &report);
        EXPECT_TRUE(AsideFiles(folder.path).empty()) << log.Text();
        EXPECT_TRUE(report.keptAside.empty());
        EXPECT_EQ(store->Entries().size(), c.entriesRead);
        EXPECT_EQ(store->GetInt("coins"), 4200) << "the player's progress, not a fresh game";
        EXPECT_EQ(store->GetInt("current_level"), 41);
        // Reading is half the rule: a store with unknown content must also go on taking saves.
        store->SetInt("coins", 4100);
        EXPECT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(OpenOrDie(file)->GetInt("coins"), 4100);
        EXPECT_TRUE(AsideFiles(folder.path).empty());
    }
}

TEST(SqlitePrefStore, AFolderThatCannotBeCreatedFallsBackToMemory) {
    TempFolder folder;
    // A plain file stands where a folder would be needed, so creating one below it fails even for
    // the superuser, whom permissions would not stop.
    WriteAll(folder.path / "plain-file", "x");
    engine::LogCapture log;
    auto store = SqlitePrefStore::OpenInFolder(folder.path / "plain-file" / "sarumpa");
    ASSERT_NE(store, nullptr);
    // The caller gets a PrefStore either way, so the real type has to be asked for.
    EXPECT_NE(dynamic_cast<engine::MemoryPrefStore*>(store.get()), nullptr);
    EXPECT_TRUE(log.Contains("progress will not be kept"));
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    // Save succeeds even though nothing reaches a disk, so its result does not tell the game that
    // progress is kept; the log message does.
    EXPECT_TRUE(store->Save());
}

TEST(SqlitePrefStore, OpenInFolderCreatesTheFolderAndTheFile) {
    TempFolder folder;
    auto store = SqlitePrefStore::OpenInFolder(folder.path / "deep" / "sarumpa");
    ASSERT_NE(dynamic_cast<SqlitePrefStore*>(store.get()), nullptr);
    // The file exists as soon as the store is open, before anything has been saved.
    EXPECT_TRUE(fs::exists(folder.path / "deep" / "sarumpa" / SqlitePrefStore::kFileName));
}

TEST(DataFolder, SettingThenOwnVariableThenXdgThenHome) {
    struct Case {
        const char* setting;
        const char* own;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The first usable source wins, going by columns from left to right. A setting or the own
    // variable is taken as it stands, while the other two get the game's folder added. A relative
    // XDG path is passed over, and with no source left the result is an empty path.
    const Case cases[] = {
        {"/opt/s", "/own", "/xdg", "/home/p", "/opt/s"},
        {"", "/own", "/xdg", "/home/p", "/own"},
        {"", nullptr, "/xdg", "/home/p", "/xdg/sarumpa"},
        {"", nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/sarumpa"},
        {"", nullptr, nullptr, "/home/p", "/home/p/.local/share/sarumpa"},
        {"", nullptr, nullptr, nullptr, ""},
    };
    // Null removes the variable, which is not the same as setting it to an empty text.
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // The values are copied because the pointer from getenv may no longer hold once the variable
    // is changed. The flags in had remember which ones were not set at all.
    std::string saved[3];
    const char* names[3] = {"SARUMPA_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    for (const auto& c : cases) {
        set("SARUMPA_DATA_DIR", c.own);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(engine::DataFolder::Resolve(c.setting).string(), c.expected);
    }
    // The environment belongs to the whole process, so it is put back for whatever runs after this
    // test.
    for (int i = 0; i < 3; ++i)
        set(names[i], had[i] ? saved[i].c_str() : nullptr);
}

// --- never waiting long on another process ------------------------------------------------------------

namespace {

// Another program holding the store: an exclusive lock that keeps every other connection out, reads
// included, until Release().
class HeldStore {
  public:
    explicit HeldStore(const fs::path& file) {
        sqlite3_open(file.c_str(), &_db);
        // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read. The exclusive
        // locking mode is what shuts readers out as well. One failing statement leaves ok false,
        // and the test stops there.
        ok = sqlite3_exec(_db,
                          "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                          "CREATE TABLE IF NOT EXISTS other (x); INSERT INTO other VALUES (1)",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldStore() { Release(); }
    // May be called twice, as the destructor calls it again: the pointer is cleared, and closing a
    // null connection does nothing. The rollback also takes back the extra table, so the file
    // keeps its own content.
    void Release() {
        if (_db)
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
        _db = nullptr;
    }
    bool ok = false;

  private:
    sqlite3* _db = nullptr;
};

}  // namespace

TEST(SqlitePrefStore, AStoreHeldByAnotherProgramIsGivenUpOnAfterTheOpenWaitAndTheGameRunsFromMemory) {
    TempFolder folder;
    fs::path file = folder.path / SqlitePrefStore::kFileName;
    // The temporary store closes at the end of this line, leaving the file free for the other
    // program to lock.
    OpenOrDie(file)->SetInt("coins_plain", 1);
    HeldStore other(file);
    ASSERT_TRUE(other.ok);
    engine::LogCapture log;
    // Each attempt's own busy wait once added up to minutes: the test's time limit catches that; the
    // wait itself is measured in bench/SaveBench.cpp. A short wait here: the rule is the same.
    std::unique_ptr<PrefStore> store = SqlitePrefStore::OpenInFolder(folder.path, nullptr, 200);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<engine::MemoryPrefStore*>(store.get()), nullptr);
    EXPECT_TRUE(log.Contains("progress will not be kept")) << log.Text();
    EXPECT_TRUE(log.Contains("another program held the store")) << log.Text();
    other.Release();
    EXPECT_NE(OpenOrDie(file), nullptr) << "nothing was moved aside or damaged";
    EXPECT_TRUE(AsideFiles(folder.path).empty());
}

TEST(SqlitePrefStore, ASaveThatMeetsAnotherWriterFailsAtOnceKeepsEveryChangeAndTheRetryWritesThem) {
    TempFolder folder;
    fs::path file = folder.path / SqlitePrefStore::kFileName;
    auto store = OpenOrDie(file);
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An immediate transaction takes the right to write and leaves reading open, so the store
    // meets the lock when it saves.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::LogCapture log;
    store->SetInt("level", 4);
    store->DeleteKey("kept");
    EXPECT_FALSE(store->Save());
    store->SetString("word", "rumah");  // play goes on while the store is busy
    EXPECT_FALSE(store->Save());
    // The time is handed in by the caller, so the test can move it on without sleeping. This first
    // retry is due at once, and its failure is the third after the two saves.
    EXPECT_FALSE(store->RetryPendingSave(10.0));
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->FailedSaves(), 3);
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_FALSE(store->HasKey("kept"));
    // If the first and the last place of the text are the same, it cannot occur twice.
    EXPECT_EQ(log.Text().find("Cannot save"), log.Text().rfind("Cannot save")) << "told once, not per retry";

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock is gone, but the last attempt was at 10.0 and only half the interval has passed, so
    // nothing is written. A full interval after 10.0 the retry goes through.
    EXPECT_FALSE(store->RetryPendingSave(10.0 + PrefStore::kRetrySeconds / 2)) << "not before the interval";
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(store->RetryPendingSave(10.0 + PrefStore::kRetrySeconds));
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(store->FailedSaves(), 0);
    store.reset();
    auto reopened = OpenOrDie(file);
    EXPECT_EQ(reopened->GetInt("level"), 4);
    EXPECT_EQ(reopened->GetString("word"), "rumah");
    EXPECT_FALSE(reopened->HasKey("kept")) << "a deletion is a change like the others";
}

TEST(SqlitePrefStore, ARetryWithNothingFailedWaitsForTheGamesOwnSave) {
    TempFolder folder;
    auto store = OpenOrDie(folder.path / SqlitePrefStore::kFileName);
    // Having nothing to write counts as success. False therefore means that changes are still
    // pending, not necessarily that a write was tried.
    EXPECT_TRUE(store->RetryPendingSave(0)) << "nothing pending";
    store->SetInt("a", 1);
    // Retries pick up saves that failed. Writing a change the game has not yet asked to save would
    // break its own grouping of changes.
    EXPECT_FALSE(store->RetryPendingSave(100)) << "an unsaved change is not a failed save";
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(store->SaveBeforeExit());
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST(SqlitePrefStore, APathThatIsNotARegularFileIsRefusedAndNeverFollowed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& target)> make;
    };
    // The links cover a target that exists, one that opening would create, and a device. Folder
    // and pipe are no links but cannot hold a store either; opening a pipe could also block until
    // something opens its other end.
    const Case cases[] = {
        {"a link to a store",
         [](const fs::path& f, const fs::path& t) {
             OpenOrDie(t)->SetInt("x", 1);
             fs::create_symlink(t, f);
         }},
        {"a link to a file not yet there",
         [](const fs::path& f, const fs::path& t) { fs::create_symlink(t, f); }},
        {"a link to /dev/null",
         [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/null", f); }},
        {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }},
        {"a pipe", [](const fs::path& f, const fs::path&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::path file = folder.path / SqlitePrefStore::kFileName;
        fs::path target = folder.path / "elsewhere.sqlite";
        c.make(file, target);
        bool targetExisted = fs::exists(target);
        // SQLite names its journal after the database, so following the link to /dev/null could
        // leave a file beside it. Whether one was there before is noted, so that an old one is not
        // blamed on this test.
        bool nullJournal = fs::exists("/dev/null-journal");
        auto before = targetExisted ? ReadAll(target) : std::string();
        auto opened = SqlitePrefStore::Open(file);
        EXPECT_FALSE(opened.ok());
        engine::LogCapture log;
        auto store = SqlitePrefStore::OpenInFolder(folder.path);
        EXPECT_NE(dynamic_cast<engine::MemoryPrefStore*>(store.get()), nullptr);
        EXPECT_TRUE(log.Contains("not a regular file") || log.Contains("symbolic link")) << log.Text();
        EXPECT_EQ(fs::exists(target), targetExisted) << "nothing created through the link";
        EXPECT_EQ(targetExisted ? ReadAll(target) : std::string(), before);
        // These companions beside the target would show that SQLite had opened it, even if its own
        // bytes were unchanged.
        for (const char* side : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(fs::exists(target.string() + side));
        EXPECT_EQ(fs::exists("/dev/null-journal"), nullJournal);
        EXPECT_TRUE(AsideFiles(folder.path).empty()) << "refused, not moved aside";
    }
}

// --- one game per data folder ---------------------------------------------------------------------------

TEST(DataFolderLock, HeldByOneProcessAtATimeAndFreedWhenItIsKilled) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child takes the lock after the fork, so the parent holds no copy of it. The byte it
    // sends says whether it succeeded, and lock stays in scope while the child sleeps.
    pid_t holder = Spawn([&] {
        auto lock = engine::DataFolderLock::Acquire(folder.path);
        char byte = lock ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        pause();  // until killed
    });
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1) << "the first process takes the lock";
    EXPECT_TRUE(engine::DataFolderLock::HeldElsewhere(folder.path));
    auto second = engine::DataFolderLock::Acquire(folder.path);
    EXPECT_FALSE(second.ok()) << "a second process is kept out";
    kill(holder, SIGKILL);
    // Sending the signal does not wait for it. The lock is free only when the process has really
    // ended, so the check below must come after this.
    WaitFor(holder);
    close(ready[0]);
    close(ready[1]);
    EXPECT_FALSE(engine::DataFolderLock::HeldElsewhere(folder.path)) << "a kill leaves no stale lock";
    auto after = engine::DataFolderLock::Acquire(folder.path);
    EXPECT_TRUE(after.ok()) << after.error();
}

TEST(DataFolderLock, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    TempFolder folder;
    fs::path target = folder.path / "target";
    // The link points at nothing. If Acquire followed it while creating its file, the target would
    // appear.
    fs::create_symlink(target, folder.path / engine::DataFolderLock::kFileName);
    EXPECT_FALSE(engine::DataFolderLock::Acquire(folder.path).ok());
    EXPECT_FALSE(fs::exists(target));
}

// --- the data folder failing under a running game ---------------------------------------------------

namespace {

// Mounts made by a test stay in a mount namespace of the test's own process (ctest runs each test in
// a process of its own). False when this process may not have one.
bool PrivateMounts() {
    // Tried once per process and remembered. The order matters: the new namespace comes first, and
    // if it is refused the second call is skipped, so the system's own mounts are not changed.
    // Marking them private keeps later mounts from spreading back out.
    static const bool ok =
        unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ok;
}

// Takes a test's mount away before its folder is removed, however the test ends.
struct Unmount {
    fs::path folder;
    bool mounted = false;
    // An Unmount is declared after its TempFolder and so destroyed before it, which clears the
    // mount before the folder is deleted. A detached unmount works even while a file on it is
    // still open.
    ~Unmount() {
        if (mounted)
            umount2(folder.c_str(), MNT_DETACH);
    }
};

bool MountSmallDisk(const fs::path& folder, int kilobytes) {
    std::string size = "size=" + std::to_string(kilobytes) + "k";
    // The tmpfs takes up to the given size and then refuses writes as a full disk does. Without
    // the right to mount this returns false, and the caller uses a file size limit instead.
    return PrivateMounts() && mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
}

// Fills the disk under `folder` to the last byte; the filler goes when `file` is removed.
void FillDisk(const fs::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Blocks of 4096 stop when no more data fits at that size; single bytes then use up what may
    // be left.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

// Without a disk of its own the test stands in for a full one with a file size limit for this process:
// a write past it fails as a write to a full disk does.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_old);
        // By default this signal ends the process when a write passes the limit. With it ignored,
        // the write returns an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard one stays, so Lift can raise the soft limit
        // again without special rights.
        rlimit limit{bytes, _old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { Lift(); }
    void Lift() { setrlimit(RLIMIT_FSIZE, &_old); }

  private:
    rlimit _old{};
};

// Every entry of the file as another program sees it.
std::map<std::string, std::string> OnDisk(const fs::path& file) {
    auto store = OpenOrDie(file);
    std::map<std::string, std::string> entries;
    // Numbers and texts both end up as text: GetString falls back to its default for a number, and
    // that default is the number written out, so 100 becomes "100".
    if (store)
        for (const auto& entry : store->Entries())
            entries[entry.key] = store->GetString(entry.key, std::to_string(store->GetInt(entry.key)));
    return entries;
}

}  // namespace

TEST(StoreFaults, AFullDiskFailsTheSaveWholeKeepsPlayingAndWritesEverythingOnceThereIsRoom) {
    TempFolder folder;
    const bool realDisk = MountSmallDisk(folder.path, 512);
    Unmount unmount{folder.path, realDisk};
    fs::path file = folder.path / SqlitePrefStore::kFileName;
    auto store = OpenOrDie(file);
    store->SetInt("coins", 100);
    store->SetString("found", "rumah");
    ASSERT_TRUE(store->Save());

    // Used only when there is no disk of the test's own. It allows the store's file 4096 more
    // bytes, and its destructor lifts the limit if the test ends early.
    std::optional<FileSizeLimit> limit;
    if (realDisk)
        FillDisk(folder.path / "filler");
    else
        limit.emplace(fs::file_size(file) + 4096);
    engine::LogCapture log;
    store->SetInt("coins", 40);
    store->SetString("found", "rumah|" + std::string(200000, 'k'));  // far more than is left
    // Deleting a key that was not there must not upset the save or the retry.
    store->DeleteKey("stale");
    EXPECT_FALSE(store->Save()) << (realDisk ? "tmpfs" : "file size limit");
    EXPECT_FALSE(store->RetryPendingSave(1.0));
    EXPECT_EQ(store->GetInt("coins"), 40) << "play goes on from memory";
    EXPECT_TRUE(store->HasPendingChanges());
    // One failure from Save and one from the first retry.
    EXPECT_EQ(store->FailedSaves(), 2);
    EXPECT_EQ(log.Text().find("Cannot save"), log.Text().rfind("Cannot save")) << "told once";
    // Read through a second store while there is still no room, so opening and reading must not
    // depend on free space.
    EXPECT_EQ(OnDisk(file), (std::map<std::string, std::string>{{"coins", "100"}, {"found", "rumah"}}))
        << "the failed save left nothing half written";

    if (realDisk)
        fs::remove(folder.path / "filler");
    else
        limit->Lift();
    EXPECT_TRUE(store->RetryPendingSave(1.0 + PrefStore::kRetrySeconds));
    EXPECT_EQ(store->FailedSaves(), 0);
    store.reset();
    auto reopened = OpenOrDie(file);
    EXPECT_EQ(reopened->GetInt("coins"), 40);
    // "rumah|" has 6 characters, and 200000 follow.
    EXPECT_EQ(reopened->GetString("found").size(), 200006u);
}

TEST(StoreFaults, AFolderRemovedWhileTheGameRunsIsMadeAgainWithEveryEntry) {
    TempFolder folder;
    fs::path data = folder.path / "sarumpa";
    fs::create_directories(data);
    auto store = SqlitePrefStore::Open(data / SqlitePrefStore::kFileName);
    ASSERT_TRUE(store.ok()) << store.error();
    store.value()->SetInt("coins", 70);
    store.value()->SetInt("unlocked_level", 12);
    ASSERT_TRUE(store.value()->Save());

    // On Linux an open file outlives its name: writes to it could still succeed and yet be lost.
    // The save has to notice that the folder is gone.
    fs::remove_all(data);
    // Only this entry changes. The unlocked level was saved earlier, so it can return only if the
    // store writes out its whole memory and not just the pending change.
    store.value()->SetInt("coins", 60);
    EXPECT_TRUE(store.value()->Save()) << "the folder is made again";
    EXPECT_EQ(OnDisk(data / SqlitePrefStore::kFileName),
              (std::map<std::string, std::string>{{"coins", "60"}, {"unlocked_level", "12"}}))
        << "not only the change since the removal: every entry";
}

// The game's one-game rule holds across a removed folder: the lock is taken again before the store is
// made again, and when another program got the new folder's lock first, nothing is written there.
TEST(StoreFaults, AFolderMadeAgainIsLockedAgainBeforeTheStoreIsWritten) {
    TempFolder folder;
    fs::path data = folder.path / "sarumpa";
    // Acquire creates the folder too, as nothing has made it yet.
    auto first = engine::DataFolderLock::Acquire(data);
    ASSERT_TRUE(first.ok()) << first.error();
    // Held in an optional so that a new lock can take its place; emplace lets go of the old one
    // first. It is declared before the store, whose hook refers to it, and so outlives the store.
    std::optional<engine::DataFolderLock> held;
    held.emplace(std::move(first.value()));
    auto store = OpenOrDie(data / SqlitePrefStore::kFileName);
    // The store asks this before it makes its folder and file again. True lets it go on; false
    // stops the save, with the reason in error.
    store->beforeRemake = [&](std::string& error) {
        // A lock that still stands on the folder's lock file is kept, since asking for it again
        // would run into this game's own hold.
        if (held->StillInPlace())
            return true;
        auto again = engine::DataFolderLock::Acquire(data);
        if (!again) {
            error = again.error();
            return false;
        }
        held.emplace(std::move(again.value()));
        return true;
    };
    store->SetInt("coins", 70);
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(held->StillInPlace());

    fs::remove_all(data);
    EXPECT_FALSE(held->StillInPlace());
    store->SetInt("coins", 60);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(held->StillInPlace());
    // This process holds the lock itself and the answer is still yes, so the check goes by the
    // separate hold and not by the process.
    EXPECT_TRUE(engine::DataFolderLock::HeldElsewhere(data)) << "a second game or the tool sees the lock";

    // Removed again, and this time a second game makes the folder and takes its lock first.
    fs::remove_all(data);
    // Plays the second game from within the same process. The hook then finds its old lock out of
    // place, fails to get a new one, and the save stops before any file is made.
    auto second = engine::DataFolderLock::Acquire(data);
    ASSERT_TRUE(second.ok());
    store->SetInt("coins", 50);
    EXPECT_FALSE(store->Save()) << "the folder is the other game's now";
    EXPECT_FALSE(fs::exists(data / SqlitePrefStore::kFileName)) << "nothing written beside it";
    EXPECT_EQ(store->GetInt("coins"), 50) << "play goes on, the change kept";
}

TEST(StoreFaults, AFolderThatCannotBeMadeAgainKeepsTheGameInMemoryUntilItCan) {
    TempFolder folder;
    fs::path data = folder.path / "sarumpa";
    fs::create_directories(data);
    auto store = OpenOrDie(data / SqlitePrefStore::kFileName);
    store->SetInt("coins", 70);
    store->SetString("extra_words_0", "AwM=|RIA");
    ASSERT_TRUE(store->Save());

    fs::remove_all(data);
    // A plain file in the folder's place makes creating it fail, for the superuser too.
    WriteAll(data, "a file where the folder was");
    engine::LogCapture log;
    store->SetInt("coins", 55);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->RetryPendingSave(5.0));
    EXPECT_EQ(store->GetInt("coins"), 55);
    EXPECT_EQ(store->GetString("extra_words_0"), "AwM=|RIA");
    EXPECT_EQ(log.Text().find("Cannot save"), log.Text().rfind("Cannot save"));

    fs::remove(data);
    EXPECT_TRUE(store->RetryPendingSave(5.0 + PrefStore::kRetrySeconds));
    // The text was saved before the folder vanished and not touched since, yet it must be written
    // again along with the coins.
    EXPECT_EQ(OnDisk(data / SqlitePrefStore::kFileName),
              (std::map<std::string, std::string>{{"coins", "55"}, {"extra_words_0", "AwM=|RIA"}}));
}

TEST(StoreFaults, AReadOnlyFolderAtStartIsPlayedFromWithoutWritingAnything) {
    TempFolder folder;
    fs::path file = folder.path / SqlitePrefStore::kFileName;
    OpenOrDie(file)->SetInt("coins", 1);
    {
        auto saved = OpenOrDie(file);
        saved->SetInt("coins", 90);
        ASSERT_TRUE(saved->Save());
    }
    // The exact bytes are kept for the end, where even a harmless rewrite of the file would show.
    const std::string before = ReadAll(file);
    // The superuser writes past permissions; a read-only mount holds for everyone.
    const bool mounted =
        PrivateMounts() && mount(folder.path.c_str(), folder.path.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
        mount(nullptr, folder.path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    // The folder is first mounted on itself and made read-only by a second call, because Linux
    // ignores the read-only flag on the call that creates a bind mount.
    Unmount unmount{folder.path, mounted};
    if (!mounted)
        fs::permissions(folder.path, fs::perms::owner_read | fs::perms::owner_exec);
    // Without the mount there are only permissions, and those do not hold back the superuser, so
    // nothing could be tested.
    if (!mounted && geteuid() == 0)
        GTEST_SKIP() << "no read-only folder to be had here";

    engine::LogCapture log;
    SqlitePrefStore::OpenReport report;
    auto store = SqlitePrefStore::OpenInFolder(folder.path, &report);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 90) << "the stored progress, not a fresh game";
    EXPECT_TRUE(report.readOnly) << "the player hears that this run's progress is not kept";
    store->SetInt("coins", 5);
    store->Save();
    EXPECT_EQ(store->GetInt("coins"), 5) << "play goes on";
    EXPECT_TRUE(log.Contains("progress will not be kept")) << log.Text();
    // The store is closed before the folder is made writable: a plain umount fails while a file on
    // the mount is open.
    store.reset();
    if (mounted)
        umount(folder.path.c_str());
    else
        fs::permissions(folder.path, fs::perms::owner_all);
    // The mount is already gone, so the guard must not take away another one at this path.
    unmount.mounted = false;
    EXPECT_EQ(ReadAll(file), before) << "the saved store is not touched";
    EXPECT_TRUE(AsideFiles(folder.path).empty()) << "nor moved aside as if it were corrupt";
    EXPECT_EQ(OpenOrDie(file)->GetInt("coins"), 90);
}
