// Every shipped level played to its end by swiping each placed answer, then "next" through the fader.
#include <gtest/gtest.h>

#include "data/Const.h"
#include "platform/assets/Assets.h"
#include "wordwheel/LevelFixture.h"
#include "wordwheel/Utils.h"

namespace {

class AllLevels : public LevelFixture {};

TEST_F(AllLevels, EveryShippedLevelIsPlayedToItsEndBySwipingEachAnswer) {
    engine::Assets::SetRoot("");
    // The levels ship with the game: none found is a fault of the build, not a reason to skip.
    ASSERT_TRUE(engine::Assets::Exists("levels/Level_0.json"))
        << "no shipped levels in " << engine::Assets::Root();
    ASSERT_TRUE(engine::Assets::Exists("levels/Level_" + std::to_string(Const::TOTAL_LEVEL - 1) + ".json"));
    // The last level leads to the level selection.
    engine->scenes.Register(Scenes::kLevelSelection, "LevelSelection", [](engine::Node* root) {
        SceneKit::Begin(root);
        SceneKit::End(root);
    });
    Prefs::SetCurrentLevel(0);
    Prefs::SetUnlockedLevel(0);
    engine->scenes.LoadScene(LevelScene::kSceneIndex);
    Frames(2);
    // The first level's how-to comes after half a second; it is closed with the back key.
    Advance(0.6);
    ASSERT_TRUE(Dialogs().IsDialogShowing(DialogType::HowtoPlay));
    play->Back();
    Advance(0.3);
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
        Advance(0.25);
        Tap("Next");
        Advance(0.4);  // the fade-out, then the next level loads
        Frames(1);     // and its wheel letters take their places a frame later
    }
    EXPECT_EQ(Prefs::CurrentLevel(), Const::TOTAL_LEVEL - 1) << "never a level past the last";
    EXPECT_EQ(Prefs::UnlockedLevel(), Const::TOTAL_LEVEL);
    EXPECT_EQ(engine->scenes.GetActiveSceneIndex(), Scenes::kLevelSelection);
    EXPECT_EQ(MainController::instance, nullptr);
}

TEST_F(AllLevels, EveryShippedBoardFitsTheShortestScreenWithBoxTapAreasOfAtLeast48) {
    engine::Assets::SetRoot("");
    ASSERT_TRUE(engine::Assets::Exists("levels/Level_0.json"))
        << "no shipped levels in " << engine::Assets::Root();
    engine->SetScreenSize(1080, 1350);  // 4:5, the shortest portrait screen the game lays out for
    for (int level = 0; level < Const::TOTAL_LEVEL; ++level) {
        Open(level);
        ASSERT_NE(MainController::instance, nullptr) << "level " << level;
        engine::Node* panel = Region().parentTr;
        const float panelWidth = panel->size.x * panel->GetLossyScale().x;
        EXPECT_LE(panelWidth, engine->CanvasWidth()) << "level " << level;
        for (const auto& [position, cell] : GameState::mainCells) {
            const float side = cell->GetNode()->size.x * cell->GetNode()->GetLossyScale().x;
            ASSERT_GE(side, MainController::kMinPickTarget - 0.01f) << "level " << level;
        }
    }
}

}  // namespace
