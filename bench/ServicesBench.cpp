// The services' share of the main thread: the load queue and the dispatcher in a frame, against the
// same frame without them; and a start of the game with every service on, from the boot to the first
// frame of the home screen (consent dialog open, a fetch under way, the ad network initialising).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

#include "Timing.h"
#include "app/GameMaster.h"
#include "app/SceneTable.h"
#include "daily/AchievementPrefs.h"
#include "daily/HomeScene.h"
#include "data/ClassicPrefs.h"
#include "desktop/DesktopServices.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "services/AdmobControllerQueue.h"
#include "services/ServicesConfig.h"
#include "shell/Scenes.h"

namespace {

// Arg 1: the queue (two entries counting down at the head) and the dispatcher, with the actions a
// busy ad network hands over in a frame (three); arg 0: the same frame with neither.
void BM_AdQueueAndDispatcherFrame(benchmark::State& state) {
    const bool services = state.range(0) != 0;
    engine::Engine e;
    engine::MainThreadDispatcher::Clear();
    engine::MainThreadDispatcher::SetMainThread();
    engine::Node* node = engine::Node::Create("Services");
    AdmobControllerQueue* queue = nullptr;
    if (services) {
        node->AddComponent<engine::MainThreadDispatcher>();
        queue = node->AddComponent<AdmobControllerQueue>();
    }
    int ran = 0;
    for (auto _ : state) {
        if (queue && queue->_queue.size() < 2) {
            queue->_queue = {{1'000'000, AdsType::INTERSTITIAL}, {5, AdsType::REWARDED}};
        }
        if (services)
            for (int i = 0; i < 3; ++i)
                engine::MainThreadDispatcher::Enqueue([&ran] { ++ran; });
        e.RunFrame(1.0 / 60);
    }
    benchmark::DoNotOptimize(ran);
    engine::MainThreadDispatcher::Clear();
}
BENCHMARK(BM_AdQueueAndDispatcherFrame)->Arg(0)->Arg(1);

// A first start on a fresh data folder: boot (configuration, store), the desktop services made and
// installed, the home scene built and its first frame run. The remote configuration address points at
// a closed local port, so the fetch fails on the worker while the frame goes on.
void BM_StartToFirstFrameWithServices(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::vector<double> ms;
    int round = 0;
    for (auto _ : state) {
        fs::path folder = fs::temp_directory_path() / ("sarumpa-bench-start-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(round++));
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto start = std::chrono::steady_clock::now();
        if (!GameMaster::Boot(folder.string())) {
            state.SkipWithError("boot failed");
            break;
        }
        ServicesConfig settings = ServicesConfig::Load();
        settings.remoteConfigUrl = "http://127.0.0.1:9/config.json";
        {
            desktop::DesktopServices services(settings, folder, "");
            auto e = std::make_unique<engine::Engine>();
            e->SetScreenSize(1080, 1920);
            Scenes::Clear();
            SceneTable::RegisterAll();
            Scenes::Install(*e);
            services.Attach(*e);
            e->scenes.LoadScene(Scenes::kHome);
            e->RunFrame(1.0 / 60);
            ms.push_back(MsSince(start));
            state.PauseTiming();
            e.reset();
        }
        GameMaster::ReleaseDataFolder();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}
BENCHMARK(BM_StartToFirstFrameWithServices)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
