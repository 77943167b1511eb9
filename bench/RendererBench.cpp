// The software renderer (screenshots, and a player without GPU drivers) drawing the level screen at
// 1080 x 1920: with the shapes written into the pixels, and with every shape as a mesh as before; and
// that picture written as a PNG, by the game and by the image library's own writer; and one opaque
// box over the whole picture.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "LevelEngine.h"
#include "desktop/OffscreenTarget.h"
#include "desktop/Renderer.h"
#include "desktop/ShapeFill.h"

namespace {

// The level screen's draw list, and the screen drawn once (its texts rendered, as in the game).
engine::DrawList LevelScreen(desktop::Renderer& renderer) {
    engine::TextMetrics::Set(&renderer.Metrics());
    auto e = NewLevelEngine();
    // Not the first level, whose how-to dialog would cover the board.
    Prefs::SetCurrentLevel(1);
    e->scenes.LoadScene(LevelScene::kSceneIndex);
    e->Advance(1.0);
    engine::DrawList list;
    e->BuildDrawList(list);
    renderer.Draw(list);
    return list;
}

void BM_SoftwareRenderLevelScreen(benchmark::State& state) {
    const bool fills = state.range(0) != 0;
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    {
        desktop::OffscreenTarget target(1080, 1920);
        desktop::Renderer renderer(target.Renderer(), target.Surface());
        renderer.SetShapeFills(fills);
        engine::DrawList list = LevelScreen(renderer);
        for (auto _ : state) {
            renderer.Draw(list);
            SDL_RenderPresent(target.Renderer());
        }
        state.counters["commands"] = static_cast<double>(list.commands.size());
        state.counters["draw_calls"] = renderer.DrawCalls();
        engine::TextMetrics::Set(nullptr);
    }
    IMG_Quit();
    TTF_Quit();
}
BENCHMARK(BM_SoftwareRenderLevelScreen)->ArgName("fills")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 0: the game's writer (RGB, fastest level); 1: SDL_image's IMG_SavePNG, as screenshots were written.
void BM_SaveLevelScreenPng(benchmark::State& state) {
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    {
        desktop::OffscreenTarget target(1080, 1920);
        desktop::Renderer renderer(target.Renderer(), target.Surface());
        LevelScreen(renderer);
        SDL_RenderPresent(target.Renderer());
        engine::TextMetrics::Set(nullptr);
        std::string path = (std::filesystem::temp_directory_path() /
                            ("sarumpa-pngbench-" + std::to_string(::getpid()) + ".png"))
                               .string();
        for (auto _ : state) {
            if (state.range(0) == 0)
                target.SavePng(path);
            else
                IMG_SavePNG(target.Surface(), path.c_str());
        }
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
        std::filesystem::remove(path);
    }
    IMG_Quit();
    TTF_Quit();
}
BENCHMARK(BM_SaveLevelScreenPng)->ArgName("sdl_image")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One opaque box over the whole 1080 x 1920 picture, written by the shape filler: the runs of one
// colour the compiler keeps as single stores at -O2 unless they are written wide.
void BM_FillOpaqueScreen(benchmark::State& state) {
    desktop::OffscreenTarget target(1080, 1920);
    desktop::PixelTarget pixels{target.Surface(), {0, 0, 1080, 1920}};
    const engine::Affine2D toPixels = engine::Affine2D::Translate(540, 960) * engine::Affine2D::Scale(1, -1);
    for (auto _ : state) {
        desktop::FillRoundedRect(pixels, toPixels, {1080, 1920}, 0, engine::Color::Hex(0x3a0ca3),
                                 engine::Color::Hex(0x3a0ca3));
        benchmark::DoNotOptimize(target.Surface()->pixels);
    }
}
BENCHMARK(BM_FillOpaqueScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
