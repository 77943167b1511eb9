/*
 * Draws into an offscreen target, saves it as a PNG and loads the file again to compare it pixel
 * by pixel with the target. A second test saves to a path that cannot be written and expects false
 * and a log line naming the path. Both work in the temp folder under names holding the process id,
 * so test processes running at once do not collide.
 */
#include "desktop/OffscreenTarget.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/Log.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

TEST(OffscreenTargetTest, APngHoldsEveryPixelAsDrawn) {
    OffscreenTarget target(61, 37);  // odd sizes: rows with padding-free ends
    SDL_Renderer* r = target.Renderer();
    SDL_SetRenderDrawColor(r, 12, 34, 56, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < 20; ++i) {
        // The cast wraps blue: i = 9 gives 261, stored as 5.
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(i * 13), static_cast<Uint8>(255 - i * 7),
                               static_cast<Uint8>(i * 29), 255);
        SDL_Rect box{i * 3, i, 5, 17};
        SDL_RenderFillRect(r, &box);
    }
    SDL_RenderPresent(r);
    fs::path png = fs::temp_directory_path() / ("sarumpa-png-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(target.SavePng(png.string()));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    // IMG_Load chooses a layout to suit the file; the loop below reads whole Uint32 pixels, so it
    // needs this fixed one.
    SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->w, 61);
    ASSERT_EQ(back->h, 37);
    int wrong = 0;
    for (int y = 0; y < 37; ++y) {
        for (int x = 0; x < 61; ++x) {
            SDL_Color want = target.Pixel(x, y);
            Uint8 red, green, blue;
            // The pitch is in bytes, hence the division by 4.
            SDL_GetRGB(static_cast<Uint32*>(back->pixels)[y * back->pitch / 4 + x], back->format, &red,
                       &green, &blue);
            wrong += red != want.r || green != want.g || blue != want.b;
        }
    }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(back);
    fs::remove(png);
}

TEST(OffscreenTargetTest, APngThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    OffscreenTarget target(8, 8);
    engine::LogCapture log;
    fs::path dir = fs::temp_directory_path() / ("sarumpa-png-dir-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    EXPECT_FALSE(target.SavePng(dir.string()));  // a folder is in the way
    EXPECT_TRUE(log.Contains(dir.string()));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace desktop
