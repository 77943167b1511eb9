/*
 * Draws short command lists into an offscreen target and reads pixels back to check shapes, text,
 * images, masks and fallbacks. The fixture gives each test its own asset folder, found through an
 * environment variable, and a test then builds a list, draws it and samples it at canvas points.
 * The later tests compare two ways of drawing the same list: a shared table of cases is drawn as
 * meshes and as fills, and again on a GPU renderer as meshes and with disc corners, that pair in a
 * child process.
 */
#include "desktop/Renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "desktop/OffscreenTarget.h"
#include "desktop/PictureDistance.h"
#include "platform/Log.h"

namespace desktop {
namespace {

using engine::Affine2D;
using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawList;
using engine::Vec2;

namespace fs = std::filesystem;

// An asset folder of its own: the game's fonts plus a two-colour test image (red left, blue right).
class RendererTest : public ::testing::Test {
  protected:
    // Runs once for each suite built on this fixture, so again for ShapeFills and DiscCorners;
    // both libraries accept repeated calls.
    static void SetUpTestSuite() {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
    }
    // The target and renderer members already exist when this runs, so the renderer can find this
    // folder only once it loads assets for a draw or a measurement. Tests can therefore still add
    // or remove files before their first Draw.
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("sarumpa-render-" + std::to_string(::getpid()));
        fs::create_directories(_dir / "images");
        fs::copy(fs::path(SARUMPA_TEST_SOURCE_DIR) / "assets" / "fonts", _dir / "fonts",
                 fs::copy_options::recursive);
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 20, 40}, right{20, 0, 20, 40};
        SDL_FillRect(image, &left, SDL_MapRGB(image->format, 255, 0, 0));
        SDL_FillRect(image, &right, SDL_MapRGB(image->format, 0, 0, 255));
        IMG_SavePNG(image, (_dir / "images" / "halves.png").c_str());
        SDL_FreeSurface(image);
        // The variable belongs to the whole process, so it is set for each test and taken away in
        // TearDown.
        setenv("SARUMPA_ASSET_DIR", _dir.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SARUMPA_ASSET_DIR");
        fs::remove_all(_dir);
    }

    // 540 x 960 pixels: half a pixel per canvas unit, canvas 1080 x 1920.
    static DrawList List() {
        DrawList list;
        list.clearColor = Color::Black();
        return list;
    }
    static DrawCommand& Add(DrawList& list, DrawKind kind, Vec2 at, Vec2 size, Color color,
                            float degrees = 0) {
        // Finish with the returned command before adding the next one: growing the list may move
        // the commands already in it.
        DrawCommand& c = list.commands.emplace_back();
        c.kind = kind;
        // The rotation applies first, so the shape turns about its own centre and is then moved.
        // The other order would swing it around the middle of the canvas.
        c.transform = Affine2D::Translate(at.x, at.y) * Affine2D::RotateDegrees(degrees);
        c.size = size;
        c.color = color;
        return c;
    }
    // Canvas point to pixel of the 540 x 960 target.
    static SDL_Point Px(Vec2 canvas) {
        // The canvas has its origin in the middle and y pointing up, while pixels count from the
        // top left, so y is subtracted. The point (-300, 450) becomes 270 - 150 = 120 and 480 -
        // 225 = 255.
        return {static_cast<int>(std::floor(270 + canvas.x / 2)),
                static_cast<int>(std::floor(480 - canvas.y / 2))};
    }
    SDL_Color At(Vec2 canvas) const {
        SDL_Point p = Px(canvas);
        return _target.Pixel(p.x, p.y);
    }
    void Draw(const DrawList& list) { _renderer.Draw(list); }

