#include "platform/store/BackgroundPrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"

namespace fs = std::filesystem;
using engine::BackgroundPrefStore;
using engine::SqlitePrefStore;
using namespace std::chrono_literals;

namespace {

// A store underneath whose saves wait at a gate the test opens, as a disk that stalls; it keeps the
// value of "n" that each save wrote.
class GatedStore : public engine::MemoryPrefStore {
  public:
    bool Save() override {
        std::unique_lock<std::mutex> lock(_mutex);
        ++_waiting;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _open; });
        --_waiting;
        _written.push_back(GetInt("n"));
        return true;
    }
    void Close() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = false;
    }
    void Open() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    void AwaitASaveAtTheGate() {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait(lock, [&] { return _waiting > 0; });
    }
    std::vector<int> Written() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _written;
    }

  private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = true;
    int _waiting = 0;
    std::vector<int> _written;
};

struct Gated {
    explicit Gated(BackgroundPrefStore::Clock::duration window = BackgroundPrefStore::kWindow) {
        auto owned = std::make_unique<GatedStore>();
        inner = owned.get();
        store = std::make_unique<BackgroundPrefStore>(std::move(owned), window);
    }
    GatedStore* inner;
    std::unique_ptr<BackgroundPrefStore> store;
};

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "sarumpa-background-XXXXXX").string();
        path = mkdtemp(pattern.data());
        file = path / SqlitePrefStore::kFileName;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path, file;
};

std::unique_ptr<BackgroundPrefStore> OnFile(
    const fs::path& file, BackgroundPrefStore::Clock::duration window = BackgroundPrefStore::kWindow) {
    auto opened = SqlitePrefStore::Open(file);
    EXPECT_TRUE(opened.ok()) << opened.error();
    if (!opened)
        return nullptr;
    return std::make_unique<BackgroundPrefStore>(std::move(opened.value()), window);
}

// What a start after a kill would find: the file opened on its own.
std::unique_ptr<SqlitePrefStore> Reopened(const fs::path& file) {
    auto opened = SqlitePrefStore::Open(file);
    EXPECT_TRUE(opened.ok()) << opened.error();
    return opened ? std::move(opened.value()) : nullptr;
}

}  // namespace

TEST(BackgroundPrefStore, ASaveReturnsWhileTheDiskIsBusyAndReadsSeeTheChangeAtOnce) {
    Gated gated;
    gated.inner->Close();
    gated.store->SetInt("n", 1);
    EXPECT_TRUE(gated.store->Save());
    EXPECT_EQ(gated.store->GetInt("n"), 1);
    EXPECT_TRUE(gated.store->HasPendingChanges());
    EXPECT_TRUE(gated.inner->Written().empty());

    gated.inner->Open();
    EXPECT_TRUE(gated.store->SaveNow());
    EXPECT_EQ(gated.inner->Written(), std::vector<int>{1});
    EXPECT_FALSE(gated.store->HasPendingChanges());
}

TEST(BackgroundPrefStore, HandOversAreWrittenInOrderAndThoseMadeDuringAWriteGoAsOne) {
    Gated gated;
    gated.store->SetString("gone", "x");
    gated.store->SetInt("n", 1);
    gated.inner->Close();
    gated.store->Save();
    gated.inner->AwaitASaveAtTheGate();
    // Made while the first is being written: none of these waits, and they reach the disk together.
    for (int n = 2; n <= 4; ++n) {
        gated.store->SetInt("n", n);
        if (n == 3)
            gated.store->DeleteKey("gone");
        gated.store->Save();
    }
    gated.store->SetString("kept", "y");
    gated.store->Save();
    gated.inner->Open();
    EXPECT_TRUE(gated.store->SaveNow());

    EXPECT_EQ(gated.inner->Written(), (std::vector<int>{1, 4}));
    EXPECT_FALSE(gated.inner->HasKey("gone"));
    EXPECT_EQ(gated.inner->GetString("kept"), "y");
}

TEST(BackgroundPrefStore, ASaveWaitsOnlyWhenTheWriterIsMoreThanTheWindowBehind) {
    Gated gated(30ms);
    gated.inner->Close();
    gated.store->SetInt("n", 1);
    gated.store->Save();
    gated.inner->AwaitASaveAtTheGate();
    std::this_thread::sleep_for(40ms);
    // Past the window: this save holds play until the first one is written.
    auto second = std::async(std::launch::async, [&] {
        gated.store->SetInt("n", 2);
        gated.store->Save();
        return !gated.inner->Written().empty();
    });
    std::this_thread::sleep_for(50ms);
    gated.inner->Open();
    EXPECT_TRUE(second.get()) << "the save returned before the one a window old was written";
    EXPECT_TRUE(gated.store->SaveNow());
    EXPECT_EQ(gated.inner->Written(), (std::vector<int>{1, 2}));
}

