// Memory over a long run: the game's peak resident size after 1,000 frames and after 100,000 frames of
// the level screen (headless, a small canvas so that the frames are quick), and the growth between the
// two. A run of any length should hold what a short one holds: growth well under 1 MB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs the game for `frames` frames and returns its peak resident size in kilobytes, -1 on failure.
long PeakKilobytes(int frames, const fs::path& folder) {
    const std::string png = (folder / "shot.png").string();
    std::vector<std::string> args = {SARUMPA_GAME, "--screenshot", png,
                                     "--size",     "54x96",        "--scene",
                                     "2",          "--frames",     std::to_string(frames)};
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
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void BM_FrameLoopMemory(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "sarumpa-memorybench-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    long shortRun = 0, longRun = 0;
    for (auto _ : state) {
        shortRun = PeakKilobytes(1000, folder);
        longRun = PeakKilobytes(100000, folder);
    }
    fs::remove_all(folder);
    if (shortRun < 0 || longRun < 0) {
        state.SkipWithError("the game failed to run");
        return;
    }
    state.counters["peak_kb_1k_frames"] = static_cast<double>(shortRun);
    state.counters["peak_kb_100k_frames"] = static_cast<double>(longRun);
    state.counters["growth_kb"] = static_cast<double>(longRun - shortRun);
}

}  // namespace

BENCHMARK(BM_FrameLoopMemory)->Iterations(1)->Unit(benchmark::kSecond);