    fs::path _dir;
    // Must stay declared before the renderer, whose initializer uses it; members are built in this
    // order and destroyed in reverse, so the target also outlives the renderer.
    OffscreenTarget _target{540, 960};
    Renderer _renderer{_target.Renderer(), _target.Surface()};
};

// Compares each channel by itself and ignores alpha. The tolerance leaves room for rounding when
// colours are blended.
bool Near(SDL_Color c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

TEST_F(RendererTest, BoxHasItsColourInsideAndBackgroundOutside) {
    DrawList list = List();
    list.clearColor = Color::Hex(0x102030);
    Add(list, DrawKind::Rect, {-300, 450}, {200, 200}, Color::Hex(0xe63946));
    Draw(list);
    EXPECT_TRUE(Near(At({-300, 450}), 0xe6, 0x39, 0x46));
    // The box reaches 100 units from its centre, so 90 is 5 pixels inside the edge and 115 is more
    // than 7 pixels outside.
    EXPECT_TRUE(Near(At({-300 + 90, 450 - 90}), 0xe6, 0x39, 0x46));
    EXPECT_TRUE(Near(At({-300 + 115, 450}), 0x10, 0x20, 0x30));
    EXPECT_TRUE(Near(At({-300, 450 + 115}), 0x10, 0x20, 0x30));
}

TEST_F(RendererTest, RoundedCornersGradientsAndEdgesAreSmooth) {
    DrawList list = List();
    DrawCommand& panel = Add(list, DrawKind::Rect, {0, 0}, {400, 400}, Color::Hex(0xff0000));
    panel.cornerRadius = 100;
    panel.gradient = true;
    panel.color2 = Color::Hex(0x0000ff);
    Draw(list);
    // The corner's circle has its centre at (-100, 100) and a radius of 100. This point is 95 away
    // on both axes, about 134 in all, so it is outside the circle though inside the box.
    EXPECT_TRUE(Near(At({-195, 195}), 0, 0, 0)) << "the corner is cut away";
    // The gradient runs from color at the top to color2 at the bottom. The outer samples lie 5
    // units inside a 400 unit box, about 1% of the way in, where the purer channel is still near
    // 252.
    SDL_Color top = At({0, 195}), bottom = At({0, -195}), middle = At({0, 0});
    EXPECT_GT(top.r, 240);
    EXPECT_GT(bottom.b, 240);
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.b, 128, 8);
}

TEST_F(RendererTest, CircleAndRing) {
    DrawList list = List();
    // A disc's diameter is the x of its size; the y is left at 0.
    Add(list, DrawKind::Circle, {-250, 0}, {300, 0}, Color::White());
    DrawCommand& ring = Add(list, DrawKind::Ring, {250, 0}, {300, 0}, Color::White());
    ring.thickness = 40;
    Draw(list);
    EXPECT_TRUE(Near(At({-250, 0}), 255, 255, 255));
    // 130 on both axes is about 184 from the centre, past the radius of 150, but within the square
    // of half-width 150. A disc drawn as a plain box would fail here.
    EXPECT_TRUE(Near(At({-250 + 130, 130}), 0, 0, 0)) << "outside the disc, inside its square";
    EXPECT_TRUE(Near(At({250, 0}), 0, 0, 0)) << "a ring is hollow";
    EXPECT_TRUE(Near(At({250 + 130, 0}), 255, 255, 255));
    // Somewhere on the disc's rim a pixel is only partly covered.
    bool partial = false;
    // The disc's left edge is at canvas x -400, which is pixel 70. The scan starts at pixel 65 and
    // covers 20 pixels, so it crosses the rim from black to white.
    for (int x = 0; x < 20 && !partial; ++x) {
        SDL_Color c = _target.Pixel(Px({-250 - 160, 0}).x + x, Px({0, 0}).y);
        partial = c.r > 20 && c.r < 235;
    }
    EXPECT_TRUE(partial);
}

TEST_F(RendererTest, TextInkLiesWithinItsMeasuredBox) {
    DrawList list = List();
    DrawCommand& text = Add(list, DrawKind::Text, {0, 300}, {0, 0}, Color::White());
    text.text = "Sarumpa";
    text.style.size = 100;
    Draw(list);
    Vec2 measured = _renderer.Metrics().Measure("Sarumpa", text.style);
    SDL_Point centre = Px({0, 300});
    // The bounds start inside out, so the first inked pixel sets all four. If nothing is drawn
    // maxX stays -1, and the assert below stops the test before the bounds are used.
    int minX = 540, maxX = -1, minY = 960, maxY = -1;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            // Half brightness as the limit leaves out the faint pixels at the letters' soft edges.
            if (_target.Pixel(x, y).r > 128) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_NEAR((minX + maxX) / 2.0, centre.x, 4);
    EXPECT_NEAR(maxX - minX, measured.x / 2, measured.x / 2 * 0.1);
    // The measure is in canvas units: halved for pixels and halved again for the distance from the
    // centre, it becomes a quarter. One more pixel allows for rounding.
    EXPECT_GE(minY, centre.y - measured.y / 4 - 1);
    EXPECT_LE(maxY, centre.y + measured.y / 4 + 1);
    EXPECT_GT(maxY - minY, 100 / 2 * 0.5) << "letters are about the font's size tall";
}

TEST_F(RendererTest, LeftAlignedTextStartsAtTheBoxEdge) {
    DrawList list = List();
    DrawCommand& text = Add(list, DrawKind::Text, {0, 0}, {800, 100}, Color::White());
    text.text = "kata";
    text.style.size = 80;
    text.style.align = engine::TextAlign::Left;
    Draw(list);
    int first = -1;
    // Scans columns from the left and stops at the first with ink, in the 80 rows around the
    // centre. With no ink at all, first stays -1 and fails the check against the box edge at pixel
    // 70. The 6 pixels allowed there leave room for the gap a letter has on its own left side.
    for (int x = 0; x < 540 && first < 0; ++x) {
        for (int y = 440; y < 520; ++y) {
            if (_target.Pixel(x, y).r > 128) {
                first = x;
                break;
            }
        }
    }
    EXPECT_NEAR(first, Px({-400, 0}).x, 6);
}

TEST_F(RendererTest, RotatedImageTurnsWithItsNode) {
    DrawList list = List();
    DrawCommand& image = Add(list, DrawKind::Image, {0, 0}, {400, 400}, Color::White(), 90);
    image.image = "images/halves";
    Draw(list);
    // Turned a quarter counter-clockwise: the red left half now lies below the centre.
    EXPECT_TRUE(Near(At({0, -100}), 255, 0, 0, 30));
    EXPECT_TRUE(Near(At({0, 100}), 0, 0, 255, 30));
    // Away from the middle axis, to show that red fills the width of the lower half. The looser
    // tolerance is for a 40 pixel image stretched to 200 pixels.
    EXPECT_TRUE(Near(At({-150, -100}), 255, 0, 0, 30));
}

TEST_F(RendererTest, TintMultipliesTheImage) {
    DrawList list = List();
    DrawCommand& image = Add(list, DrawKind::Image, {0, 0}, {400, 400}, Color{1, 1, 1, 0.5f});
    image.image = "images/halves";
    Draw(list);
    // The tint is white at half alpha, so the image's red 255 over black comes out at about 128.
    EXPECT_TRUE(Near(At({-100, 0}), 128, 0, 0, 8));
}

TEST_F(RendererTest, TrailIsAThickRoundPolyline) {
    DrawList list = List();
    DrawCommand& trail = Add(list, DrawKind::Polyline, {0, 0}, {0, 0}, Color::Hex(0xffd93d));
    trail.thickness = 40;
    trail.points = {{-300, -400}, {0, -400}, {0, -100}};
    Draw(list);
    EXPECT_TRUE(Near(At({-150, -400}), 0xff, 0xd9, 0x3d));
    EXPECT_TRUE(Near(At({0, -250}), 0xff, 0xd9, 0x3d));
    // Half the thickness is 20, so 30 units off the line is outside. The same radius decides the
    // points below: 15 past the end is inside the cap, 18 on both axes is about 25 away and
    // outside it, and 10 on both axes from the bend is about 14 away and inside the join.
    EXPECT_TRUE(Near(At({-150, -400 + 30}), 0, 0, 0)) << "thickness is 40 units";
    EXPECT_TRUE(Near(At({-315, -400}), 0xff, 0xd9, 0x3d)) << "round cap";
    EXPECT_TRUE(Near(At({-318, -418}), 0, 0, 0)) << "outside the cap's circle";
    EXPECT_TRUE(Near(At({10, -410}), 0xff, 0xd9, 0x3d)) << "round join on the outer side";
}

// Distance in canvas units from `p` to the polyline through `points`.
float DistanceToLine(Vec2 p, const std::vector<Vec2>& points) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i], ab = points[i + 1] - a, ap = p - a;
        // t is how far along the segment the nearest point lies, held between 0 and 1 so that
        // beyond an end the distance is to the end itself. That gives the outline round ends, as
        // the trail has. Neighbouring points must differ, or the divisor is 0.
        float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
        best = std::min(best, (ap - ab * t).Length());
    }
    return best;
}

