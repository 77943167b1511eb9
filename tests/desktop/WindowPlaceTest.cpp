// The window's place in the store: what is kept reads back, and a damaged or unusable one is left
// for the default rather than opening a window nobody can use.
#include "desktop/WindowPlace.h"

#include <gtest/gtest.h>

#include "app/SaveSchema.h"
#include "platform/store/MemoryPrefStore.h"

namespace desktop {
namespace {

TEST(WindowPlace, WhatIsKeptReadsBack) {
    engine::MemoryPrefStore store;
    // An empty store gives no place at all, not one filled with default sizes.
    EXPECT_FALSE(WindowPlace::Load(store)) << "nothing kept yet";
    WindowPlace place;
    place.width = 1200;
    place.height = 600;
    place.x = -40;  // a screen left of the first one
    place.y = 30;
    place.fullscreen = true;
    place.Store(store);
    std::optional<WindowPlace> back = WindowPlace::Load(store);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 1200);
    EXPECT_EQ(back->height, 600);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 30);
    EXPECT_TRUE(back->fullscreen);
}

TEST(WindowPlace, UnusableSizesAreRefusedOrRaisedToTheSmallestWindow) {
    struct Case {
        int width, height;
        std::optional<WindowPlace::Size> loaded;
    };
    // Zero, negative and huge sizes are refused, while merely small ones are raised. The smallest
    // window follows the shape: 200 x 300 is upright and grows to 360 x 640, but 700 x 300 lies
    // flat, where the least is 640 x 360, so only its height changes.
    const Case cases[] = {
        {0, 960, std::nullopt},
        {540, -1, std::nullopt},
        {100000, 960, std::nullopt},
        {200, 300, WindowPlace::Size{360, 640}},  // portrait, raised
        {700, 300, WindowPlace::Size{700, 360}},  // landscape turn
        {360, 640, WindowPlace::Size{360, 640}},
        {1200, 600, WindowPlace::Size{1200, 600}},
    };
    for (const Case& c : cases) {
        // A new store for each case, so that no key of the case before is read.
        engine::MemoryPrefStore store;
        store.SetInt(WindowPlace::kWidthKey, c.width);
        store.SetInt(WindowPlace::kHeightKey, c.height);
        std::optional<WindowPlace> place = WindowPlace::Load(store);
        ASSERT_EQ(place.has_value(), c.loaded.has_value()) << c.width << "x" << c.height;
        if (place) {
            // The extra parentheses keep the macro from splitting the braces at their comma.
            EXPECT_EQ((WindowPlace::Size{place->width, place->height}), *c.loaded)
                << c.width << "x" << c.height;
            EXPECT_FALSE(place->x) << "no position kept: centred";
        }
    }
    // A value of the wrong type under one key refuses the whole place, even though the height is
    // usable.
    engine::MemoryPrefStore words;
    words.SetString(WindowPlace::kWidthKey, "wide");
    words.SetInt(WindowPlace::kHeightKey, 600);
    EXPECT_FALSE(WindowPlace::Load(words));
}

// The window's frame corner and size as they open on the screens there are now.
TEST(WindowPlace, AKeptPlaceOpensWhollyOnAScreenThereIsNow) {
    using Area = WindowPlace::Area;
    // An area is x, y, width and height; the second screen below begins at x = 1920, right where
    // the first one ends.
    const std::vector<Area> wide{{0, 0, 1920, 1080}};
    const std::vector<Area> small{{0, 0, 1280, 720}};
    const std::vector<Area> twoScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        std::vector<Area> screens;
        int x, y, width, height;
        int fittedX, fittedY, fittedWidth, fittedHeight;
    };
    // The frame needs 32 above the window's own height. At 1500, 700 on the wide screen, x goes
    // back to 1920 - 700 = 1220 and y to 1080 - 32 - 900 = 148. On the small screen the height
    // shrinks to 720 - 32 = 688. In the last case 468 would be left, below the least height of
    // 640, so 640 wins and the window starts at the top.
    const Case cases[] = {
        {"on the screen: as kept", wide, 614, 148, 700, 900, 614, 148, 700, 900},
        {"dragged partly off the right and bottom", wide, 1500, 700, 700, 900, 1220, 148, 700, 900},
        {"dragged partly off the top left", wide, -300, -50, 540, 960, 0, 0, 540, 960},
        {"a smaller screen: smaller and on it", small, 1500, 700, 700, 900, 580, 0, 700, 688},
        {"on the second screen: kept there", twoScreens, 2100, 20, 540, 960, 2100, 20, 540, 960},
        {"mostly on the second screen, off its foot", twoScreens, 2800, 500, 540, 960, 2660, 32, 540, 960},
        {"on a screen since unplugged", wide, 2100, 40, 540, 960, 1380, 40, 540, 960},
        {"a screen too small for the smallest window", {{0, 0, 600, 500}}, 10, 10, 540, 960, 10, 0, 540, 640},
    };
    for (const Case& c : cases) {
        WindowPlace place;
        place.x = c.x;
        place.y = c.y;
        place.width = c.width;
        place.height = c.height;
        // Fitting changes position and size but has to carry this flag over.
        place.fullscreen = true;
        const WindowPlace fitted = place.FitTo(c.screens, 32);
        EXPECT_EQ(fitted.x, c.fittedX) << c.what;
        EXPECT_EQ(fitted.y, c.fittedY) << c.what;
        EXPECT_EQ((WindowPlace::Size{fitted.width, fitted.height}),
                  (WindowPlace::Size{c.fittedWidth, c.fittedHeight}))
            << c.what;
        EXPECT_TRUE(fitted.fullscreen) << c.what;
    }

    WindowPlace centred;
    centred.width = 540;
    centred.height = 960;
    // Only the size is fitted here: 960 becomes 688, and the missing position must stay missing
    // rather than turn into a corner.
    const WindowPlace fitted = centred.FitTo(small, 32);
    EXPECT_FALSE(fitted.x) << "a window without a kept position stays centred";
    EXPECT_EQ((WindowPlace::Size{fitted.width, fitted.height}), (WindowPlace::Size{540, 688}));
    EXPECT_EQ(centred.FitTo({}, 32).height, 960) << "no screen known: as kept";
}

TEST(WindowPlace, AKeptPlaceIsPartOfAnExportableSave) {
    engine::MemoryPrefStore store;
    WindowPlace place;
    // A negative position is a valid one, so the save's schema has to accept it along with the
    // fullscreen flag.
    place.x = -2000;
    place.y = 10;
    place.fullscreen = true;
    place.Store(store);
    EXPECT_TRUE(SaveSchema::Problems(store.Entries()).empty());
}

}  // namespace
}  // namespace desktop
