// A recorded finger placed along the ring of letters: the point between two slots, round the ring
// past the last one, and nothing for a position the line cannot mean.
#include "desktop/ReplayTarget.h"

#include <gtest/gtest.h>

#include "board/LineDrawer.h"

namespace desktop {
namespace {

TEST(ReplayTarget, ASlotPositionIsAPointAlongTheRingOfLettersWhateverTheyHold) {
    LineDrawer drawer;
    // World units; the targets come back in canvas units (100 to one).
    drawer.letterPositions = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    drawer.currentIndexes = {0, 1, 2};  // every letter picked: no free slot, the point is still there
    struct Case {
        const char* target;
        engine::Vec2 at;
    };
    const Case cases[] = {
        {"slot:0", {0, 100}},    {"slot:1.5", {50, -50}}, {"slot:2.5", {0, 0}},
        {"slot:3.25", {25, 75}}, {"slot:7", {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::optional<engine::Vec2> at = FindReplayTarget(c.target);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->x, c.at.x, 1e-3f);
        EXPECT_NEAR(at->y, c.at.y, 1e-3f);
    }
    for (const char* meaningless : {"slot:", "slot:-1", "slot:1x", "slot:nan", "slot:inf"})
        EXPECT_FALSE(FindReplayTarget(meaningless).has_value()) << meaningless;
}

TEST(ReplayTarget, ASlotPositionWithoutAWheelIsNothing) {
    EXPECT_FALSE(FindReplayTarget("slot:1").has_value());
}

}  // namespace
}  // namespace desktop
