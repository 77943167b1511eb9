// Opening the TTS screen (record, board, tray, first selection, first frame) over the shipped TTS
// levels at 1080 x 1920, each as the newest level, so that its progress is written too; opening the
// level map in either mode, and its frame while a page slides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "LevelEngine.h"
#include "Timing.h"
#include "crossword/ClassicScene.h"
#include "crossword/ClassicWordRegion.h"
#include "crossword/LevelSlideController.h"
#include "crossword/MapController.h"
#include "crossword/MapScene.h"
#include "data/CPlayerPrefs.h"
#include "data/ClassicPrefs.h"
#include "data/ConfigController.h"
#include "data/Const.h"
#include "data/Prefs.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Engine.h"
#include "shell/Scenes.h"

namespace {

std::unique_ptr<engine::Engine> NewTtsEngine() {
    UseMemoryStore();
    ClassicPrefs::ResetCache();
    GameConfig config;
    config.hintCost = 10;
    config.pickBoxCost = 20;
    ConfigController::Install(config);
    auto e = std::make_unique<engine::Engine>();
    e->SetScreenSize(1080, 1920);
    Scenes::Clear();
    ClassicScene::Register();
    MapScene::Register();
    Scenes::Install(*e);
    return e;
}

int ShippedTtsLevels() {
    int n = 0;
    while (n < Const::CLASSIC_TOTAL_LEVEL &&
           engine::Assets::Exists("levels/classic/Level_" + std::to_string(n) + ".json"))
        ++n;
    return n;
}

void BM_OpenTtsLevel(benchmark::State& state) {
    auto e = NewTtsEngine();
    const int levels = std::max(1, ShippedTtsLevels());
    std::vector<double> ms;
    int level = 0;
    engine::DrawList list;
    for (auto _ : state) {
        ClassicPrefs::SetUnlockedLevel(level);
        ClassicPrefs::SetCurrentLevel(level);
        // A player reaches a new level by winning the one before, which leaves no saved boxes.
        ClassicWordRegion::ClearLevelProgress();
        ms.push_back(MsToOpen(*e, ClassicScene::kSceneIndex, list));
        benchmark::DoNotOptimize(list.commands.data());
        level = (level + 1) % levels;
    }
    state.counters["levels"] = levels;
    ReportMedianAndWorst(state, ms, "ms");
}
BENCHMARK(BM_OpenTtsLevel)->Iterations(300)->Unit(benchmark::kMillisecond);

// The map opened with a mode already chosen (no first-visit overlay); arg 1 word-wheel, 2 TTS.
void BM_OpenLevelMap(benchmark::State& state) {
    auto e = NewTtsEngine();
    CPlayerPrefs::SetInt(MapController::KEY_SELECT_MODE, 1);
    Prefs::SetCurrentMode(static_cast<int>(state.range(0)));
    Prefs::SetUnlockedLevel(437);
    ClassicPrefs::SetUnlockedLevel(123);
    std::vector<double> ms;
    engine::DrawList list;
    for (auto _ : state) {
        ms.push_back(MsToOpen(*e, MapScene::kSceneIndex, list));
        benchmark::DoNotOptimize(list.commands.data());
    }
    ReportMedianAndWorst(state, ms, "ms");
}
BENCHMARK(BM_OpenLevelMap)->Arg(1)->Arg(2)->Iterations(200)->Unit(benchmark::kMillisecond);

// One engine frame of the map while a page slides in, draw list included: slides back and forth
// between two chapters, a new slide as soon as the last one ends.
void BM_MapFrameDuringSlide(benchmark::State& state) {
    auto e = NewTtsEngine();
    CPlayerPrefs::SetInt(MapController::KEY_SELECT_MODE, 1);
    Prefs::SetCurrentMode(1);
    Prefs::SetUnlockedLevel(437);
    e->scenes.LoadScene(MapScene::kSceneIndex);
    for (int i = 0; i < 40; ++i)
        e->RunFrame(1.0 / 60);
    LevelSlideController* pager = MapController::instance->CurrentPager();
    bool toRight = true;
    std::vector<double> us;
    engine::DrawList list;
    for (auto _ : state) {
        if (!pager->IsSliding()) {
            toRight ? pager->SlideRight() : pager->SlideLeft();
            toRight = !toRight;
        }
        auto start = std::chrono::steady_clock::now();
        e->RunFrame(1.0 / 60);
        e->BuildDrawList(list);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(list.commands.data());
    }
    ReportMedianAndWorst(state, us, "us");
}
BENCHMARK(BM_MapFrameDuringSlide)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
