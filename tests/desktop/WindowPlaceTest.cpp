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
        engine::MemoryPrefStore store;
        store.SetInt(WindowPlace::kWidthKey, c.width);
        store.SetInt(WindowPlace::kHeightKey, c.height);
        std::optional<WindowPlace> place = WindowPlace::Load(store);
        ASSERT_EQ(place.has_value(), c.loaded.has_value()) << c.width << "x" << c.height;
        if (place) {
            EXPECT_EQ((WindowPlace::Size{place->width, place->height}), *c.loaded)
                << c.width << "x" << c.height;
            EXPECT_FALSE(place->x) << "no position kept: centred";
        }
    }
    engine::MemoryPrefStore words;
    words.SetString(WindowPlace::kWidthKey, "wide");
    words.SetInt(WindowPlace::kHeightKey, 600);
    EXPECT_FALSE(WindowPlace::Load(words));
}

TEST(WindowPlace, AKeptPlaceIsPartOfAnExportableSave) {
    engine::MemoryPrefStore store;
    WindowPlace place;
    place.x = -2000;
    place.y = 10;
    place.fullscreen = true;
    place.Store(store);
    EXPECT_TRUE(SaveSchema::Problems(store.Entries()).empty());
}

}  // namespace
}  // namespace desktop
