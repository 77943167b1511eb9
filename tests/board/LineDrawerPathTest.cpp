// A finger that moves faster than the frames still picks every letter it passes.
#include <gtest/gtest.h>

#include "board/LineDrawer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace {

using engine::Vec3;

class LineDrawerPath : public ::testing::Test {
  protected:
    engine::Engine engine;
    LineDrawer* drawer = nullptr;

    void SetUp() override {
        drawer = engine::Node::Create("drawer")->AddComponent<LineDrawer>();
        // Three letters in a row, 1 world unit apart, and one above the middle one.
        drawer->letterPositions = {{-1, 0, 90}, {0, 0, 90}, {1, 0, 90}, {0, 1, 90}};
    }
};

TEST_F(LineDrawerPath, LettersCrossedWithinOneFrameArePickedInOrder) {
    const auto& slots = drawer->letterPositions;
    // Down on A and on to C before the next frame: without the path only C would count.
    drawer->Step(true, true, false, slots[2], {slots[0], slots[3], slots[2]});
    EXPECT_EQ(drawer->currentIndexes, (std::vector<int>{0, 3, 2}));
}

TEST_F(LineDrawerPath, TheStraightWayBetweenSamplesPicksWhatItCrosses) {
    const auto& slots = drawer->letterPositions;
    drawer->Step(true, true, false, slots[0], {slots[0]});
    // From A straight to C in one move passes over B.
    drawer->Step(false, true, false, slots[2], {slots[2]});
    EXPECT_EQ(drawer->currentIndexes, (std::vector<int>{0, 1, 2}));
    // Straight back to A: over B un-picks C, over A un-picks B.
    drawer->Step(false, true, false, slots[0], {slots[0]});
    EXPECT_EQ(drawer->currentIndexes, (std::vector<int>{0}));
}

TEST_F(LineDrawerPath, SlowSwipesPickAsBefore) {
    const auto& slots = drawer->letterPositions;
    // A frame whose finger rests off every letter picks nothing; one on a letter picks it.
    drawer->Step(true, true, false, {0, -2, 90}, {{0, -2, 90}});
    EXPECT_TRUE(drawer->currentIndexes.empty());
    drawer->Step(false, true, false, slots[3], {});
    EXPECT_EQ(drawer->currentIndexes, (std::vector<int>{3}));
}

}  // namespace
