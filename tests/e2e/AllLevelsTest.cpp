// Every shipped level played to its end by swiping each placed answer, then "next".
#include <gtest/gtest.h>

#include "data/Const.h"
#include "platform/assets/Assets.h"
#include "wordwheel/LevelFixture.h"
#include "wordwheel/Utils.h"

namespace {

class AllLevels : public LevelFixture {};

TEST_F(AllLevels, EveryShippedLevelIsPlayedToItsEndBySwipingEachAnswer) {
    engine::Assets::SetRoot("");
    if (!engine::Assets::Exists("levels/Level_0.json"))
        GTEST_SKIP() << "no shipped levels in " << engine::Assets::Root();
    Prefs::SetCurrentLevel(0);
    Prefs::SetUnlockedLevel(0);
    engine->scenes.LoadScene(LevelScene::kSceneIndex);
    Frames(2);
    for (int level = 0; level < Const::TOTAL_LEVEL; ++level) {
        ASSERT_NE(MainController::instance, nullptr) << "level " << level;
        ASSERT_EQ(MainController::instance->level, level);
        ASSERT_FALSE(MainController::instance->LoadFailed()) << "level " << level << " does not load";
        ASSERT_FALSE(Region().lines.empty()) << "level " << level << " has no line";
        for (LineWord* line : std::vector<LineWord*>(Region().lines)) {
            if (!line->IsShown())
                Swipe(line->answer);
            ASSERT_TRUE(line->IsShown()) << "level " << level << ": " << line->answer;
        }
        ASSERT_TRUE(MainController::instance->isGameComplete) << "level " << level;
        Advance(1.05);
        ASSERT_TRUE(WinShowing()) << "level " << level;
        Frames(1);
        Tap("Next");
        Advance(0.25);
    }
    EXPECT_EQ(Prefs::CurrentLevel(), Const::TOTAL_LEVEL);
    EXPECT_EQ(Prefs::UnlockedLevel(), Const::TOTAL_LEVEL);
}

}  // namespace
