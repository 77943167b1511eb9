/*
 * Draws the shapes scene into an offscreen target and judges it by the colour of single pixels.
 * The fixture passes one draw list from the scene's source to the renderer, and pixels are read
 * back only after a frame has been drawn. Probe points are given in canvas units, so the tests can
 * use the scene's own layout figures.
 */
#include "desktop/TestScenes.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "desktop/EngineSource.h"
#include "desktop/OffscreenTarget.h"
#include "desktop/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace desktop {
namespace {

using engine::Vec2;

// The test scene on the engine, drawn at 540 x 960 (half a pixel per canvas unit).
class ShapesSceneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
    }
    void SetUp() override {
        _list.canvasWidth = 1080;
        _list.canvasHeight = 1920;
    }
    void Frame() {
        _source->Frame(1 / 60.f, _list);
        _renderer.Draw(_list);
    }
    SDL_Color At(Vec2 canvas) const {
        // The canvas has its origin in the middle with y pointing up, while pixels count from the
        // top left. Canvas (405, 0) becomes 270 + 202.5, floored to column 472, and row 480.
        return _target.Pixel(static_cast<int>(std::floor(270 + canvas.x / 2)),
                             static_cast<int>(std::floor(480 - canvas.y / 2)));
    }
    engine::Node* Find(const char* name) {
        // The cast is unchecked: it holds only as long as MakeScene gives an EngineSource for this
        // scene.
        auto* source = static_cast<EngineSource*>(_source.get());
        return source->GetEngine().GetSceneRoot()->FindDescendant(name);
    }

    std::unique_ptr<FrameSource> _source = MakeScene(kShapesScene, nullptr);
    // Members are built in the order of declaration, and the renderer below takes its SDL renderer
    // from this target, so the target has to stay first.
    OffscreenTarget _target{540, 960};
    Renderer _renderer{_target.Renderer()};
    engine::DrawList _list;
};

TEST_F(ShapesSceneTest, NodeTreeIsDrawnAtItsPlaces) {
    Frame();
    ShapesScene::Layout at = ShapesScene::LayoutFor(1920);
    SDL_Color red = At(at.redBox);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 90);
    // The pattern image is turned: its corner points straight up past its unturned top edge.
    engine::Node* image = Find("Pattern");
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->localRotation, ShapesScene::kImageDegrees);
    // Four units inside the top left corner of the square as it would lie unturned; the turn takes
    // the image off this point.
    SDL_Color sky = At(at.image + Vec2{-ShapesScene::kImageSize / 2 + 4, ShapesScene::kImageSize / 2 - 4});
    SDL_Color inside = At(at.image);
    EXPECT_NE(sky.r + sky.g * 256 + sky.b * 65536, inside.r + inside.g * 256 + inside.b * 65536);
    // The panel is seen through its group: nearly white, yet the sky's blue shows a little.
    SDL_Color panel = At({405, 0});
    EXPECT_GT(panel.b, 220);
    EXPECT_LT(panel.r, 250);
    EXPECT_GT(panel.r, 200);
}

TEST_F(ShapesSceneTest, TrailFollowsTheSwipe) {
    Frame();
    Vec2 from{-300, -100}, to{300, -100};
    _source->OnPointer({PointerEvent::Type::Down, from});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 60 units each, from x = -300 to 300, so the point probed at x = 0 is
        // reached by the fifth.
        _source->OnPointer({PointerEvent::Type::Move, from + (to - from) * (i / 10.f)});
        Frame();
    }
    SDL_Color trail = At({0, -100});
    EXPECT_GT(trail.r, 230);
    EXPECT_GT(trail.g, 190);
    EXPECT_LT(trail.b, 110) << "the trail's yellow along the swipe";
}

}  // namespace
}  // namespace desktop