struct TrailCase {
    const char* name;
    std::vector<Vec2> points;
};

// A half-transparent white trail over black: every pixel well inside it is equally bright, however
// sharply it turns or crosses itself; its ends stay round and its edge soft.
TEST_F(RendererTest, TranslucentTrailIsEvenWhereItOverlapsItself) {
    const TrailCase cases[] = {
        {"sharp V", {{-300, 200}, {0, -300}, {300, 200}}},
        {"hairpin", {{-350, 300}, {300, 260}, {-350, 180}}},
        {"crossing", {{-300, -300}, {300, 300}, {300, -300}, {-300, 300}}},
        {"zigzag of short steps", {{-300, 0}, {-260, 60}, {-220, 0}, {-180, 60}, {-140, 0}, {-100, 60}}},
    };
    constexpr float kThickness = 60, kHalf = kThickness / 2;
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = List();
        DrawCommand& trail = Add(list, DrawKind::Polyline, {0, 0}, {0, 0}, Color{1, 1, 1, 0.5f});
        trail.thickness = kThickness;
        trail.points = c.points;
        Draw(list);
        int low = 255, high = 0, inside = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                // The reverse of Px, taken at the pixel's centre: pixel (270, 479) is the canvas
                // point (1, 1).
                Vec2 canvas{(x + 0.5f - 270) * 2, (480 - y - 0.5f) * 2};
                // Keeps to pixels at least 4 units, or 2 pixels, inside the trail's edge, so that
                // the soft rim does not count as uneven.
                if (DistanceToLine(canvas, c.points) > kHalf - 4)
                    continue;
                int r = _target.Pixel(x, y).r;
                low = std::min(low, r), high = std::max(high, r), ++inside;
            }
        }
        ASSERT_GT(inside, 100);
        // White at half alpha over black is about 128. A place painted twice would come to about
        // 191, which the limits here and on the next line both catch.
        EXPECT_NEAR(low, 128, 3);
        EXPECT_LE(high - low, 2) << "no darker overlap";

        // Round caps: along the line past its end the cap covers; where a square cap's corner would
        // be, it does not.
        Vec2 end = c.points.back(), d = end - c.points[c.points.size() - 2];
        // From here d has length 1 and points out past the trail's end, and n is d turned a
        // quarter, so the offsets below are plain canvas units.
        d = d * (1 / d.Length());
        Vec2 n{-d.y, d.x};
        EXPECT_NEAR(At(end + d * (kHalf - 6)).r, 128, 3);
        // 26 units out and 26 to the side is about 37 from the end: beyond the round cap's radius
        // of 30, yet within the corner of a square cap.
        EXPECT_LT(At(end + d * (kHalf - 4) + n * (kHalf - 4)).r, 4) << "a round cap, not a square one";
    }
}

TEST_F(RendererTest, TranslucentTrailEdgeIsSoft) {
    DrawList list = List();
    DrawCommand& trail = Add(list, DrawKind::Polyline, {0, 0}, {0, 0}, Color{1, 1, 1, 0.5f});
    trail.thickness = 60;
    trail.points = {{-300, 0}, {300, 40}};
    Draw(list);
    bool partial = false;
    // Walks down one pixel column from y 80 to -40. At x = 0 the line is at height 20 and reaches
    // about 30 to either side, so the scan crosses both edges. Well inside the trail red is 128,
    // so a value under 120 can only come from a partly covered pixel.
    for (int y = Px({0, 80}).y; y < Px({0, -40}).y && !partial; ++y) {
        int r = _target.Pixel(Px({0, 0}).x, y).r;
        partial = r > 8 && r < 120;
    }
    EXPECT_TRUE(partial);
}

