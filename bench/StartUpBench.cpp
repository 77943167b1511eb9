// Start-up and quit as a player meets them, against empty SDL2 programs on the same machine in the
// same run: the time from starting the process to its first frame on screen, and to the process's end.
// Every run of the game starts on a fresh data folder, as a first start does. The window runs need a
// display (DISPLAY); the screenshot runs need none. SARUMPA_BENCH_GAME names another build of the game
// to measure (an older one, say) instead of this one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
    double firstFrame = -1;  // ms to the "frame 1" line; -1 when none came
    double process = 0;      // ms to the end of the process
    int status = -1;
};

// Starts `args` with `env` added, waits for "frame 1" on its output, ends it with SIGTERM when
// `stopAfterFirstFrame` (the game quits on it as on a closed window), and waits for its end.
Run Measure(const std::vector<std::string>& args, const std::vector<std::string>& env,
            bool stopAfterFirstFrame) {
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int out[2];
    Run run;
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string seen;
    char buffer[256];
    ssize_t n = 0;
    while (run.firstFrame < 0 && (n = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find("frame 1\n") != std::string::npos)
            run.firstFrame = MillisecondsSince(start);
    }
    if (stopAfterFirstFrame && run.firstFrame >= 0)
        kill(pid, SIGTERM);
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    close(out[0]);
    waitpid(pid, &run.status, 0);
    run.process = MillisecondsSince(start);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct DataDir {
    DataDir() {
        std::string pattern = (fs::temp_directory_path() / "sarumpa-startbench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~DataDir() { fs::remove_all(path); }
    fs::path path;
};

void Report(benchmark::State& state, const std::vector<double>& first, const std::vector<double>& whole) {
    state.counters["first_frame_ms"] = Median(first);
    state.counters["process_ms"] = Median(whole);
}

// `command` gives each run's arguments and environment for a data folder of its own.
using Command =
    std::function<void(const fs::path& data, std::vector<std::string>& args, std::vector<std::string>& env)>;

void Repeat(benchmark::State& state, const Command& command, bool stop) {
    std::vector<double> first, whole;
    for (auto _ : state) {
        DataDir data;
        std::vector<std::string> args, env;
        command(data.path, args, env);
        Run run = Measure(args, env, stop);
        if (run.firstFrame < 0 || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("the program showed no frame or failed");
            return;
        }
        state.SetIterationTime(run.process / 1000);
        first.push_back(run.firstFrame);
        whole.push_back(run.process);
    }
    Report(state, first, whole);
}

std::string Game() {
    const char* other = std::getenv("SARUMPA_BENCH_GAME");
    return other && *other ? other : SARUMPA_GAME;
}

bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY"))
        return true;
    state.SkipWithError("needs a display (DISPLAY)");
    return false;
}

void BM_EmptySdlWindow(benchmark::State& state) {
    if (!HasDisplay(state))
        return;
    Repeat(
        state, [](const fs::path&, auto& args, auto&) { args = {SARUMPA_YARDSTICK}; }, false);
}

// The yardstick for the screenshot process: one frame drawn without a display, written as a PNG.
void BM_EmptySdlOffscreen(benchmark::State& state) {
    Repeat(
        state,
        [](const fs::path& data, auto& args, auto&) {
            args = {SARUMPA_YARDSTICK_OFFSCREEN, (data / "shot.png").string()};
        },
        false);
}

// The game's window until its first frame, then closed: sound on, as a player starts it.
void BM_GameWindow(benchmark::State& state) {
    if (!HasDisplay(state))
        return;
    Repeat(
        state,
        [](const fs::path& data, auto& args, auto& env) {
            args = {Game(), "--trace-frames"};
            env = {"SARUMPA_DATA_DIR=" + data.string()};
        },
        true);
}

void BM_GameScreenshot(benchmark::State& state) {
    Repeat(
        state,
        [](const fs::path& data, auto& args, auto& env) {
            args = {Game(), "--screenshot", (data / "shot.png").string(), "--frames", "1", "--trace-frames"};
            env = {"SARUMPA_DATA_DIR=" + data.string()};
        },
        false);
}

}  // namespace

BENCHMARK(BM_EmptySdlWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptySdlOffscreen)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameScreenshot)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