TEST(BackgroundPrefStore, AFailingSaveIsReportedAndItsChangesGoWithTheNextOne) {
    TempFolder folder;
    auto store = OnFile(folder.file);
    ASSERT_NE(store, nullptr);
    // Another program holds the write lock: the save fails at once, as it did on the frame.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::LogCapture log;

    store->SetInt("coins", 5);
    EXPECT_FALSE(store->SaveNow());
    EXPECT_EQ(store->FailedSaves(), 1);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_FALSE(store->Save()) << "a save says the store is failing";
    EXPECT_FALSE(Reopened(folder.file)->HasKey("coins"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->RetryPendingSave(10.0);  // as the game does every frame
    EXPECT_TRUE(store->SaveNow());
    EXPECT_EQ(store->FailedSaves(), 0);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(Reopened(folder.file)->GetInt("coins"), 5);
    EXPECT_TRUE(log.Contains("Cannot save preferences"));
}

TEST(BackgroundPrefStore, WhatWasHandedOverIsWrittenBeforeTheStoreGoesAndWhatWasNotIsNot) {
    TempFolder folder;
    auto store = OnFile(folder.file);
    ASSERT_NE(store, nullptr);
    store->SetInt("saved", 1);
    store->Save();
    store->SetInt("never_saved", 2);
    store.reset();  // the game quitting: the store goes with the process
    auto after = Reopened(folder.file);
    EXPECT_EQ(after->GetInt("saved"), 1);
    EXPECT_FALSE(after->HasKey("never_saved"));

    // A quit or a pause waits for the write while the store lives on.
    store = OnFile(folder.file);
    store->SetInt("at_pause", 3);
    EXPECT_TRUE(store->SaveBeforeExit());
    EXPECT_EQ(Reopened(folder.file)->GetInt("at_pause"), 3);
}

TEST(BackgroundPrefStore, AKilledGameLosesAtMostTheWindowOfPlayBeforeItsLastSave) {
    constexpr auto kWindow = 100ms;
    // Steady clock, nanoseconds: one clock for both processes. A save is handed over between the two.
    struct Handed {
        int n;
        std::int64_t before, after;
    };
    auto now = [] { return BackgroundPrefStore::Clock::now().time_since_epoch().count(); };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder folder;
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        pid_t child = fork();
        if (child == 0) {
            close(reports[0]);
            auto store = OnFile(folder.file, kWindow);
            if (!store)
                _exit(3);
            for (int n = 1;; ++n) {
                store->SetInt("n", n);
                store->SetString("text", std::string(size_t(100 + n % 900), char('a' + n % 26)));
                Handed handed{n, now(), 0};
                store->Save();
                handed.after = now();
                (void)!write(reports[1], &handed, sizeof handed);
                usleep(1000);  // about a frame's worth of play between saves
            }
        }
        close(reports[1]);
        // The kill comes at a time of play, not of the store's opening (slow on a busy machine).
        std::vector<Handed> handed(1);
        const bool opened = read(reports[0], &handed[0], sizeof(Handed)) == sizeof(Handed);
        if (opened)
            usleep(useconds_t(100000 + round * 60000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_TRUE(opened);
        Handed one{};
        while (read(reports[0], &one, sizeof one) == sizeof one)
            handed.push_back(one);
        close(reports[0]);

        // Every save handed over a window before the last one that returned is on disk: surely so for
        // one whose Save() had returned a window before the last Save() began.
        const std::int64_t last = handed.back().before;
        int mustHave = 0;
        for (const Handed& h : handed)
            if (last - h.after > std::chrono::nanoseconds(kWindow).count())
                mustHave = h.n;
        auto after = Reopened(folder.file);
        ASSERT_NE(after, nullptr);
        const int n = after->GetInt("n");
        EXPECT_GE(n, mustHave);
        EXPECT_LE(n, handed.back().n + 1);
        if (n > 0) {
            EXPECT_EQ(after->GetString("text"), std::string(size_t(100 + n % 900), char('a' + n % 26)))
                << "a save is whole or absent";
        }
        EXPECT_TRUE(after->KeptAside().empty());
    }
}
