// Opening the word-wheel level screen (record, layout, grid, wheel, first frame) over the shipped
// levels, and the frame time on that screen during a swipe at 1080 x 1920.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "LevelEngine.h"
#include "Timing.h"
#include "data/Prefs.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Engine.h"
#include "wordwheel/LevelScene.h"
#include "wordwheel/Pan.h"
#include "wordwheel/WordRegion.h"

namespace {

int ShippedLevels() {
    int n = 0;
    while (n < 900 && engine::Assets::Exists("levels/Level_" + std::to_string(n) + ".json"))
        ++n;
    return n;
}

void BM_OpenWordWheelLevel(benchmark::State& state) {
    auto e = NewLevelEngine();
    const int levels = std::max(1, ShippedLevels());
    std::vector<double> ms;
    int level = 0;
    engine::DrawList list;
    for (auto _ : state) {
        Prefs::SetCurrentLevel(level);
        ms.push_back(MsToOpen(*e, LevelScene::kSceneIndex, list));
        benchmark::DoNotOptimize(list.commands.data());
        level = (level + 1) % levels;
    }
    state.counters["levels"] = levels;
    ReportMedianAndWorst(state, ms, "ms");
}
BENCHMARK(BM_OpenWordWheelLevel)->Iterations(900)->Unit(benchmark::kMillisecond);

// One frame of the level screen while the finger moves round the wheel, draw list included.
void BM_LevelFrameDuringSwipe(benchmark::State& state) {
    auto e = NewLevelEngine();
    // Not the first level, whose how-to dialog would hold the swipe back.
    Prefs::SetCurrentLevel(1);
    e->scenes.LoadScene(LevelScene::kSceneIndex);
    e->RunFrame(1.0 / 60);
    e->RunFrame(1.0 / 60);
    engine::DrawList list;
    const auto& slots = Pan::instance->letterPositions;
    auto px = [&](std::size_t s) {
        engine::Vec3 w = slots[s % slots.size()];
        return e->input.CanvasToScreen({w.x * 100, w.y * 100});
    };
    e->input.FeedPointerDown(px(0));
    std::size_t step = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        // Around the wheel and back, so picks and un-picks both happen.
        e->input.FeedPointerMove(px((step / 6) % 2 ? slots.size() - (step / 6) % slots.size() : step / 6));
        auto start = std::chrono::steady_clock::now();
        e->RunFrame(1.0 / 60);
        e->BuildDrawList(list);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++step;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_LevelFrameDuringSwipe)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
