// The TTS mode as a player meets it: from the map's first visit into TTS 1 and on to TTS 2, and every
// shipped TTS level played to its win by swiping each answer on its tray.
#include <gtest/gtest.h>

#include "app/SaveSchema.h"
#include "crossword/ClassicFixture.h"
#include "crossword/LevelButton.h"
#include "crossword/LevelSlideController.h"
#include "crossword/LevelSlidePage.h"
#include "crossword/MapController.h"
#include "data/Const.h"
#include "data/Prefs.h"

namespace {

class TtsPlayThrough : public ClassicFixture {
  protected:
    // Answers the selected question until the level is won; false when it never is.
    bool AnswerEveryQuestion(int level) {
        const std::size_t questions = Region().lines.size();
        for (std::size_t i = 0; i <= questions && !Main().isGameComplete; ++i) {
            int selected = Selected();
            if (selected < 0) {
                ADD_FAILURE() << "TTS level " << level << ": no question selected";
                return false;
            }
            const std::string answer = Line(selected)->answer;
            Swipe(answer);
            if (HasFatalFailure() || !Line(selected)->IsShown()) {
                ADD_FAILURE() << "TTS level " << level << ": the swipe of " << answer << " was not taken";
                return false;
            }
        }
        return Main().isGameComplete;
    }
    // The board's panel lies between the header and the clue box, within the canvas width, and every
    // box keeps a tap area of at least 48 canvas units.
    void ExpectBoardLaidOut(int level) {
        engine::Node* panel = Region().parentTr;
        const engine::Vec3 centre = panel->GetWorldPosition() * engine::kCanvasUnitsPerWorldUnit;
        const float w = panel->size.x * panel->GetLossyScale().x,
                    h = panel->size.y * panel->GetLossyScale().y;
        engine::Node* clue = Find("ClueBox");
        const float clueTop =
            clue->GetWorldPosition().y * engine::kCanvasUnitsPerWorldUnit + clue->Find("Plate")->size.y / 2;
        const float headerBottom = engine->CanvasHeight() / 2 - 180;
        EXPECT_LE(w, engine->CanvasWidth()) << "TTS level " << level;
        EXPECT_LE(centre.y + h / 2, headerBottom + 0.5f) << "TTS level " << level;
        EXPECT_GE(centre.y - h / 2, clueTop - 0.5f) << "TTS level " << level;
        for (const auto& [position, cell] : GameState::mainCells) {
            const float side = cell->GetNode()->size.x * cell->GetNode()->GetLossyScale().x;
            EXPECT_GE(side, ClassicMainController::kMinPickTarget - 0.01f) << "TTS level " << level;
        }
    }
};

TEST_F(TtsPlayThrough, FromTheMapsFirstVisitThroughTheHowToAndTheWinIntoTts2) {
    engine->scenes.LoadScene(Scenes::kLevelSelection);
    Advance(0.6);
    ASSERT_NE(MapController::instance, nullptr);
    Tap("ChooseTTS");
    Advance(0.6);
    EXPECT_EQ(Prefs::CurrentMode(), 2);
    engine::Node* page = MapController::instance->CurrentPager()->pagesQueue.front()->GetNode();
    Tap(page->FindDescendant("LevelButton1"));
    Advance(0.5);
    ASSERT_EQ(engine->scenes.GetActiveSceneIndex(), Scenes::kClassicLevel);
    EXPECT_EQ(Main().levelText->text, "TTS 1");
    Advance(0.5);
    ASSERT_TRUE(Showing(DialogType::ClassicHowTo));
    Tap("PlayButton");
    Advance(0.4);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    ASSERT_TRUE(AnswerEveryQuestion(0));
    Advance(1.1);
    ASSERT_TRUE(Showing(DialogType::ClassicWin));
    Advance(0.3);
    Tap("Next");
    Advance(1);
    ASSERT_EQ(engine->scenes.GetActiveSceneIndex(), Scenes::kClassicLevel);
    EXPECT_EQ(Main().levelText->text, "TTS 2");
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), 1);
    EXPECT_FALSE(Dialogs().IsDialogShowing());  // the how-to is the first level's alone
}

