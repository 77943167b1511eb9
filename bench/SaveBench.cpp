// The store against another program: a save's own time with the store free, and with its write lock
// held by another connection or another process (the save then fails at once and keeps its changes
// for the retry). Start-up and quit against a store held by another process show their bounds. And
// the frame that finds a word on the level screen, its save written on the frame and by the store's
// writer, in one run.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "LevelEngine.h"
#include "Timing.h"
#include "board/LineWord.h"
#include "platform/Log.h"
#include "platform/store/BackgroundPrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "wordwheel/LevelScene.h"
#include "wordwheel/WordRegion.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "sarumpa-savebench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        file = path / engine::SqlitePrefStore::kFileName;
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path, file;
};

// A store with a few entries in it, closed again.
bool MakeStore(const fs::path& file) {
    auto store = engine::SqlitePrefStore::Open(file);
    if (!store)
        return false;
    for (int i = 0; i < 40; ++i)
        store.value()->SetInt("entry_" + std::to_string(i), i);
    return store.value()->Save();
}

// Another program on the store until it goes out of scope: its own process, holding the write lock
// (or, with `exclusive`, every lock, reads included). Forked before this process opens the store, so
// the child carries no connection of ours.
class OtherProcess {
  public:
    OtherProcess(const fs::path& file, bool exclusive) {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            sqlite3* db = nullptr;
            const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                          "CREATE TABLE IF NOT EXISTS other (x); INSERT INTO other VALUES (1)"
                                        : "BEGIN IMMEDIATE";
            char byte = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            (void)!write(ready[1], &byte, 1);
            pause();
            _exit(0);
        }
        char byte = 0;
        ok = _pid > 0 && read(ready[0], &byte, 1) == 1 && byte == 1;
        close(ready[0]);
        close(ready[1]);
    }
    ~OtherProcess() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    bool ok = false;

  private:
    pid_t _pid = -1;
};

enum Holder { kFree, kOtherConnection, kOtherProcess };

void SaveOneChange(benchmark::State& state) {
    const auto holder = Holder(state.range(0));
    Folder folder;
    if (!MakeStore(folder.file)) {
        state.SkipWithError("cannot make the store");
        return;
    }
    std::unique_ptr<OtherProcess> process;
    if (holder == kOtherProcess) {
        process = std::make_unique<OtherProcess>(folder.file, /*exclusive=*/false);
        if (!process->ok) {
            state.SkipWithError("the other process could not take the write lock");
            return;
        }
    }
    auto store = engine::SqlitePrefStore::Open(folder.file);
    if (!store) {
        state.SkipWithError(store.error().c_str());
        return;
    }
    sqlite3* other = nullptr;
    if (holder == kOtherConnection) {
        sqlite3_open(folder.file.c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    engine::LogCapture quiet;  // the failing save's log line, once
    int i = 0;
    int failed = 0;
    for (auto _ : state) {
        store.value()->SetInt("extra_progress", ++i);
        failed += store.value()->Save() ? 0 : 1;
    }
    state.counters["failed"] = failed;
    state.counters["pending"] = store.value()->HasPendingChanges();
    const char* labels[] = {"store free", "write lock held by another connection",
                            "write lock held by another process"};
    state.SetLabel(labels[holder]);
    if (other) {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
}
BENCHMARK(SaveOneChange)
    ->Arg(kFree)
    ->Arg(kOtherConnection)
    ->Arg(kOtherProcess)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// Start-up on a store another process holds exclusively: the open gives up after its wait and the game
// runs from memory.
void OpenAStoreHeldByAnotherProcess(benchmark::State& state) {
    Folder folder;
    if (!MakeStore(folder.file)) {
        state.SkipWithError("cannot make the store");
        return;
    }
    OtherProcess process(folder.file, /*exclusive=*/true);
    if (!process.ok) {
        state.SkipWithError("the other process could not lock the store");
        return;
    }
    engine::LogCapture quiet;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SqlitePrefStore::OpenInFolder(folder.path));
    state.SetLabel("held exclusively elsewhere");
}
BENCHMARK(OpenAStoreHeldByAnotherProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

// The last save at quit while another process keeps the write lock: bounded, the change stays unsaved.
void SaveBeforeExitWhileHeld(benchmark::State& state) {
    Folder folder;
    if (!MakeStore(folder.file)) {
        state.SkipWithError("cannot make the store");
        return;
    }
    OtherProcess process(folder.file, /*exclusive=*/false);
    auto store = engine::SqlitePrefStore::Open(folder.file);
    if (!process.ok || !store) {
        state.SkipWithError("set-up failed");
        return;
    }
    engine::LogCapture quiet;
    for (auto _ : state) {
        store.value()->SetInt("coins", 5);
        benchmark::DoNotOptimize(store.value()->SaveBeforeExit());
    }
    state.SetLabel("write lock held by another process");
}
BENCHMARK(SaveBeforeExitWhileHeld)->Unit(benchmark::kMillisecond)->Iterations(1);

// The frame in which a swiped word is found (its check, the level's progress saved, the frame run
// and drawn), with the game's store on a file in a fresh folder: range(0) 0 saves on the frame, as
// before; 1 hands the save to the store's writer, as the game does now. The level is opened again
// (untimed) once its words are all found.
void BM_FrameThatFindsAWord(benchmark::State& state) {
    const bool background = state.range(0) == 1;
    auto e = NewLevelEngine();
    Folder folder;
    auto opened = engine::SqlitePrefStore::Open(folder.file);
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    std::unique_ptr<engine::PrefStore> store = std::move(opened.value());
    if (background)
        store = std::make_unique<engine::BackgroundPrefStore>(std::move(store));
    engine::PrefStore::Install(std::move(store));
    Prefs::ResetCache();
    engine::DrawList list;
    auto openLevel = [&] {
        engine::PrefStore::Main().DeleteKey("level_progress");
        // The level being played is the last unlocked one, whose progress is saved with every word;
        // not the first level, whose how-to would hold the swipe back.
        Prefs::SetUnlockedLevel(1);
        Prefs::SetCurrentLevel(1);
        e->scenes.LoadScene(LevelScene::kSceneIndex);
        for (int i = 0; i < 3; ++i)
            e->RunFrame(1.0 / 60);
        engine::PrefStore::Main().SaveNow();
    };
    auto nextWord = [] {
        for (LineWord* line : WordRegion::instance->lines)
            if (!line->IsShown())
                return line->answer;
        return std::string();
    };
    openLevel();
    std::vector<double> ms;
    for (auto _ : state) {
        std::string word = nextWord();
        if (word.empty()) {
            state.PauseTiming();
            openLevel();
            word = nextWord();
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        WordRegion::instance->CheckAnswer(word);
        e->RunFrame(1.0 / 60);
        e->BuildDrawList(list);
        ms.push_back(MsSince(start));
        benchmark::DoNotOptimize(list.commands.data());
    }
    engine::PrefStore::Main().SaveNow();
    state.SetLabel(background ? "saved by the store's writer" : "saved on the frame");
    ReportMedianAndWorst(state, ms, "ms");
    engine::PrefStore::Install(nullptr);
}
BENCHMARK(BM_FrameThatFindsAWord)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