// The layer only takes the trail: what lies under it shows through, and what comes after it is drawn
// over it on the picture itself, a second trail included.
TEST_F(RendererTest, LayeredTrailBlendsWithTheRestOfThePicture) {
    DrawList list = List();
    Add(list, DrawKind::Rect, {0, 0}, {400, 400}, Color::Hex(0xff0000));
    DrawCommand& trail = Add(list, DrawKind::Polyline, {0, 0}, {0, 0}, Color::Hex(0x0000ff, 0.5f));
    trail.thickness = 60;
    trail.points = {{-400, 100}, {400, 100}};
    DrawCommand& second = Add(list, DrawKind::Polyline, {0, 0}, {0, 0}, Color::Hex(0x00ff00, 0.5f));
    second.thickness = 60;
    second.points = {{-100, 300}, {-100, -300}};
    Add(list, DrawKind::Rect, {150, 100}, {60, 60}, Color::White());
    Draw(list);
    EXPECT_TRUE(Near(At({100, -100}), 255, 0, 0)) << "the box beside the trails";
    EXPECT_TRUE(Near(At({100, 100}), 128, 0, 128)) << "the blue trail over the box";
    EXPECT_TRUE(Near(At({-300, 100}), 0, 0, 128)) << "the blue trail beyond the box";
    EXPECT_TRUE(Near(At({-100, -100}), 128, 128, 0)) << "the green trail over the box";
    // Each trail at half alpha halves what is below it and adds half of its own colour: red (255,
    // 0, 0) becomes (128, 0, 128) under blue and then (64, 128, 64) under green. Drawing the two
    // trails in the other order would give a different colour.
    EXPECT_TRUE(Near(At({-100, 100}), 64, 128, 64)) << "green over blue over red";
    EXPECT_TRUE(Near(At({150, 100}), 255, 255, 255)) << "drawn after the trail";
}

TEST_F(RendererTest, MaskedShapesDrawOnlyInsideTheirMask) {
    DrawList list = List();
    // A scroll view's content: a wide box and a trail, masked to the left half of the canvas.
    DrawCommand& box = Add(list, DrawKind::Rect, {0, 400}, {800, 200}, Color::Hex(0xe63946));
    box.clipped = true;
    // The mask is given in canvas units as its lower left and upper right corners. The box runs
    // from -400 to 400 in x, so this mask cuts away its right half.
    box.clipMin = {-400, 300};
    box.clipMax = {0, 500};
    DrawCommand& trail = Add(list, DrawKind::Polyline, {0, 0}, {}, Color::Hex(0x2a9d8f));
    trail.points = {{-300, -200}, {300, -200}};
    trail.thickness = 40;
    trail.clipped = true;
    trail.clipMin = {-400, -300};
    trail.clipMax = {0, -100};
    // Unmasked again after them.
    Add(list, DrawKind::Rect, {300, 0}, {100, 100}, Color::White());
    Draw(list);
    EXPECT_TRUE(Near(At({-200, 400}), 0xe6, 0x39, 0x46));
    EXPECT_TRUE(Near(At({200, 400}), 0, 0, 0)) << "outside the mask";
    EXPECT_TRUE(Near(At({-200, -200}), 0x2a, 0x9d, 0x8f));
    EXPECT_TRUE(Near(At({200, -200}), 0, 0, 0)) << "outside the mask";
    // This box lies outside both masks, so it would vanish if a mask stayed in force after its own
    // command.
    EXPECT_TRUE(Near(At({300, 0}), 255, 255, 255));
}

TEST_F(RendererTest, BarsBesideAWideWindowTakeTheBackgroundColour) {
    OffscreenTarget wide{1600, 900};
    Renderer renderer{wide.Renderer(), wide.Surface()};
    DrawList list = List();
    // A canvas 1350 high fits 900 pixels at two thirds, which makes its 1080 width 720 pixels and
    // leaves bars of 440 on either side. Pixels 20 and 1580 are in the bars and 800 is on the
    // canvas.
    list.canvasHeight = 1350;
    list.clearColor = Color::Hex(0x5a2a3a);
    renderer.Draw(list);
    EXPECT_TRUE(Near(wide.Pixel(20, 450), 0x5a, 0x2a, 0x3a));
    EXPECT_TRUE(Near(wide.Pixel(1580, 450), 0x5a, 0x2a, 0x3a));
    EXPECT_TRUE(Near(wide.Pixel(800, 450), 0x5a, 0x2a, 0x3a));
}

