// Start-up and quit as a player meets them, against empty SDL2 programs on the same machine in the
// same run: the time from starting the process to its first frame on screen, and to the process's end;
// and the time a quit takes while the services wait on servers that never answer.
// Every run of the game starts on a fresh data folder, as a first start does. The window runs need a
// display (DISPLAY); the screenshot runs need none. SARUMPA_BENCH_GAME names another build of the game
// to measure (an older one, say) instead of this one.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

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
    double quit = 0;         // ms from the quit request (SIGTERM) to the end of the process
    int status = -1;
};

// Starts `args` with `env` added, waits for "frame 1" on its output, ends it with SIGTERM when
// `stopAfterFirstFrame` (the game quits on it as on a closed window; `beforeStop` first, when given),
// and waits for its end.
Run Measure(const std::vector<std::string>& args, const std::vector<std::string>& env,
            bool stopAfterFirstFrame, const std::function<void()>& beforeStop = nullptr) {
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
    Clock::time_point stopped = Clock::now();
    if (stopAfterFirstFrame && run.firstFrame >= 0) {
        if (beforeStop)
            beforeStop();
        stopped = Clock::now();
        kill(pid, SIGTERM);
    }
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    close(out[0]);
    waitpid(pid, &run.status, 0);
    run.process = MillisecondsSince(start);
    run.quit = MillisecondsSince(stopped);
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

// The services' servers on this machine: each connection is either answered at once ("{}", 200) or
// taken and never answered, as by a server that hangs.
class LoopbackServer {
  public:
    explicit LoopbackServer(bool answers) : _answers(answers) {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listen, 16);
        socklen_t length = sizeof address;
        getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Loop(); });
    }
    ~LoopbackServer() {
        _stop = true;
        _thread.join();
        for (int fd : _held)
            close(fd);
        close(_listen);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Connections() const { return _connections; }
    // Waits (up to ten seconds) until `n` requests have come in.
    void WaitFor(int n) const {
        for (int i = 0; i < 1000 && _connections < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

  private:
    void Loop() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            int client = accept(_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            ++_connections;
            if (!_answers) {
                _held.push_back(client);
                continue;
            }
            std::string head;
            char buffer[4096];
            pollfd c{client, POLLIN, 0};
            while (head.find("\r\n\r\n") == std::string::npos && poll(&c, 1, 1000) > 0) {
                ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                head.append(buffer, static_cast<std::size_t>(n));
            }
            const char* answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
            send(client, answer, std::strlen(answer), MSG_NOSIGNAL);
            close(client);
        }
    }
    bool _answers;
    int _listen = -1, _port = 0;
    std::atomic<int> _connections{0};
    std::vector<int> _held;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// The game's assets with the services pointed at `url`: links to the real assets, a settings file
// of its own.
struct AssetsFor {
    explicit AssetsFor(const std::string& url) {
        std::string pattern = (fs::temp_directory_path() / "sarumpa-quitbench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        const fs::path real = SARUMPA_DEFAULT_ASSET_DIR;
        for (const fs::directory_entry& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "config")
                fs::create_symlink(entry.path(), path / entry.path().filename());
        fs::create_directory(path / "config");
        for (const fs::directory_entry& entry : fs::directory_iterator(real / "config"))
            if (entry.path().filename() != "game.json")
                fs::create_symlink(entry.path(), path / "config" / entry.path().filename());
        std::ifstream in(real / "config" / "game.json");
        nlohmann::json game = nlohmann::json::parse(in);
        game["services"]["remoteConfigUrl"] = url + "/config.json";
        game["services"]["referrerEndpoint"] = url;
        game["services"]["analyticsUploadUrl"] = url + "/events";
        std::ofstream(path / "config" / "game.json") << game.dump(2);
    }
    ~AssetsFor() { fs::remove_all(path); }
    fs::path path;
};

// A window closed while the services talk to their servers: the time from the quit to the process's
// end. The remote configuration and the install-referrer report are under way when the window
// closes (the referrer needs its key). With hung servers the game must still go within a second of
// its quit save; the answering servers are the yardstick.
void QuitWhileServicesTalk(benchmark::State& state, bool serversAnswer) {
    LoopbackServer server(serversAnswer);
    AssetsFor assets(server.Url());
    // Without a display the screenshot run stands in for the window: it quits on SIGTERM the same way.
    const bool window = std::getenv("DISPLAY") != nullptr;
    std::vector<double> quit;
    for (auto _ : state) {
        DataDir data;
        const int before = server.Connections();
        std::vector<std::string> args = {Game(), "--trace-frames"};
        if (!window)
            args.insert(args.end(),
                        {"--screenshot", (data.path / "shot.png").string(), "--frames", "100000"});
        Run run =
            Measure(args,
                    {"SARUMPA_DATA_DIR=" + data.path.string(), "SARUMPA_ASSET_DIR=" + assets.path.string(),
                     "SARUMPA_REFERRER_KEY=Ab12Cd34Ef56Gh78", "SDL_AUDIODRIVER=dummy"},
                    true, [&] { server.WaitFor(before + 2); });
        const int expected = window ? 0 : 128 + SIGTERM;
        if (run.firstFrame < 0 || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != expected) {
            state.SkipWithError("the program showed no frame or failed");
            return;
        }
        if (server.Connections() < before + 2) {
            state.SkipWithError("the services did not reach the server");
            return;
        }
        state.SetIterationTime(run.quit / 1000);
        quit.push_back(run.quit);
    }
    std::sort(quit.begin(), quit.end());
    state.counters["quit_to_exit_ms"] = Median(quit);
    state.counters["worst_ms"] = quit.empty() ? 0 : quit.back();
    state.SetLabel(window ? "window" : "screenshot run");
}

void BM_QuitWithHungServers(benchmark::State& state) {
    QuitWhileServicesTalk(state, false);
}

void BM_QuitWithAnsweringServers(benchmark::State& state) {
    QuitWhileServicesTalk(state, true);
}

}  // namespace

BENCHMARK(BM_EmptySdlWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptySdlOffscreen)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameScreenshot)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitWithHungServers)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitWithAnsweringServers)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
