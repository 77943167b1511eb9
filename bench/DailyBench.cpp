// Opening the four daily screens (home, daily challenge, prize wheel, achievements) with their
// first frame and draw list at 1080 x 1920, and the engine's frame while the prize wheel turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "LevelEngine.h"
#include "Timing.h"
#include "daily/AchievementPrefs.h"
#include "daily/DailyChallengeSelection.h"
#include "daily/HomeScene.h"
#include "daily/rotaria/GameController.h"
#include "data/ClassicPrefs.h"
#include "platform/scene/Engine.h"
#include "shell/Scenes.h"
#include "wordwheel/WordRegion.h"

namespace {

// The level engine with the daily screens beside it and the other modes' progress forgotten too.
std::unique_ptr<engine::Engine> NewDailyEngine() {
    return NewLevelEngine([] {
        ClassicPrefs::ResetCache();
        AchievementPrefs::ResetCache();
        DailyScenes::Register();
    });
}

// Arg: the scene. The daily challenge goes through every day of the year, so each of the daily
// levels is opened in turn.
void BM_OpenDailyScreen(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    auto e = NewDailyEngine();
    int day = 1;
    DailyChallengeSelection::SetToday([&day] { return DayStamp{2027, day}; });
    std::vector<double> ms;
    engine::DrawList list;
    for (auto _ : state) {
        DailyChallengeSelection::ResetForTests();
        ms.push_back(MsToOpen(*e, scene, list));
        benchmark::DoNotOptimize(list.commands.data());
        if (scene == Scenes::kDailyChallenge &&
            (!WordRegion::instance || WordRegion::instance->lines.empty())) {
            state.SkipWithError("the daily level did not open");
            break;
        }
        day = day % 365 + 1;
    }
    DailyChallengeSelection::SetToday(nullptr);
    ReportMedianAndWorst(state, ms, "ms");
}
BENCHMARK(BM_OpenDailyScreen)
    ->ArgName("scene")
    ->Arg(Scenes::kHome)
    ->Arg(Scenes::kDailyChallenge)
    ->Arg(Scenes::kPrizeWheel)
    ->Arg(Scenes::kAchievements)
    ->Iterations(365)
    ->Unit(benchmark::kMillisecond);

// One engine frame while the wheel turns (pins passing the pointer, the header following), with
// and without building the draw list. A turn that ends opens a fresh wheel screen, untimed.
void BM_WheelTurnFrame(benchmark::State& state) {
    const bool withDrawList = state.range(0) != 0;
    auto e = NewDailyEngine();
    engine::DrawList list;
    auto freshTurn = [&] {
        e->scenes.LoadScene(Scenes::kPrizeWheel);
        e->RunFrame(1.0 / 60);
        Rotaria::GameController::_ins->random.Seed(7);
        Rotaria::GameController::_ins->TurnWheel();
    };
    freshTurn();
    std::vector<double> us;
    for (auto _ : state) {
        if (!Rotaria::GameController::_ins->isStarted)
            freshTurn();
        auto start = std::chrono::steady_clock::now();
        e->RunFrame(1.0 / 60);
        if (withDrawList)
            e->BuildDrawList(list);
        us.push_back(MsSince(start) * 1000);
        benchmark::DoNotOptimize(list.commands.data());
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
}
BENCHMARK(BM_WheelTurnFrame)
    ->ArgName("drawlist")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
