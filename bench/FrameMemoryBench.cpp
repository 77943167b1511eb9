// Memory over a long run: the game's resident size at the end of 1,000 frames and of 100,000 frames of
// the level screen (headless, a small canvas so that the frames are quick), and the growth between the
// two. A run of any length should hold what a short one holds: growth well under 1 MB. (The peak size
// would not show it: the start-up's passing peak is higher than a few megabytes of later growth.)
// SARUMPA_BENCH_GAME names another build of the game to measure (an older one, say).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string Game() {
    const char* other = std::getenv("SARUMPA_BENCH_GAME");
    return other && *other ? other : SARUMPA_GAME;
}

// The resident size of a running process in kilobytes, 0 once it is gone.
long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// Runs the game for `frames` frames and returns its resident size in kilobytes as last seen before it
// ended (looked at every 20 ms), -1 on failure.
long EndKilobytes(int frames, const fs::path& folder) {
    const std::string png = (folder / "shot.png").string();
    std::vector<std::string> args = {
        Game(), "--screenshot", png, "--size", "54x96", "--scene", "2", "--frames", std::to_string(frames)};
    std::vector<std::string> environment = {"SARUMPA_DATA_DIR=" + folder.string(),
                                            "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    long last = 0;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (long now = ResidentKilobytes(pid); now > 0)
            last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || last == 0)
        return -1;
    return last;
}

void BM_FrameLoopMemory(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "sarumpa-memorybench-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    long shortRun = 0, longRun = 0;
    for (auto _ : state) {
        shortRun = EndKilobytes(1000, folder);
        longRun = EndKilobytes(100000, folder);
    }
    fs::remove_all(folder);
    if (shortRun < 0 || longRun < 0) {
        state.SkipWithError("the game failed to run");
        return;
    }
    state.counters["rss_kb_1k_frames"] = static_cast<double>(shortRun);
    state.counters["rss_kb_100k_frames"] = static_cast<double>(longRun);
    state.counters["growth_kb"] = static_cast<double>(longRun - shortRun);
}

}  // namespace

BENCHMARK(BM_FrameLoopMemory)->Iterations(1)->Unit(benchmark::kSecond);
