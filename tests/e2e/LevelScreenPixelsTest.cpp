// The level screen drawn by the software renderer with its shapes written straight into the pixels
// looks as it does with every shape a mesh: mid-game, with a found word, an opened box and a finger on
// the wheel.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "desktop/OffscreenTarget.h"
#include "desktop/PictureDistance.h"
#include "desktop/Renderer.h"
#include "wordwheel/LevelFixture.h"

namespace {

class LevelScreenPixels : public LevelFixture {
  protected:
    static void SetUpTestSuite() { TTF_Init(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(LevelScreenPixels, ShapeFillsDrawTheScreenTheMeshDraws) {
    Open(1);
    SetBalance(100);
    Swipe(Region().lines[0]->answer);
    Tap("Hint");
    Advance(1.0);
    std::vector<engine::Vec2> at = SlotsFor(Region().lines.back()->answer);
    play->PointerDown(at[0]);
    play->PointerMove(at[1]);
    engine::DrawList list;
    engine->BuildDrawList(list);

    desktop::OffscreenTarget meshTarget{540, 960}, fillTarget{540, 960};
    desktop::Renderer mesh{meshTarget.Renderer(), meshTarget.Surface()};
    desktop::Renderer fills{fillTarget.Renderer(), fillTarget.Surface()};
    mesh.SetShapeFills(false);
    mesh.Draw(list);
    fills.Draw(list);
    desktop::PictureDistance d = desktop::Compare(meshTarget, fillTarget);
    // The mesh's own blending runs a little dark and its rings show seams; away from edges the two
    // agree closely, and few pixels differ visibly at all.
    EXPECT_LE(d.worstInside, 10);
    EXPECT_LT(d.shareOff, 0.02);
    EXPECT_LT(d.mean, 2.5);
    play->PointerUp(at[1]);
}

}  // namespace