// A TTS level left part-way stores only what a save import takes back on another computer.
TEST_F(TtsPlayThrough, ATtsLevelLeftPartWayStoresOnlyWhatASaveImportTakes) {
    engine->scenes.LoadScene(Scenes::kLevelSelection);
    Advance(0.6);
    Tap("ChooseTTS");
    Advance(0.6);
    Tap(MapController::instance->CurrentPager()->pagesQueue.front()->GetNode()->FindDescendant(
        "LevelButton1"));
    Advance(1);
    Tap("PlayButton");
    Advance(0.4);
    Swipe(Line(Selected())->answer);
    Tap("Hint");  // paid with the coins a fresh game has
    Advance(0.5);
    ASSERT_FALSE(ClassicPrefs::LevelProgress().empty());
    ASSERT_EQ(ClassicPrefs::GetNumHint(0), 1);
    const std::vector<engine::PrefEntry> stored = engine::PrefStore::Main().Entries();
    EXPECT_GT(stored.size(), 5u);
    std::vector<std::string> problems = SaveSchema::Problems(stored);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TtsPlayThrough, EveryShippedTtsLevelIsWonBySwipingEachAnswerOnItsTray) {
    // The levels ship with the game: none found is a fault of the build, not a reason to skip.
    ASSERT_TRUE(engine::Assets::Exists("levels/classic/Level_0.json"))
        << "no TTS levels in " << engine::Assets::Root();
    ASSERT_TRUE(engine::Assets::Exists("levels/classic/Level_" +
                                       std::to_string(Const::CLASSIC_TOTAL_LEVEL - 1) + ".json"));
    engine->SetScreenSize(1080, 1350);  // 4:5, the shortest portrait screen the game lays out for
    Open(0);
    Advance(0.6);
    ASSERT_TRUE(Showing(DialogType::ClassicHowTo));
    play->Back();
    Advance(0.3);
    for (int level = 0; level < Const::CLASSIC_TOTAL_LEVEL; ++level) {
        ASSERT_NE(ClassicMainController::instance, nullptr) << "TTS level " << level;
        ASSERT_EQ(Main().level, level);
        ASSERT_FALSE(Main().LoadFailed()) << "TTS level " << level << " does not load";
        ASSERT_FALSE(Region().lines.empty()) << "TTS level " << level << " has no question";
        ExpectBoardLaidOut(level);
        ASSERT_TRUE(AnswerEveryQuestion(level)) << "TTS level " << level;
        Advance(1.05);
        ASSERT_TRUE(Showing(DialogType::ClassicWin)) << "TTS level " << level;
        Advance(0.25);
        Tap("Next");
        Advance(0.4);  // the fade-out, then the next level loads
        Frames(1);
    }
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), Const::CLASSIC_TOTAL_LEVEL);
    EXPECT_EQ(engine->scenes.GetActiveSceneIndex(), Scenes::kLevelSelection);
    EXPECT_EQ(ClassicMainController::instance, nullptr);
}

// A won TTS left with its dialog up draws nothing new once the dialog has come in, on a tall and on a
// wide window (the wide one keeps the clue list beside the board).
TEST_F(TtsPlayThrough, TheWinDialogHoldsStillOnceItHasComeIn) {
    for (auto [width, height] : {std::pair{1080.f, 1920.f}, std::pair{1600.f, 900.f}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine->SetScreenSize(width, height);
        Open(4);
        ASSERT_TRUE(AnswerEveryQuestion(4));
        for (int f = 0; f < 120 && !Showing(DialogType::ClassicWin); ++f)
            Frames(1);
        ASSERT_TRUE(Showing(DialogType::ClassicWin));
        EXPECT_FALSE(HoldsStill(0.2)) << "it comes in";
        Advance(3);
        EXPECT_TRUE(HoldsStill(5)) << "then nothing on the screen moves";
    }
}

}  // namespace
