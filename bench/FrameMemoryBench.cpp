// Memory over a long run: the game's resident size on the level screen (headless, a small canvas so
// that the frames are quick) once start-up has settled (2 s in), and the most it holds after that over
// 100,000 frames. A run of any length should hold what a short one holds: growth well under 1 MB.
// (The process's peak would not show it: start-up passes a higher peak than a few megabytes of later
// growth, and a look at the very end comes after the frame loop has freed what it held.)
// SARUMPA_BENCH_GAME names another build of the game to measure (an older one, say).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

struct Resident {
    long settled = 0;  // kilobytes at the first look 2 s in
    long most = 0;     // the most at any look after that
};

// Runs the game for `frames` frames, looking at its resident size every 20 ms; nothing on failure.
std::optional<Resident> Watch(int frames, const fs::path& folder) {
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
        return std::nullopt;
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    Resident seen;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        long now = ResidentKilobytes(pid);
        if (now > 0 && std::chrono::steady_clock::now() >= settle) {
            if (seen.settled == 0)
                seen.settled = now;
            seen.most = std::max(seen.most, now);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || seen.settled == 0)
        return std::nullopt;
    return seen;
}

void BM_FrameLoopMemory(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "sarumpa-memorybench-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    std::optional<Resident> seen;
    for (auto _ : state)
        seen = Watch(100000, folder);
    fs::remove_all(folder);
    if (!seen) {
        state.SkipWithError("the game failed to run");
        return;
    }
    state.counters["rss_kb_settled"] = static_cast<double>(seen->settled);
    state.counters["rss_kb_most_after"] = static_cast<double>(seen->most);
    state.counters["growth_kb"] = static_cast<double>(seen->most - seen->settled);
}

}  // namespace

BENCHMARK(BM_FrameLoopMemory)->Iterations(1)->Unit(benchmark::kSecond);