// A missing image, a file that is no PNG and one cut short are each a plain box, named in the log.
TEST_F(RendererTest, AMissingOrDamagedImageIsAPlainBoxAndNamed) {
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before anything tries to load it.
    std::ofstream(_dir / "images" / "text.png") << "not a picture";
    std::ifstream whole(_dir / "images" / "halves.png", std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // Half of a real PNG keeps a valid start, so the damage shows only while the picture is
    // decoded, unlike text.png, which is wrong from its first byte.
    std::ofstream(_dir / "images" / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    for (const char* name : {"images/nowhere", "images/text", "images/cut"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so a message about an earlier image cannot satisfy the
        // check for this one.
        engine::LogCapture log;
        DrawList list = List();
        DrawCommand& image = Add(list, DrawKind::Image, {0, 0}, {200, 200}, Color::Hex(0x00ff00));
        image.image = name;
        Draw(list);
        EXPECT_TRUE(Near(At({0, 0}), 0, 255, 0));
        EXPECT_TRUE(log.Contains(name));
    }
}

TEST_F(RendererTest, DamagedFontFallsBackToTheDefault) {
    // Written before the first draw, so the font is found by its name and fails when it is opened,
    // which is not the same as a font that does not exist.
    std::ofstream(_dir / "fonts" / "Broken.ttf") << "not a font";
    engine::LogCapture log;
    DrawList list = List();
    DrawCommand& text = Add(list, DrawKind::Text, {0, 0}, {0, 0}, Color::White());
    text.text = "Halo";
    text.style.font = "Broken";
    text.style.size = 80;
    Draw(list);
    EXPECT_TRUE(log.Contains("Broken"));
    int ink = 0;
    // Counts bright pixels along the row through the text's centre, for 70 pixels to either side
    // of the middle.
    for (int x = 200; x < 340; ++x)
        ink += _target.Pixel(x, 480).r > 128;
    EXPECT_GT(ink, 0) << "drawn with the default face";
}

TEST_F(RendererTest, UnchangedTextsAreNotRenderedAgain) {
    DrawList list = List();
    for (int i = 0; i < 5; ++i) {
        DrawCommand& text = Add(list, DrawKind::Text, {0, i * 100.f}, {0, 0}, Color::White());
        text.text = "Kata " + std::to_string(i);
    }
    Draw(list);
    long first = _renderer.Texts().Renders();
    EXPECT_EQ(first, 5);
    for (DrawCommand& c : list.commands)
        c.color = Color::Hex(0xff0000);  // a new tint reuses the texture
    Draw(list);
    Draw(list);
    // Two more draws of the same words, in a new colour, must leave the count at 5.
    EXPECT_EQ(_renderer.Texts().Renders(), first);
    list.commands[0].text = "Kata baru";
    Draw(list);
    // One changed text costs one render; the other four are still reused, so the count is 6.
    EXPECT_EQ(_renderer.Texts().Renders(), first + 1);
}

TEST_F(RendererTest, NoFontAtAllDrawsPlainBoxes) {
    fs::remove_all(_dir / "fonts");
    engine::LogCapture log;
    DrawList list = List();
    DrawCommand& text = Add(list, DrawKind::Text, {0, 0}, {0, 0}, Color::White());
    text.text = "Halo";
    text.style.size = -5;  // a bad size too
    Draw(list);
    EXPECT_TRUE(log.Contains("default"));
    SDL_Color c = At({0, 0});
    // The box in place of the text must be visible but dimmer than the text's own white, even
    // though the size asked for is negative.
    EXPECT_GT(c.r, 30);
    EXPECT_LT(c.r, 128);
}

// --- shapes as fills draw what the mesh draws ---

struct FillCase {
    // Also becomes the test's name through the generators below, so it must be unique and use only
    // letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each test
    // calls it on a list of its own.
    void (*build)(DrawList& list);
    // SDL moves each corner of a turned triangle down to whole pixels, so the mesh's turned edges
    // wobble by up to half a pixel along their length where the fill's stay straight; a box turned a
    // little off upright loses its fading edge in steps on the mesh.
    int outsideNeighbours = 6;
};

// GoogleTest finds this by its name and the argument's type. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

// Like the fixture's Add, but a free function, as the table's lambdas are not members of the
// fixture. As with Add, finish with the returned command before making another.
DrawCommand& Shape(DrawList& list, DrawKind kind, Vec2 at, Vec2 size, Color color, float radius = 0) {
    DrawCommand& c = list.commands.emplace_back();
    c.kind = kind;
    c.transform = Affine2D::Translate(at.x, at.y);
    c.size = size;
    c.color = color;
    c.cornerRadius = radius;
    return c;
}

DrawCommand& Line(DrawList& list, std::vector<Vec2> points, float thickness, Color color) {
    DrawCommand& c = list.commands.emplace_back();
    c.kind = DrawKind::Polyline;
    c.points = std::move(points);
    c.thickness = thickness;
    c.color = color;
    return c;
}

// Each entry is drawn by both ShapeFills and DiscCorners, so a case added here must hold for the
// fills and for the GPU renderer. The fractional positions and sizes put edges between pixels,
// where two ways of drawing are most likely to differ.
const FillCase kFillCases[] = {
    {"OpaqueBoxesOffThePixelGrid",
     [](DrawList& l) {
         Shape(l, DrawKind::Rect, {13.3f, 7.7f}, {301.5f, 157.3f}, Color::Hex(0xe63946));
         Shape(l, DrawKind::Rect, {-300.9f, -400.2f}, {99.1f, 401.7f}, Color::Hex(0x2a9d8f), 30.3f);
     }},
    {"GradientsRoundedAndSquare",
     [](DrawList& l) {
         DrawCommand& backdrop = Shape(l, DrawKind::Rect, {0, 0}, {1080, 1920}, Color::Hex(0x3a0ca3));
         backdrop.gradient = true;
         backdrop.color2 = Color::Hex(0xf72585);
         // A radius of half the side turns this box into a full circle, so the gradient has to
         // follow a curved edge from top to bottom.
         DrawCommand& button = Shape(l, DrawKind::Rect, {200, 300}, {140, 140}, Color::Hex(0xffd166), 70);
         button.gradient = true;
         button.color2 = Color::Hex(0xef476f);
     }},
    {"TranslucentShapesOverOthers",
     [](DrawList& l) {
         Shape(l, DrawKind::Rect, {0, 0}, {1080, 1920}, Color::Hex(0x1d3557));
         Shape(l, DrawKind::Rect, {-100, 100}, {500, 300}, Color::White());
         Shape(l, DrawKind::Rect, {0, 0}, {840, 643}, Color::White().WithAlpha(0.14f), 56);
         Shape(l, DrawKind::Rect, {0, 800}, {1080, 180}, Color::Black().WithAlpha(0.16f));
         Shape(l, DrawKind::Rect, {150, -300}, {230, 72}, Color::Hex(0xa8dadc).WithAlpha(0.35f), 36);
     }},
    {"DiscsLargeAndSmall",
     [](DrawList& l) {
         Shape(l, DrawKind::Circle, {0, -500}, {640, 0}, Color::White().WithAlpha(0.05f));
         Shape(l, DrawKind::Circle, {0, -500}, {470, 0}, Color::Hex(0xf1faee).WithAlpha(0.94f));
         Shape(l, DrawKind::Circle, {300.4f, 400.6f}, {23, 0}, Color::Hex(0xe63946));
         Shape(l, DrawKind::Circle, {-300, 400}, {11, 0}, Color::White().WithAlpha(0.55f));
     }},
    {"UpsideDownMaskedTurnedAndTiny",
     [](DrawList& l) {
         DrawCommand& flipped = Shape(l, DrawKind::Rect, {-200, 0}, {300, 500}, Color::Hex(0xff0000), 20);
         // Multiplied on the right, the flip acts on the shape before it is moved, so the box
         // stays in its place and only its gradient turns over, with blue on top.
         flipped.transform = flipped.transform * Affine2D::Scale(1, -1);
         flipped.gradient = true;
         flipped.color2 = Color::Hex(0x0000ff);
         DrawCommand& masked = Shape(l, DrawKind::Rect, {250, 0}, {400, 400}, Color::Hex(0x06d6a0), 40);
         masked.clipped = true;
         masked.clipMin = {100, -150};
         masked.clipMax = {500, 120};
         DrawCommand& turned = Shape(l, DrawKind::Rect, {0, 600}, {300, 100}, Color::Hex(0xffd166), 10);
         turned.transform = turned.transform * Affine2D::RotateDegrees(30);
         Shape(l, DrawKind::Rect, {0, -600}, {3, 3}, Color::White());
     }},
    {"TurnedBoxesAsTheTilesOfATitle",
     [](DrawList& l) {
         Shape(l, DrawKind::Rect, {0, 0}, {1080, 1920}, Color::Hex(0x1d3557));
         const float turns[] = {4, -4, 30, 41, 90, 137.5f};
         for (int i = 0; i < 6; ++i) {
             // Two columns and three rows: the integer division gives rows at 600, 100 and -400,
             // and the remainder gives columns at -300 and 200.
             Vec2 at{-300.f + (i % 2) * 500, 600.f - (i / 2) * 500};
             const Affine2D turn = Affine2D::RotateDegrees(turns[i]);
             DrawCommand& shadow =
                 Shape(l, DrawKind::Rect, at + Vec2{0, -12}, {244, 244}, Color::Black().WithAlpha(0.3f), 48);
             shadow.transform = shadow.transform * turn;
             // The radius grows from 0 to 100 over the six boxes. The last one is more than half
             // the height of 190.5, so both ways of drawing must deal with a radius that does not
             // fit.
             DrawCommand& face = Shape(l, DrawKind::Rect, at, {244, 190.5f}, Color::Hex(0xffd166), i * 20.f);
             face.transform = face.transform * turn;
         }
         // Stretched and turned with square corners; a turned gradient stays a mesh.
         DrawCommand& bar = Shape(l, DrawKind::Rect, {0, -800}, {300, 60}, Color::Hex(0xe63946));
         // The stretch applies before the turn, so the bar stays a rectangle. Turning first and
         // then stretching unevenly would skew it.
         bar.transform = bar.transform * Affine2D::RotateDegrees(12) * Affine2D::Scale(1.5f, 0.7f);
         DrawCommand& shade = Shape(l, DrawKind::Rect, {0, 0}, {200, 120}, Color::White(), 20);
         shade.transform = shade.transform * Affine2D::RotateDegrees(-20);
         shade.gradient = true;
         shade.color2 = Color::Hex(0x06d6a0);
     },
     16},
    {"StrokesAtEveryTurnAsOnAPrizeWheel",
     [](DrawList& l) {
         // Slices of overlapping strokes, turned off the pixel grid, and loose strokes apart.
         Shape(l, DrawKind::Rect, {0, 0}, {1080, 1920}, Color::Hex(0x2b1e66));
         const Color colours[] = {Color::Hex(0xff6b6b), Color::Hex(0x35b7a6), Color::Hex(0xffcd3c)};
         for (int k = 0; k < 60; ++k) {
             float a = (k * 6.f + 3.3f) * engine::kPi / 180;
             Vec2 dir{std::cos(a), std::sin(a)};
             // Strokes are 6 degrees apart, which at radius 440 is about 46 units. At 56 thick
             // they overlap and leave no gaps, and ten in a row share a colour, making six slices.
             DrawCommand& stroke = Line(l, {dir * 60, dir * 440}, 56, colours[(k / 10) % 3]);
             stroke.transform = Affine2D::Translate(0.3f, 300.7f) * Affine2D::RotateDegrees(17.5f);
         }
         for (int k = 0; k < 6; ++k) {
             float a = (k * 60.f + 10) * engine::kPi / 180;
             Vec2 dir{std::cos(a), std::sin(a)};
             // The widths grow from 19.5 to 54.5, and at their inner ends the strokes start 100
             // units from the centre, so these do not fill a disc and their side edges can be
             // compared.
             Line(l, {dir * 100 + Vec2{0, -500}, dir * 380 + Vec2{0, -500}}, 19.5f + k * 7, colours[k % 3]);
         }
     },
     12},
    {"RingsTurnedWithAWheelAndMirrored",
     [](DrawList& l) {
         // A turned ring is the same ring: the rim of a turning wheel, a coin's edge, a mirrored one.
         Shape(l, DrawKind::Rect, {0, 0}, {1080, 1920}, Color::Hex(0x2b1e66));
         const float turns[] = {17.5f, 45, 101.3f, -63};
         for (int i = 0; i < 4; ++i) {
             // The rings shrink from 420 to 150 across and from 36 to 12 thick, in a grid of two
             // by two.
             DrawCommand& rim = Shape(l, DrawKind::Ring, {-250.f + (i % 2) * 500, 500.f - (i / 2) * 700},
                                      {420.f - i * 90, 0}, Color::Hex(0xffcd3c), 0);
             rim.thickness = 36 - i * 8;
             rim.transform =
                 Affine2D::Translate(0.4f, -0.3f) * rim.transform * Affine2D::RotateDegrees(turns[i]);
         }
         DrawCommand& mirrored =
             Shape(l, DrawKind::Ring, {0, -650}, {300, 0}, Color::White().WithAlpha(0.6f));
         mirrored.thickness = 20;
         mirrored.transform = mirrored.transform * Affine2D::Scale(-1, 1) * Affine2D::RotateDegrees(30);
         // Sheared: not a circle any more, so it stays a mesh.
         DrawCommand& sheared = Shape(l, DrawKind::Ring, {0, 0}, {200, 0}, Color::Hex(0x35b7a6));
         sheared.thickness = 24;
         sheared.transform = sheared.transform * Affine2D{1, 0, 0.4f, 1, 0, 0};
     },
     12},
    {"TextsTurnedAsOnAPrizeWheel",
     [](DrawList& l) {
         Shape(l, DrawKind::Rect, {0, 0}, {1080, 1920}, Color::Hex(0x4aa3df));
         const float turns[] = {22.5f, 67.5f, -112.5f, 180, 3};
         for (int i = 0; i < 5; ++i) {
             // The angles include one upside down and one of only 3 degrees, where the edges of
             // the letters cross pixel rows slowly.
             DrawCommand& label = Shape(l, DrawKind::Text, {-250.f + (i % 2) * 500, 600.f - (i / 2) * 400},
                                        {0, 0}, i % 2 ? Color::White() : Color::Hex(0x2b1e66));
             label.text = "30";
             label.style.size = 64 + i * 10;
             label.style.bold = true;
             label.transform = label.transform * Affine2D::RotateDegrees(turns[i]);
         }
     },
     12},
    {"TranslucentTrailsTurningAndCrossing",
     [](DrawList& l) {
         Shape(l, DrawKind::Rect, {0, 0}, {400, 400}, Color::Hex(0xe63946));
         Line(l, {{-300, 200}, {0, -300}, {300, 200}}, 60, Color::White().WithAlpha(0.5f));
         Line(l, {{-300, -300}, {300, 300}, {300, -300}, {-300, 300}}, 44, Color::Hex(0x2a9d8f, 0.55f));
         // Straight, so the mesh draws it with its alpha and no layer.
         Line(l, {{-400, -150}, {350, 100}}, 50, Color::White().WithAlpha(0.7f));
     },
     12},
    {"OpaqueLinesTurningAsAPadlockAndATick",
     [](DrawList& l) {
         Shape(l, DrawKind::Rect, {0, 0}, {1080, 1920}, Color::Hex(0x4a4e69));
         Line(l, {{-260, 0}, {-260, 120}, {-230, 190}, {-160, 225}, {-90, 190}, {-60, 120}, {-60, 0}}, 26.5f,
              Color::Hex(0xe0e0e8));
         Line(l, {{60.3f, -300.2f}, {160, -420}, {400.7f, -150}}, 44, Color::Hex(0xffd166));
         DrawCommand& turned = Line(l, {{-300, 500}, {300, 500}, {0, 700}}, 30, Color::Hex(0x06d6a0));
         turned.transform = Affine2D::RotateDegrees(25);
     }},
    {"HairlinesAndDots",
     [](DrawList& l) {
         // At half a pixel per unit this line is only 0.6 of a pixel wide, so it never fully
         // covers a pixel.
         Line(l, {{-400, 300}, {400, 340}}, 1.2f, Color::White());
         Line(l, {{-400, 200}, {400, 170}}, 3, Color::White());
         // A single point, and below it two equal points, give a line no direction to work from.
         // Both ways of drawing must still agree on what appears.
         Line(l, {{120.3f, -200.6f}}, 40, Color::Hex(0xffd93d));
         Line(l, {{-120, -200}, {-120, -200}}, 3, Color::Hex(0xffd93d, 0.5f));
         DrawCommand& masked = Line(l, {{-400, -500}, {400, -420}}, 50, Color::Hex(0x06d6a0));
         masked.clipped = true;
         masked.clipMin = {-200, -600};
         masked.clipMax = {150, -440};
     }},
};

class ShapeFills : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ShapeFills, DrawWhatTheMeshDrawsUpToEdgesMovedWithinAPixel) {
    DrawList list = List();
    GetParam().build(list);
    OffscreenTarget meshTarget{540, 960};
    Renderer mesh{meshTarget.Renderer(), meshTarget.Surface()};
    // Must come before the draw: this renderer is the reference and uses meshes, while the
    // fixture's own keeps its default setting.
    mesh.SetShapeFills(false);
    mesh.Draw(list);
    Draw(list);
    PictureDistance d = Compare(meshTarget, _target);
    // The cases set their own limit for edges. The two checks below are the same for all: away
    // from edges no channel may be more than 6 apart, and over the whole picture the channels must
    // differ by less than one step of 255 on average.
    EXPECT_LE(d.outsideNeighbours, GetParam().outsideNeighbours);
    EXPECT_LE(d.worstInside, 6);
    EXPECT_LT(d.mean, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeFills, ::testing::ValuesIn(kFillCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A GPU renderer draws rounded boxes and discs as quads over a texture of discs. Drawn by the GL
// renderer on SDL's offscreen driver (no display needed), they match its meshes up to edges moved
// within a pixel.
struct GpuComparison {
    bool drawn = false;  // false: no GL renderer here
    PictureDistance distance;
};

// `list` drawn on the GL renderer as meshes and with disc corners (texts with textures of their
// own, and in the texture of discs), each after the lists `before`. In a child process: Mesa's driver
// leaks at exit and is unloaded by then, so its leaks cannot be suppressed by name; the child ends
// without the leak check.
GpuComparison CompareOnGpu(const DrawList& list, const std::vector<DrawList>& before = {}) {
    // The child sends its result back through this pipe as raw bytes. That works because the
    // struct holds only numbers and both processes run the same program.
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        GpuComparison out;
        // Has to be set before the video subsystem starts, which is when SDL chooses its driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Window* window = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                                 ? SDL_CreateWindow("discs", 0, 0, 540, 960, SDL_WINDOW_HIDDEN)
                                 : nullptr;
        SDL_Renderer* gpu = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        // A software renderer would not exercise the GPU path, so it counts as not drawn, as does
        // any step above that failed.
        if (gpu && SDL_GetRendererInfo(gpu, &info) == 0 && std::string(info.name) != "software") {
            OffscreenTarget mesh{540, 960}, discs{540, 960};
            for (OffscreenTarget* into : {&mesh, &discs}) {
                // A new Renderer for each pass over the same SDL renderer, so textures made in the
                // mesh pass are not carried into the other one. The setting comes before the
                // earlier lists, which must fill the same texture that the compared list will use.
                Renderer renderer{gpu};
                renderer.SetDiscCorners(into == &discs);
                for (const DrawList& earlier : before)
                    renderer.Draw(earlier);
                renderer.Draw(list);
                SDL_Surface* s = into->Surface();
                // Copies the picture out before the next pass draws over it, in the surface's own
                // format and pitch so that Compare can read it with Pixel.
                SDL_RenderReadPixels(gpu, nullptr, s->format->format, s->pixels, s->pitch);
            }
            out = {true, Compare(mesh, discs)};
        }
        ssize_t written = write(fds[1], &out, sizeof out);
        // _exit skips the exit handlers, and with them the leak check. It also keeps the child
        // from returning into the test and running the remaining tests a second time.
        _exit(written == sizeof out ? 0 : 1);
    }
    // The parent must close its own writing end before reading. Otherwise, if the child died
    // without writing, the read would wait for ever instead of returning 0.
    close(fds[1]);
    GpuComparison out;
    ssize_t got = pid > 0 ? read(fds[0], &out, sizeof out) : 0;
    close(fds[0]);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    // A failed fork ends here too, as got is then 0. A crash in the child is thus a test failure,
    // while a child that found no GL renderer exits normally with drawn still false.
    if (got != sizeof out || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the GL drawing process failed";
    return out;
}

class DiscCorners : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(DiscCorners, DrawWhatTheMeshDrawsUpToEdgesMovedWithinAPixel) {
    DrawList list = List();
    GetParam().build(list);
    GpuComparison gpu = CompareOnGpu(list);
    // Not a failure: a machine without such a renderer has nothing to compare.
    if (!gpu.drawn)
        GTEST_SKIP() << "no GL renderer on SDL's offscreen driver";
    EXPECT_LE(gpu.distance.outsideNeighbours, GetParam().outsideNeighbours);
    EXPECT_LE(gpu.distance.worstInside, 6);
    EXPECT_LT(gpu.distance.mean, 1.0);
}

// Texts in the texture they share with the shapes look as they do from textures of their own: at
// once, and after a screen with more text than that texture has room for. Upright, as most texts
// are: a text whose edge falls between pixels is filtered against its clear border here and against
// its own edge texels in a texture of its own, so a few edge pixels differ by up to an eighth. (Turned,
// the texts from textures of their own show a darker rim at their letters' edges; not compared.)
TEST_F(RendererTest, TextsInTheTextureOfDiscsLookAsFromTexturesOfTheirOwn) {
    DrawList list = List();
    const char* words[] = {"Sarumpa", "Pilih Level", "Teka-teki kata & TTS", "10", "Bab 1/30"};
    for (int i = 0; i < 5; ++i) {
        Shape(list, DrawKind::Rect, {0, 700.f - i * 300}, {700, 160}, Color::Hex(0x3a0ca3), 40);
        DrawCommand& text = Add(list, DrawKind::Text, {0, 700.f - i * 300}, {0, 0},
                                i % 2 ? Color::White() : Color::Hex(0xffd166));
        text.text = words[i];
        text.style.size = 40.f + 15 * i;
    }
    DrawCommand& wrapped = Add(list, DrawKind::Text, {0, -850}, {600, 0}, Color::White());
    wrapped.text = "Mau main apa dulu? Kamu bisa ganti mode kapan saja lewat tombol di atas.";
    wrapped.style.size = 44;
    DrawList crowded = List();
    // 300 different texts at a large size, meant to need more room than the shared texture has, so
    // that it must cope with running out.
    for (int i = 0; i < 300; ++i) {
        DrawCommand& text = Add(crowded, DrawKind::Text, {0, 0}, {0, 0}, Color::White());
        text.text = "teks nomor " + std::to_string(i);
        text.style.size = 120;
    }
    // The first round draws the list alone. The second draws the list, then the crowd, then the
    // list again, so its texts must still look right after the crowd has competed for their room.
    // The size in the messages, 0 or 2, tells the rounds apart.
    for (const std::vector<DrawList>& before : {std::vector<DrawList>{}, {list, crowded}}) {
        GpuComparison gpu = CompareOnGpu(list, before);
        if (!gpu.drawn)
            GTEST_SKIP() << "no GL renderer on SDL's offscreen driver";
        // 32 of 256 steps is the eighth allowed above for edge pixels; away from edges the usual
        // limit of 6 holds.
        EXPECT_LE(gpu.distance.outsideNeighbours, 32) << before.size();
        EXPECT_LE(gpu.distance.worstInside, 6) << before.size();
        EXPECT_LT(gpu.distance.mean, 0.25) << before.size();
    }
}

// The same table as for ShapeFills, so a failing case has the same name in both suites and can be
// compared between them.
INSTANTIATE_TEST_SUITE_P(Shapes, DiscCorners, ::testing::ValuesIn(kFillCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace desktop
