/*
 * Covers the path from a scene registry to a running engine behind a frame source. MakeScene turns
 * the registry into a source; each Frame call advances it and fills a draw list, which the
 * renderer paints on an offscreen target. Pointer events go in on canvas coordinates and are
 * followed by a frame before their effect is checked.
 */
#include "desktop/EngineSource.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "desktop/OffscreenTarget.h"
#include "desktop/Renderer.h"
#include "desktop/TestScenes.h"
#include "platform/scene/Button.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"

namespace desktop {
namespace {

// A scene of the engine, drawn by the window's renderer; a tap on the window reaches its button.
TEST(EngineSourceTest, EngineSceneIsDrawnAndTapped) {
    TTF_Init();
    // The scene's callbacks hold this by reference, so it is declared before the source and
    // outlives it.
    int clicks = 0;
    auto source = MakeScene(0, [&](engine::Engine& e) {
        e.scenes.Register(0, "Test", [&](engine::Node* root) {
            engine::Node* box = engine::Node::Create("Box", root);
            box->localPosition = {-200, 300, 0};
            box->size = {200, 200};
            box->AddComponent<engine::Image>()->color = engine::Color::Hex(0x00ff00);
            box->AddComponent<engine::Button>()->onClick.Add([&] { ++clicks; });
        });
    });
    ASSERT_NE(dynamic_cast<EngineSource*>(source.get()), nullptr);
    OffscreenTarget target(540, 960);
    Renderer renderer(target.Renderer());
    engine::DrawList list;
    list.canvasWidth = 1080;
    list.canvasHeight = 1920;
    source->Frame(1 / 60.f, list);
    renderer.Draw(list);
    // The target is half the canvas size, so the box centre (-200, 300) lies 100 pixels left of
    // and 150 above the middle (270, 480).
    SDL_Color c = target.Pixel(270 - 100, 480 - 150);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.r, 60);

    source->OnPointer({PointerEvent::Type::Down, {-200, 300}});
    // A frame after each event lets the engine see the press and the release in separate frames.
    source->Frame(1 / 60.f, list);
    source->OnPointer({PointerEvent::Type::Up, {-200, 300}});
    source->Frame(1 / 60.f, list);
    EXPECT_EQ(clicks, 1);
    // The box covers x from -300 to -100, so x = 200 at the same height misses it.
    source->OnPointer({PointerEvent::Type::Down, {200, 300}});
    source->Frame(1 / 60.f, list);
    source->OnPointer({PointerEvent::Type::Up, {200, 300}});
    source->Frame(1 / 60.f, list);
    EXPECT_EQ(clicks, 1) << "a tap beside the box";
}

TEST(EngineSourceTest, WithoutGameScenesTheTestSceneRuns) {
    // An absent registry and one that registers nothing are treated alike: both fall back to the
    // shapes scene.
    for (const SceneRegistry& registry : {SceneRegistry(), SceneRegistry([](engine::Engine&) {})}) {
        auto source = MakeScene(0, registry);
        auto* engineSource = dynamic_cast<EngineSource*>(source.get());
        ASSERT_NE(engineSource, nullptr);
        EXPECT_EQ(engineSource->GetEngine().scenes.GetActiveSceneIndex(), kShapesScene);
    }
}

}  // namespace
}  // namespace desktop
