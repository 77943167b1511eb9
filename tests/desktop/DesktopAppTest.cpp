/*
 * Runs the whole desktop application in screenshot mode and judges it from outside, by its exit
 * status, its save callback and the picture it leaves on disk. One run draws the built-in shapes
 * scene and reads a pixel back from the PNG; the other is given a path it cannot write and must
 * report failure.
 */
#include "desktop/DesktopApp.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "desktop/TestScenes.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

TEST(DesktopAppTest, ScreenshotWritesTheLastFrameAndSaves) {
    fs::path png = fs::temp_directory_path() / ("sarumpa-shot-" + std::to_string(::getpid()) + ".png");
    Options options;
    options.screenshot = png.string();
    options.width = 270;
    options.height = 480;
    options.scene = kShapesScene;
    options.frames = 3;
    DesktopApp app;
    int saves = 0;
    app.onSaveRequested = [&] { ++saves; };
    ASSERT_EQ(app.Run(options), 0);
    EXPECT_EQ(saves, 1);
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    // Converting to a fixed 32-bit format lets the pixels be read as Uint32, whatever layout the
    // PNG loader chose.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 270);
    EXPECT_EQ(shot->h, 480);
    // The red box of the test scene, at its known place (a quarter pixel per canvas unit).
    ShapesScene::Layout layout = ShapesScene::LayoutFor(1920);
    // The 270 pixel window shows a 1080 unit canvas, hence the division by 4. Its centre is pixel
    // (135, 240), and y is subtracted because canvas y points up.
    int x = static_cast<int>(135 + layout.redBox.x / 4), y = static_cast<int>(240 - layout.redBox.y / 4);
    Uint8 r = 0, g = 0, b = 0;
    // The pitch is in bytes, so dividing by 4 turns the row offset into pixels.
    SDL_GetRGB(static_cast<Uint32*>(shot->pixels)[y * shot->pitch / 4 + x], shot->format, &r, &g, &b);
    EXPECT_GT(r, 200);
    EXPECT_LT(g, 90);
    SDL_FreeSurface(shot);
    fs::remove(png);
}

TEST(DesktopAppTest, UnwritableScreenshotFails) {
    Options options;
    options.screenshot = "/nonexistent-folder/shot.png";
    options.width = 64;
    options.height = 128;
    DesktopApp app;
    EXPECT_NE(app.Run(options), 0);
}

}  // namespace
}  // namespace desktop
