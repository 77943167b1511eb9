// The game as the process it is: one per data folder, and ended by SIGINT or SIGTERM in any mode.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/GameMaster.h"
#include "app/SaveSchema.h"
#include "desktop/WindowPlace.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

class GameProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sarumpa-game-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override {
        for (pid_t pid : started) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Starts the game on the test's data folder, its error stream into `log`.
    pid_t Start(const std::vector<std::string>& args, const fs::path& log, const fs::path& data = {}) {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("SARUMPA_DATA_DIR", (data.empty() ? dir : data).c_str(), 1);
            umask(childUmask);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The windowed path loads the GL driver, which leaks at exit and is unloaded by then, so its
            // leaks cannot be suppressed by name; the game's own leaks are checked in process.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            FILE* err = std::freopen(log.c_str(), "w", stderr);
            (void)err;
            if (!outFile.empty()) {
                FILE* out = std::freopen(outFile.c_str(), "w", stdout);
                (void)out;
            }
            std::vector<char*> argv{const_cast<char*>(SARUMPA_GAME)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(SARUMPA_GAME, argv.data());
            _exit(127);
        }
        started.push_back(pid);
        return pid;
    }
    // The exit status once the process ends; it is killed (and the test fails) if it does not end
    // within `limit`, as a process that ignores the request would not.
    int WaitEnd(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the game did not end";
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::erase(started, pid);
        return status;
    }
    // The game has started when it holds its data folder (after its signal handlers are in place).
    bool WaitUntilRunning(pid_t pid) {
        for (int i = 0; i < 3000; ++i) {
            if (engine::DataFolderLock::HeldElsewhere(dir))
                return true;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(started, pid);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    static std::string Text(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    fs::path outFile;  // the child's standard output, when set
    std::vector<pid_t> started;
    mode_t childUmask = 022;
};

TEST_F(GameProcess, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    pid_t first =
        Start({"--screenshot", (dir / "first.png").string(), "--frames", "100000"}, dir / "first.log");
    ASSERT_TRUE(WaitUntilRunning(first)) << Text(dir / "first.log");
    pid_t second = Start({"--screenshot", (dir / "second.png").string()}, dir / "second.log");
    int status = WaitEnd(second);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_NE(Text(dir / "second.log").find(GameMaster::kAlreadyRunningMessage), std::string::npos)
        << Text(dir / "second.log");
    EXPECT_FALSE(fs::exists(dir / "second.png"));
    kill(first, SIGTERM);
    WaitEnd(first);
    pid_t third = Start({"--screenshot", (dir / "third.png").string()}, dir / "third.log");
    status = WaitEnd(third);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Text(dir / "third.log");
    EXPECT_TRUE(fs::exists(dir / "third.png")) << "the folder is free once the first game is gone";
}

// A save goes out while the game runs and comes in only once it has closed: exit 3 and nothing changed
// until then.
TEST_F(GameProcess, ASaveIsExportedWhileTheGameRunsAndImportedOnlyOnceItIsClosed) {
    // The start's first save comes with the first frame: until then there is nothing to export.
    outFile = dir / "game.txt";
    pid_t game = Start({"--screenshot", (dir / "game.png").string(), "--frames", "100000", "--trace-frames"},
                       dir / "game.log");
    ASSERT_TRUE(WaitUntilRunning(game)) << Text(dir / "game.log");
    for (int i = 0; i < 3000 && Text(outFile).find("frame 1\n") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const fs::path save = dir.parent_path() / (dir.filename().string() + ".sarumpa-save");
    int status = WaitEnd(Start({"--export-save", save.string()}, dir / "export.log"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Text(dir / "export.log");
    status = WaitEnd(Start({"--import-save", save.string()}, dir / "import.log"));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_NE(Text(dir / "import.log").find("sedang berjalan"), std::string::npos)
        << Text(dir / "import.log");
    kill(game, SIGTERM);
    WaitEnd(game);
    status = WaitEnd(Start({"--import-save", save.string()}, dir / "import.log"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Text(dir / "import.log");
    std::error_code ec;
    fs::remove(save, ec);
}

// What the game stores while it is played (consent, the daily reward, two levels, bonus words, coins)
// is what the import knows: a save from a real game is never refused on the other computer.
TEST_F(GameProcess, EveryEntryAPlayedGameStoresIsOneTheImportTakes) {
    const std::string session = std::string(SARUMPA_TEST_SOURCE_DIR) + "/tests/soak/two-levels-session.txt";
    // A small picture keeps the replay short; it is not looked at.
    int status = WaitEnd(Start({"--replay", session, "--headless", "--size", "54x96"}, dir / "replay.log"));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Text(dir / "replay.log");
    auto store = engine::SqlitePrefStore::Open(dir / engine::SqlitePrefStore::kFileName, true);
    ASSERT_TRUE(store.ok());
    std::vector<engine::PrefEntry> entries = store.value()->Entries();
    EXPECT_GT(entries.size(), 20u);
    ASSERT_TRUE(GameMaster::LoadConfiguration().ok());
    std::vector<std::string> problems = SaveSchema::Problems(entries);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The soak's session says what the player aims at (a button by name, letters by their letter), so it
// plays its two levels however the screens are laid out: here the tall canvas it was written for and a
// wide one, where the board and the wheel stand side by side.
TEST_F(GameProcess, TheSoakSessionPlaysItsTwoLevelsWhereverTheScreensPutTheirButtons) {
    const std::string session = Text(fs::path(SARUMPA_TEST_SOURCE_DIR) / "tests/soak/two-levels-session.txt");
    const std::string tall = "canvas 1080 1920\n";
    ASSERT_NE(session.find(tall), std::string::npos);
    for (const char* canvas : {"canvas 1080 1920\n", "canvas 2400 1350\n"}) {
        SCOPED_TRACE(canvas);
        const fs::path folder = dir / (std::string("play-") + canvas[7]);
        fs::create_directories(folder);
        std::string text = session;
        text.replace(text.find(tall), tall.size(), canvas);
        const fs::path file = folder / "session.txt";
        std::ofstream(file) << text;
        int status = WaitEnd(Start({"--replay", file.string(), "--headless", "--size", "54x96"},
                                   folder / "replay.log", folder));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Text(folder / "replay.log");
        auto store = engine::SqlitePrefStore::Open(folder / engine::SqlitePrefStore::kFileName, true);
        ASSERT_TRUE(store.ok());
        EXPECT_EQ(store.value()->GetInt("current_level", -1), 2) << "both levels won";
        EXPECT_EQ(Text(folder / "replay.log").find("nothing to aim at"), std::string::npos);
    }
}

TEST_F(GameProcess, SigintAndSigtermEndScreenshotsAndFrameBenchesWithASave) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int signal;
    };
    const std::string shot = (dir / "shot.png").string();
    const Case cases[] = {
        {"screenshot, SIGTERM", {"--screenshot", shot, "--frames", "100000"}, SIGTERM},
        {"screenshot, SIGINT", {"--screenshot", shot, "--frames", "100000"}, SIGINT},
        {"offscreen bench, SIGTERM", {"--screenshot", shot, "--bench-frames", "1000000"}, SIGTERM},
        {"bench, SIGINT", {"--bench-frames", "1000000", "--size", "270x480"}, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path log = dir / "game.log";
        pid_t game = Start(c.args, log);
        ASSERT_TRUE(WaitUntilRunning(game)) << Text(log);
        kill(game, c.signal);
        int status = WaitEnd(game);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game: " << Text(log);
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << Text(log);
        EXPECT_FALSE(fs::exists(shot)) << "no picture of a frame that was not reached";
        EXPECT_TRUE(fs::exists(dir / engine::SqlitePrefStore::kFileName));
    }
}

// The store holds the install identifier, consent and age: nobody else on the machine reads it,
// whatever the creation mask of the one who starts the game.
TEST_F(GameProcess, TheDataFolderAndEveryFileInItArePrivateToThePlayer) {
    childUmask = 0;
    const fs::path data = dir / "share" / "sarumpa";
    pid_t game = Start({"--screenshot", (dir / "shot.png").string()}, dir / "game.log", data);
    int status = WaitEnd(game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Text(dir / "game.log");
    auto mode = [](const fs::path& path) {
        struct stat info {};
        lstat(path.c_str(), &info);
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(data), 0700u);
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(mode(entry.path()), 0600u) << entry.path().filename();
        ++files;
    }
    EXPECT_GE(files, 2u) << "the store and the lock at least";
}

}  // namespace

namespace {

TEST_F(GameProcess, ASecondStartOpensTheWindowAsTheFirstLeftIt) {
    outFile = dir / "bench.txt";
    auto run = [&](std::vector<std::string> args) {
        pid_t game = Start(args, dir / "game.log");
        int status = WaitEnd(game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Text(dir / "game.log");
        return Text(outFile);
    };
    EXPECT_NE(run({"--bench-frames", "2", "--size", "600x900"}).find("at 600x900 pixels"), std::string::npos);
    EXPECT_NE(run({"--bench-frames", "2"}).find("at 600x900 pixels"), std::string::npos)
        << "the stored size, not the default";
    {
        auto store = engine::SqlitePrefStore::Open(dir / engine::SqlitePrefStore::kFileName);
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ(store.value()->GetInt(desktop::WindowPlace::kWidthKey), 600);
        EXPECT_EQ(store.value()->GetInt(desktop::WindowPlace::kFullscreenKey), 0);
    }
    // Asked for a size below the smallest window, the window keeps the smallest.
    EXPECT_NE(run({"--bench-frames", "2", "--size", "200x300"}).find("at 360x640 pixels"), std::string::npos)
        << Text(outFile);
}

}  // namespace
