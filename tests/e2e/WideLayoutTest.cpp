// Wide windows through the real input path: the board on the left and the wheel or tray on the right,
// levels won there, swipes that go on across a resize between the shapes, and the TTS clue list beside
// the board.
#include <gtest/gtest.h>

#include "crossword/ClassicFixture.h"
#include "crossword/ClueList.h"
#include "wordwheel/LevelFixture.h"

namespace {

float CanvasX(const engine::Node* node) {
    return engine::InputScript::CanvasPointOf(node).x;
}

// Every part of the node's rect lies on the canvas.
void ExpectOnCanvas(const engine::Engine& engine, const engine::Node* node, const char* what) {
    ASSERT_NE(node, nullptr) << what;
    const engine::Vec2 at = engine::InputScript::CanvasPointOf(node);
    const engine::Vec3 scale = node->GetLossyScale();
    EXPECT_LE(std::abs(at.x) + node->size.x * scale.x / 2, engine.CanvasWidth() / 2 + 0.5f) << what;
    EXPECT_LE(std::abs(at.y) + node->size.y * scale.y / 2, engine.CanvasHeight() / 2 + 0.5f) << what;
}

class WideLevel : public LevelFixture {};

TEST_F(WideLevel, TheBoardStandsLeftOfTheWheelAndTheLevelIsWonBySwipes) {
    engine->SetScreenSize(1920, 1080);
    Open(2);
    Frames(2);
    ASSERT_TRUE(engine->IsWide());
    EXPECT_LT(CanvasX(Region().parentTr), 0);
    EXPECT_GT(CanvasX(Find("WheelImage")), 0);
    for (const char* name : {"Shuffle", "Hint", "PickBox", "ExtraWord", "WheelImage", "Pause"})
        ExpectOnCanvas(*engine, Find(name), name);
    // The board's right edge stays clear of the wheel's buttons.
    const engine::Node* panel = Region().parentTr;
    EXPECT_LT(CanvasX(panel) + panel->size.x * panel->GetLossyScale().x / 2, CanvasX(Find("ExtraWord")));
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        Swipe(line->answer);
    Advance(MainController::kWinDelay + 0.3);
    EXPECT_TRUE(WinShowing());
}

TEST_F(WideLevel, ASwipeGoesOnOverTheLettersWhereverAResizeDrawsThem) {
    struct Case {
        const char* name;
        engine::Vec2 from, to;
    };
    for (const Case& c :
         {Case{"tall to wide", {1080, 1920}, {1920, 1080}}, Case{"wide to tall", {1600, 900}, {540, 960}},
          Case{"wide to wider", {1200, 900}, {2400, 900}}}) {
        SCOPED_TRACE(c.name);
        engine->SetScreenSize(c.from.x, c.from.y);
        Open(2);
        Frames(2);
        const std::vector<engine::Vec2> before = SlotsFor("bu");
        play->PointerDown(before[0]);
        play->PointerMove(before[1]);
        engine->SetScreenSize(c.to.x, c.to.y);
        Frames(2);
        // The rest of the word, where the letters are drawn now.
        const std::vector<engine::Vec2> after = SlotsFor("buku");
        ASSERT_EQ(after.size(), 4u);
        play->PointerMove(after[1]);
        play->PointerMove(after[2]);
        play->PointerMove(after[3]);
        play->PointerUp(after[3]);
        Frames(2);
        EXPECT_TRUE(LineOf("buku")->IsShown());
        EXPECT_EQ(engine->IsWide(), c.to.x > 1.2f * c.to.y);
    }
}

class WideTts : public ClassicFixture {};

TEST_F(WideTts, TheClueListStandsBesideTheBoardAndTheLevelIsWonThere) {
    engine->SetScreenSize(1920, 1080);
    Open(40);
    Frames(2);
    engine::Node* side = Find("SideClues");
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->IsActiveInHierarchy());
    EXPECT_FALSE(Find("ClueBox")->IsActiveInHierarchy()) << "the list shows the selected question";
    EXPECT_LT(CanvasX(Region().parentTr), 0);
    EXPECT_GT(CanvasX(Find("TrayImage")), 0);
    EXPECT_GT(CanvasX(side), 0);
    for (const char* name : {"Shuffle", "Hint", "PickBox", "TrayImage"})
        ExpectOnCanvas(*engine, Find(name), name);
    auto* list = side->GetComponent<ClueList>();
    ASSERT_NE(list, nullptr);
    // A click on a clue beside the board selects its question, no dialog needed.
    const int last = static_cast<int>(Region().lines.size()) - 1;
    ASSERT_NE(list->RowOf(last), nullptr);
    ExpectOnCanvas(*engine, list->RowOf(last), "the last clue");
    Tap(list->RowOf(last));
    EXPECT_EQ(Selected(), last);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    while (!Main().isGameComplete)
        AnswerSelected();
    Advance(ClassicMainController::kWinDelay + 0.3);
    EXPECT_TRUE(Showing(DialogType::ClassicWin));
}

TEST_F(WideTts, BackToATallWindowTheSingleClueReturnsAndTheListHides) {
    engine->SetScreenSize(1920, 1080);
    Open(40);
    Frames(2);
    engine->SetScreenSize(540, 960);
    Frames(2);
    EXPECT_TRUE(Find("ClueBox")->IsActiveInHierarchy());
    EXPECT_FALSE(Find("SideClues")->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(CanvasX(Find("TrayImage")), 0);
    const int selected = Selected();
    ASSERT_GE(selected, 0);
    AnswerSelected();
    EXPECT_TRUE(Line(selected)->IsShown()) << "the tray takes swipes where it is drawn again";
}

}  // namespace
