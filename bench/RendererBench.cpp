// The software renderer (screenshots, and a player without GPU drivers) drawing the level screen at
// 1080 x 1920: with the shapes as filled rectangles, and with every shape as a mesh as before.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "LevelEngine.h"
#include "desktop/OffscreenTarget.h"
#include "desktop/Renderer.h"

namespace {

void BM_SoftwareRenderLevelScreen(benchmark::State& state) {
    const bool fills = state.range(0) != 0;
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    {
        desktop::OffscreenTarget target(1080, 1920);
        desktop::Renderer renderer(target.Renderer(), target.Surface());
        renderer.SetShapeFills(fills);
        engine::TextMetrics::Set(&renderer.Metrics());
        auto e = NewLevelEngine();
        // Not the first level, whose how-to dialog would cover the board.
        Prefs::SetCurrentLevel(1);
        e->scenes.LoadScene(LevelScene::kSceneIndex);
        e->Advance(1.0);
        engine::DrawList list;
        e->BuildDrawList(list);
        renderer.Draw(list);  // the texts are rendered once, as in the game
        for (auto _ : state) {
            renderer.Draw(list);
            SDL_RenderPresent(target.Renderer());
        }
        state.counters["commands"] = static_cast<double>(list.commands.size());
        state.counters["draw_calls"] = renderer.DrawCalls();
        e.reset();
        engine::TextMetrics::Set(nullptr);
    }
    IMG_Quit();
    TTF_Quit();
}
BENCHMARK(BM_SoftwareRenderLevelScreen)->ArgName("fills")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
