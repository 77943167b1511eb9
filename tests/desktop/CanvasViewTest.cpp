/*
 * Checks the geometry the window is drawn with: how a window size becomes a canvas size, scale and
 * bars, how points map between pixels and canvas, and how shapes become points and triangles. The
 * view tests compare CanvasView::Fit with sizes worked out by hand, then send points through the
 * view it returns. The mesh tests check outline point counts and that indices stay within the
 * vertex list. No window or renderer is needed, as both parts are plain arithmetic.
 */
#include "desktop/CanvasView.h"

#include <gtest/gtest.h>

#include "desktop/Mesh.h"

namespace desktop {
namespace {

struct FitCase {
    int width, height;
    float canvasWidth, canvasHeight, scale, left, top;
};

TEST(CanvasViewTest, CanvasIsGameWidthWithHeightFromTheWindowUntilTheWindowIsWide) {
    // Up to a square-ish window the canvas stays 1080 wide: 540x960 gives scale 540 / 1080 = 0.5
    // and height 960 / 0.5 = 1920. The height never drops below 1350 in these cases, so 1080x1080
    // is scaled by 1080 / 1350 = 0.8, and the 864 pixels used leave bars of 108 on each side. At
    // 1920x1080 the same 0.8 widens the canvas to 1920 / 0.8 = 2400 instead.
    const FitCase cases[] = {
        {540, 960, 1080, 1920, 0.5f, 0, 0},               // the default window
        {1080, 2400, 1080, 2400, 1, 0, 0},                // a tall phone
        {1080, 1350, 1080, 1350, 1, 0, 0},                // as wide as the portrait game allows
        {1080, 1080, 1080, 1350, 0.8f, 108, 0},           // square: bars at the sides
        {1200, 1000, 1080, 1350, 1000.f / 1350, 200, 0},  // just under the wide aspect: still bars
        {1920, 1080, 2400, 1350, 0.8f, 0, 0},             // landscape: a wide canvas, no bars
        {1200, 600, 2700, 1350, 600.f / 1350, 0, 0},
    };
    for (const FitCase& c : cases) {
        CanvasView view = CanvasView::Fit(c.width, c.height);
        EXPECT_FLOAT_EQ(view.canvasWidth, c.canvasWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(view.canvasHeight, c.canvasHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(view.scale, c.scale) << c.width << "x" << c.height;
        // The offsets get an absolute tolerance because several are expected to be 0, where a
        // relative float comparison would reject even a tiny rounding residue.
        EXPECT_NEAR(view.left, c.left, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(view.top, c.top, 1e-3) << c.width << "x" << c.height;
    }
}

TEST(CanvasViewTest, PixelsAndCanvasMapBothWays) {
    CanvasView view = CanvasView::Fit(1920, 1080);
    engine::Vec2 centre = view.ToPixels().Apply({0, 0});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
    // The canvas origin is the window's centre and its y axis points up, while pixels count down
    // from the top. With scale 0.8, x is 960 - 540 * 0.8 = 528 and y is 540 - 675 * 0.8 = 0.
    engine::Vec2 topLeft = view.ToPixels().Apply({-540, 675});
    EXPECT_FLOAT_EQ(topLeft.x, 528);
    EXPECT_FLOAT_EQ(topLeft.y, 0);
    engine::Vec2 back = view.ToCanvas(topLeft.x, topLeft.y);
    EXPECT_NEAR(back.x, -540, 1e-3);
    EXPECT_NEAR(back.y, 675, 1e-3);
}

TEST(CanvasViewTest, DegenerateWindowsStillGiveAUsableView) {
    // A size of zero is raised to one pixel, which keeps the scale above zero so that mapping
    // pixels back to the canvas has no division by zero.
    CanvasView view = CanvasView::Fit(0, 0);
    EXPECT_GT(view.scale, 0);
    EXPECT_EQ(view.pixelWidth, 1);
}

// Outlines never repeat a point (a repeated point makes a zero-length edge with no normal).
TEST(MeshTest, RoundedOutlinesHaveNoRepeatedPoints) {
    struct Case {
        engine::Vec2 size;
        float radius;
        size_t points;
    };
    // With 5 as the last argument a full corner has six points, so four corners give 24. Where a
    // side shrinks to nothing, the two corner ends meeting there become one point: two such sides
    // leave 22, four leave 20. A radius of 500 is cut to half the shorter side, 30, and so matches
    // the pill.
    const Case cases[] = {
        {{100, 60}, 0, 4},     // plain rectangle
        {{100, 60}, 10, 24},   // four corners of five points
        {{100, 60}, 30, 22},   // a pill: the sides meet
        {{60, 60}, 30, 20},    // a circle
        {{100, 60}, 500, 22},  // radius larger than allowed: a pill
    };
    for (const Case& c : cases) {
        std::vector<engine::Vec2> outline = RoundedRectOutline(c.size, c.radius, 5);
        EXPECT_EQ(outline.size(), c.points) << c.size.x << "x" << c.size.y << " r" << c.radius;
        // The modulo also pairs the last point with the first, since the outline is closed.
        for (size_t i = 0; i < outline.size(); ++i)
            EXPECT_GT((outline[i] - outline[(i + 1) % outline.size()]).Length(), 1e-3f);
    }
}

TEST(MeshTest, PolylineOfOnePointIsADotAndOfNoneNothing) {
    Mesh mesh;
    mesh.AddPolyline({}, {}, 10, engine::Color::White());
    EXPECT_TRUE(mesh.Empty());
    // Two equal points have no direction between them, yet they must still give a visible dot
    // rather than an empty mesh.
    mesh.AddPolyline({}, {{5, 5}, {5, 5}}, 10, engine::Color::White());
    EXPECT_FALSE(mesh.Empty());
    for (int index : mesh.Indices())
        ASSERT_LT(static_cast<size_t>(index), mesh.Vertices().size());
}

TEST(MeshTest, EveryIndexNamesAVertex) {
    Mesh mesh;
    mesh.AddRoundedRect(engine::Affine2D::RotateDegrees(20), {100, 50}, 12, engine::Color::White(),
                        engine::Color::Black());
    mesh.AddRoundedRectOutline({}, {80, 80}, 40, 6, engine::Color::White());
    // The path returns to its first point and then runs on, so a point that occurs twice without
    // being adjacent is covered too.
    mesh.AddPolyline(engine::Affine2D::Scale(2, 2), {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {-5, 0}}, 4,
                     engine::Color::White());
    // Three indices make one triangle, so a remainder would mean an incomplete one.
    ASSERT_EQ(mesh.Indices().size() % 3, 0u);
    for (int index : mesh.Indices())
        ASSERT_LT(static_cast<size_t>(index), mesh.Vertices().size());
}

}  // namespace
}  // namespace desktop
