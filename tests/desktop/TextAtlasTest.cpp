/*
 * Checks how the atlas hands out rectangles for texts inside a fixed area: the slots carry a
 * border, do not overlap, and group texts of similar height in rows.
 */
#include "desktop/TextAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop {
namespace {

bool Apart(const SDL_Rect& a, const SDL_Rect& b) {
    return !SDL_HasIntersection(&a, &b);
}

TEST(TextAtlasTest, PlacesTextsApartWithAClearBorderInsideItsArea) {
    TextAtlas atlas({0, 100, 200, 60});
    std::vector<SDL_Rect> slots;
    // Two rows: tall texts, then a short one that would waste a tall row.
    for (auto [w, h] : {std::pair{50, 20}, {60, 18}, {70, 20}, {40, 8}, {30, 7}}) {
        // The first three slots are 52, 62 and 72 wide, 186 of the 200, so the fourth at 42 cannot
        // stand beside them.
        std::optional<SDL_Rect> slot = atlas.Place(w, h);
        ASSERT_TRUE(slot) << w << "x" << h;
        EXPECT_EQ(slot->w, w + 2);
        EXPECT_EQ(slot->h, h + 2);
        EXPECT_GE(slot->x, 0);
        EXPECT_GE(slot->y, 100);
        EXPECT_LE(slot->x + slot->w, 200);
        EXPECT_LE(slot->y + slot->h, 160);
        for (const SDL_Rect& other : slots)
            EXPECT_TRUE(Apart(*slot, other));
        slots.push_back(*slot);
    }
    EXPECT_EQ(slots[3].y, slots[4].y) << "the short texts share a row of their own";
    EXPECT_NE(slots[3].y, slots[0].y);
}

TEST(TextAtlasTest, RefusesWhatCannotFitAndMakesRoomOnlyWhenCleared) {
    TextAtlas atlas({0, 0, 100, 40});
    // The border counts against the area: 99 + 2 is over 100 wide, and below 39 + 2 is over 40
    // high.
    EXPECT_FALSE(atlas.Place(99, 10)) << "no room for the border";
    EXPECT_FALSE(atlas.Place(10, 39));
    EXPECT_FALSE(atlas.Place(0, 5));
    ASSERT_TRUE(atlas.Place(90, 30));
    EXPECT_FALSE(atlas.Place(90, 30)) << "full";
    // The number has to change on Clear, because the space of earlier slots is handed out again.
    const int generation = atlas.Generation();
    atlas.Clear();
    EXPECT_NE(atlas.Generation(), generation);
    std::optional<SDL_Rect> again = atlas.Place(90, 30);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->y, 0);
}

}  // namespace
}  // namespace desktop
