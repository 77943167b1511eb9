// The level screen's rules, each on the smallest fixture level that shows it.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardRules.h"
#include "board/Compliment.h"
#include "data/Const.h"
#include "platform/Log.h"
#include "platform/assets/Assets.h"
#include "platform/services/Browser.h"
#include "platform/store/MemoryPrefStore.h"
#include "services/ConfigPrefs.h"
#include "wordwheel/ExtraWord.h"
#include "wordwheel/ExtraWordPelkDialog.h"
#include "wordwheel/LevelFixture.h"
#include "wordwheel/WinPelkDialog.h"

namespace {

// Adds counting helpers to the level fixture. Tests that need a second player in the same run call
// FreshInstall, which swaps the whole preference store, and then open the level again.
class LevelScreen : public LevelFixture {
  protected:
    // A fresh install: a new empty store and no cached progress.
    void FreshInstall() { engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>()); }
    // Applied to progress strings, which hold one character per box of a line: '1' for a shown box
    // and '0' for a hidden one.
    int Count(const std::string& s, char c) const {
        return static_cast<int>(std::count(s.begin(), s.end(), c));
    }
    // The recorded list keeps growing during a test, so callers that care about one action take
    // the count before it and compare the difference.
    int Effects(const std::string& clip) const {
        const auto& all = audio.Effects();
        return static_cast<int>(std::count(all.begin(), all.end(), clip));
    }
};

// --- the grid ---

TEST_F(LevelScreen, ACrossingBoxIsOneBoxShownInBothLinesAndBothProgressStrings) {
    Open(0);
    Cell* crossing = nullptr;
    // The map holds one cell per grid position, so a crossing appears here once, with both parent
    // lines set. The first one found is enough.
    for (auto& [position, cell] : GameState::mainCells) {
        if (cell->parentHorizontal && cell->parentVertical) {
            crossing = cell;
            break;
        }
    }
    ASSERT_NE(crossing, nullptr) << "the fixture's answers cross";
    LineWord* horizontal = crossing->parentHorizontal;
    LineWord* vertical = crossing->parentVertical;
    // Reveal it through the line whose own object there is the hidden duplicate.
    LineWord* later = std::find(Region().lines.begin(), Region().lines.end(), horizontal) <
                              std::find(Region().lines.begin(), Region().lines.end(), vertical)
                          ? vertical
                          : horizontal;
    // At a crossing each line keeps a cell object of its own, so two objects share one position.
    // The object in the later line is found by position, because its pointer differs from the one
    // in mainCells.
    Cell* duplicate = nullptr;
    for (Cell* cell : later->cells) {
        if (cell->position == crossing->position)
            duplicate = cell;
    }
    ASSERT_NE(duplicate, nullptr);
    EXPECT_NE(duplicate, crossing);
    EXPECT_FALSE(duplicate->GetNode()->IsActiveSelf()) << "one visible box per position";
    // Opening the inactive object must open the drawn one too. Were the state kept per object, the
    // player would see a closed box and the other line would miss a letter.
    duplicate->ShowAnswer();
    EXPECT_TRUE(crossing->IsShown());
    EXPECT_TRUE(duplicate->IsShown());
    EXPECT_EQ(Count(horizontal->ProgressString(), '1'), 1);
    EXPECT_EQ(Count(vertical->ProgressString(), '1'), 1);
    Region().SaveLevelProgress();
    // One opened box has to give two ones in the saved record, one in each line's string. A sum of
    // 1 would mean that a reopened level could restore only one of the two lines correctly.
    int ones = 0;
    for (const std::string& s : Prefs::LevelProgress())
        ones += Count(s, '1');
    EXPECT_EQ(ones, 2) << "the shared box is recorded in both strings";
}

// One measurement of the board. The expected width follows from boxes: (boxes - 1) steps of 80 *
// 1.08 = 86.4 plus one box of 80, so 4 boxes give 339.2 and 8 boxes give 684.8.
struct BoardCase {
    int level;          // fixture level: 7 is one 4-letter word, 8 one 8-letter word
    float canvasWidth;  // the width bounding the board
    float boxes;        // the board's width in box pitches plus one box
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const BoardCase& c, std::ostream* out) {
    *out << "level " << c.level << " on a canvas " << c.canvasWidth << " wide";
}

// Runs the scale test once per BoardCase. Each case opens its own one-word level, so the board is
// a single row and its height stays 80.
class BoardScale : public LevelScreen, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BoardScale, ShrinksToTheCanvasNeverGrowsAndKeepsTheMinimumPanel) {
    const BoardCase c = GetParam();
    Open(c.level);
    // Measure on an unscaled board against a canvas of the case's width.
    Find("GridFit")->SetLocalScale(1);
    // Open has already laid the board out once, so both scales go back to 1 before measuring. A
    // scale left over from that first layout would mix into the result.
    Region().lineWordsTr->SetLocalScale(1);
    engine::Node* canvas = engine::Node::Create("NarrowCanvas", engine->GetSceneRoot());
    canvas->size = {c.canvasWidth, 1920};
    // SetLinesPosition takes the available width from rootCanvas, so pointing it at a stand-alone
    // node changes the screen width for the board without resizing the whole scene.
    Region().rootCanvas = canvas;
    Region().SetLinesPosition();

    const float W = (c.boxes - 1) * 80 * 1.08f + 80;
    EXPECT_NEAR(Region().boardWidth, W, 0.5f);
    EXPECT_NEAR(Region().boardHeight, 80, 0.5f);
    const float s = Region().lineWordsTr->localScale.x;
    // The board may use the canvas width less 148 and is never enlarged. On 600 the 684.8 wide
    // board gets 452 / 684.8, about 0.66. On 1080 the quotient is above 1, so the scale stays 1.
    EXPECT_NEAR(s, std::min(1.f, (c.canvasWidth - 148) / W), 1e-3f);
    EXPECT_LE(s, 1.f);
    engine::Vec2 panel = Region().parentTr->size;
    // The panel is the scaled board plus 120, but at least 600. Eight boxes at scale 1 give 804.8.
    // On the 600 canvas 452 + 120 = 572 falls below the minimum, so 600 is used.
    EXPECT_NEAR(panel.x, std::max(W * s + 120, 600.f), 0.5f);
    EXPECT_NEAR(panel.y, 450, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardScale,
                         ::testing::Values(BoardCase{7, 1080, 4},  // 339.2 wide: scale 1, panel 600 x 450
                                           BoardCase{8, 1080, 8},  // fits: scale 1, panel wider than 600
                                           BoardCase{8, 600, 8},   // too wide: (600 - 148) / W
                                           BoardCase{7, 400, 4}),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // to int drops the decimal point that to_string would print for a
                             // float, and level plus width keeps the names distinct.
                             return "Level" + std::to_string(p.param.level) + "Canvas" +
                                    std::to_string(static_cast<int>(p.param.canvasWidth));
                         });

TEST_F(LevelScreen, ABoxGetsItsLetterFaceWhenShownScaledToTheBoxAndPoppingIn) {
    Open(2);
    SetBalance(100);
    LineWord* line = Region().lines[0];
    for (Cell* cell : line->cells)
        EXPECT_EQ(cell->letterText, nullptr) << "a hidden box builds no letter";
    // A hint opens the first hidden box of the line, here index 0 of the first line, which is why
    // the checks below look at cells[0] and expect cells[1] to stay without a letter.
    Tap("Hint");
    Cell* shown = line->cells[0];
    ASSERT_NE(shown->letterText, nullptr);
    EXPECT_TRUE(shown->letterText->IsActiveInHierarchy());
    EXPECT_EQ(shown->letterText->GetParent(), shown->GetNode());
    // Siblings are drawn in order, so the letter must be the last child or the box picture would
    // cover it.
    EXPECT_EQ(shown->letterText->GetSiblingIndex(), shown->GetNode()->GetChildCount() - 1)
        << "drawn over the box";
    ASSERT_GT(shown->letterText->GetChildCount(), 0);
    // The letter face is made for a box of 100 units and scaled down to the real one, so a cell of
    // 80 gives 0.8. This sits on the inner child, while the pop-in animates the outer node; the
    // two scales must not overwrite each other.
    EXPECT_FLOAT_EQ(shown->letterText->GetChild(0)->localScale.x, line->cellSize / 100);
    auto* text = shown->letterText->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), shown->letter);
    // Checked straight after the tap, before the pop-in has had time to grow. After 0.4 seconds
    // the outer scale has to be exactly 1.
    EXPECT_LT(shown->letterText->localScale.x, 0.5f) << "starts small";
    engine->Advance(0.4);
    EXPECT_FLOAT_EQ(shown->letterText->localScale.x, 1.f);
    EXPECT_EQ(line->cells[1]->letterText, nullptr);
}

TEST_F(LevelScreen, ReopenedFromSavedProgressTheShownBoxesHaveTheirLettersAndTheHiddenNone) {
    Prefs::SetUnlockedLevel(2);  // progress is kept on the newest level
    Open(2);
    SetBalance(100);
    Swipe("buku");
    Tap("Hint");  // one box of another line
    // Saved explicitly so that the strings read on the next line are those of the board as it
    // stands now, with one full line and one hinted box.
    Region().SaveLevelProgress();
    const std::vector<std::string> saved = Prefs::LevelProgress();
    Open(2);  // the level again, from what was saved
    ASSERT_EQ(ShownStrings(), saved);
    // Leaves time for a pop-in to end, since the loop expects every shown letter at its full
    // scale.
    Advance(0.5);
    int shown = 0;
    for (LineWord* line : Region().lines) {
        for (Cell* cell : line->cells) {
            // A line's own object at a crossing can be the hidden duplicate, which has no drawing.
            // Canonical() leads to the box that carries the letter for that position.
            Cell* box = cell->Canonical();
            if (!box->IsShown()) {
                EXPECT_EQ(box->letterText, nullptr) << line->answer << ": a hidden box builds no letter";
                continue;
            }
            ++shown;
            ASSERT_NE(box->letterText, nullptr) << line->answer;
            EXPECT_TRUE(box->letterText->IsActiveInHierarchy());
            EXPECT_FLOAT_EQ(box->letterText->localScale.x, 1.f);
            auto* text = box->letterText->GetComponentInChildren<engine::Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetText(), box->letter);
            ASSERT_GT(box->letterText->GetChildCount(), 0);
            EXPECT_FLOAT_EQ(box->letterText->GetChild(0)->localScale.x, line->cellSize / 100)
                << "fits the box";
        }
    }
    // The word gives four boxes and the hint at least one more. This is a lower bound because a
    // shown crossing box is met once through each of its lines and so may be counted twice.
    EXPECT_GT(shown, 4) << "the found word and the hinted box";
}

TEST_F(LevelScreen, ATapOnABoxDoesNothingUnlessAPickIsArmedAndAnArmedPickIgnoresShownBoxes) {
    Open(2);
    SetBalance(100);
    LineWord* line = Region().lines[0];
    // No pick is armed yet, so this tap must neither open the box nor cost coins.
    play->Tap(line->cells[1]->GetNode());
    EXPECT_FALSE(line->cells[1]->IsShown());
    EXPECT_EQ(Balance(), 100);
    Tap("Hint");  // opens box 0
    ASSERT_TRUE(line->cells[0]->IsShown());
    Tap("PickBox");
    play->Tap(line->cells[0]->GetNode());
    EXPECT_TRUE(GameState::enablePickBox) << "still armed after a tap on a shown box";
    // From 100 the hint took 10. The tap on the box that was already open took nothing and kept
    // the pick armed, so the player does not lose it by a misplaced tap.
    EXPECT_EQ(Balance(), 90);
    play->Tap(line->cells[1]->GetNode());
    EXPECT_TRUE(line->cells[1]->IsShown());
    // The pick costs 20, so 90 becomes 70. It is also used up here, which is why the next tap on
    // box 2 opens nothing.
    EXPECT_EQ(Balance(), 70);
    play->Tap(line->cells[2]->GetNode());
    EXPECT_FALSE(line->cells[2]->IsShown()) << "one pick opens one box";
}

TEST_F(LevelScreen, SavedProgressThatDoesNotFitTheLayoutIsDeleted) {
    Prefs::SetUnlockedLevel(2);
    Prefs::SetCurrentLevel(2);
    // Written before Open, because the grid reads the record while it loads. The first string
    // would fit the first line of four boxes on its own, so this also shows that a bad record is
    // dropped as a whole and not used in part.
    Prefs::SetLevelProgress({"1111", "11", "1"});  // three strings for two lines
    Open(2);
    for (LineWord* line : Region().lines)
        EXPECT_EQ(Count(line->ProgressString(), '1'), 0) << line->answer;
    EXPECT_EQ(Prefs::LevelProgress(), (std::vector<std::string>{"0000", "000"}))
        << "the bad record is gone; the grid saved its own";
}

// A release that regenerates the levels meets a player's record of the old level 2: more lines of
// other lengths and a wheel order of other letters. Both are dropped for that level; the level
// number and the coins stay.
TEST_F(LevelScreen, ARecordOfARegeneratedLevelIsDroppedAndTheLevelAndCoinsStay) {
    Prefs::SetUnlockedLevel(1);
    Prefs::SetCurrentLevel(1);
    SetBalance(250);
    // Fourteen strings that no longer match the level's lines, together with a wheel order of
    // seven indexes. Both must be in the store before the level opens, as they would be after an
    // update.
    Prefs::SetLevelProgress(
        {"1111111", "10101", "111", "0110", "1", "11", "111", "1010", "11", "111", "1", "111", "1111", "1"});
    Prefs::SetPanWordIndexes(1, {6, 5, 4, 3, 2, 1, 0});
    Open(1);
    EXPECT_EQ(Prefs::CurrentLevel(), 1);
    EXPECT_EQ(Balance(), 250);
    const std::string letters = Pan::instance->panWord;
    EXPECT_EQ(Pan::instance->indexes.size(), letters.size()) << "a wheel order of the level's letters";
    std::vector<std::string> fresh;
    // The expected record is built from the lines themselves, so the test does not depend on how
    // many words the fixture level has or how long they are.
    for (LineWord* line : Region().lines) {
        EXPECT_EQ(Count(line->ProgressString(), '1'), 0) << line->answer;
        fresh.push_back(line->ProgressString());
    }
    EXPECT_EQ(Prefs::LevelProgress(), fresh) << "the grid saved its own record in place of the old one";
}

TEST_F(LevelScreen, CheckLevelProgressComparesCountsAndLengthsOnly) {
    // "110" has three marks for CAT and "0000" four for BOAT, so the record fits. With the words
    // swapped the first string has three marks for four letters and is refused. The marks
    // themselves do not matter.
    EXPECT_TRUE(BoardRules::CheckLevelProgress({"110", "0000"}, {"CAT", "BOAT"}));
    EXPECT_FALSE(BoardRules::CheckLevelProgress({"110", "0000"}, {"BOAT", "CAT"}));
    EXPECT_FALSE(BoardRules::CheckLevelProgress({"110"}, {"CAT", "BOAT"}));
    EXPECT_TRUE(BoardRules::CheckLevelProgress({}, {}));
}

TEST_F(LevelScreen, CheckLevelProgressCountsLettersNotBytes) {
    // The Arabic word has 4 letters in 8 bytes and "xé" has 2 letters in 3 bytes. The second
    // record has lengths 8 and 3, so a check that measured bytes would accept exactly the wrong
    // one.
    EXPECT_TRUE(BoardRules::CheckLevelProgress({"1010", "00"}, {"سلام", "xé"}));
    EXPECT_FALSE(BoardRules::CheckLevelProgress({"10101010", "000"}, {"سلام", "xé"}));
}

TEST_F(LevelScreen, AnArabicLevelHasABoxPerLetterAndKeepsItsSavedProgress) {
    // Level 9: سلام and كتاب, crossing at their alef.
    Prefs::SetUnlockedLevel(9);
    // The crossing is the third letter of both words, so the third mark is '1' in both strings. A
    // record with the mark in one string only would contradict itself.
    Prefs::SetLevelProgress({"0010", "1010"});
    Open(9);
    ASSERT_EQ(Region().lines.size(), 2u);
    std::vector<std::string> letters;
    for (Cell* cell : Region().lines[0]->cells)
        letters.push_back(cell->letter);
    EXPECT_EQ(letters, (std::vector<std::string>{"س", "ل", "ا", "م"}));
    EXPECT_EQ(Region().lines[1]->cells.size(), 4u);
    // Two words of four letters give 4 + 4 = 8 places, and the shared alef takes one away.
    EXPECT_EQ(GameState::mainCells.size(), 7u) << "one shared box";
    EXPECT_EQ(Prefs::LevelProgress(), (std::vector<std::string>{"0010", "1010"}))
        << "a fitting record is kept";
    EXPECT_TRUE(Region().lines[1]->cells[0]->IsShown());
    EXPECT_TRUE(Region().lines[0]->cells[2]->IsShown()) << "the shared alef";
}

// A letter of two bytes is one tile on the wheel, one letter in the preview and one box, and the word
// is swiped as it is spelled.
TEST_F(LevelScreen, TheWheelHasATilePerLetterNotPerByte) {
    const struct {
        int level;  // 10: "méja"; 9: the Arabic one
        std::vector<std::string> tiles;
        // Upper() works byte by byte and in the default C locale changes ASCII letters only, so
        // the accented letter stays as it is. This is why the expected tiles mix capital letters
        // with a small é.
        std::string answer;
    } cases[] = {{10, {"M", "\u00e9", "J", "A"}, "m\u00e9ja"},
                 {9,
                  {"\u0633", "\u0644", "\u0627", "\u0645", "\u0643", "\u062a", "\u0628"},
                  "\u0643\u062a\u0627\u0628"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Sets the level directly, so going from 10 back to 9 makes 9 the newest level again. The
        // saved progress is cleared as well, or the boxes of the first case would be offered to
        // the grid of the second.
        Prefs::SetUnlockedLevel(c.level);
        Prefs::SetLevelProgress({});
        Open(c.level);
        Pan& pan = *Pan::instance;
        ASSERT_EQ(pan.numLetters, static_cast<int>(c.tiles.size()));
        std::vector<std::string> drawn;
        for (engine::Node* tile : pan.letterTexts)
            drawn.push_back(tile->GetComponentInChildren<engine::Text>(true)->text);
        // The tiles are compared in the order of the level's letters. A split by bytes would show
        // "méja" as five tiles, with the two bytes of é as broken text.
        EXPECT_EQ(drawn, c.tiles);
        EXPECT_EQ(Letters::Count(TextPreview::instance->word), static_cast<int>(c.tiles.size()));
        Tap("Shuffle");
        Advance(0.3);
        EXPECT_EQ(Letters::Count(TextPreview::instance->word), static_cast<int>(c.tiles.size()));
        // Swiped after the shuffle, so the word can be found only if the preview's letters and the
        // tile positions were reordered together.
        Swipe(c.answer);
        EXPECT_TRUE(LineOf(c.answer)->IsShown()) << "the swiped letters spell the answer";
    }
}

TEST_F(LevelScreen, TheDailyChallengeGridNeverTouchesSavedProgress) {
    Prefs::SetUnlockedLevel(1);
    Open(1);
    Swipe("rumah");
    const std::vector<std::string> saved = Prefs::LevelProgress();
    ASSERT_FALSE(saved.empty());
    int dailyWins = 0;
    WordRegion::onDailyComplete = [&] { ++dailyWins; };
    // The daily grid is given a copy of the level just played. Its lines would accept the saved
    // strings, so boxes restored by mistake would show up in the loop below.
    GameLevel daily = *MainController::instance->gameLevel;
    GameState::mainCells = {};  // as the daily screen starts its grid
    Region().Load(daily, true);
    for (LineWord* line : Region().lines)
        EXPECT_EQ(Count(line->ProgressString(), '1'), 0) << "the daily grid restores nothing";
    // Runs over a copy of the list, so the loop stays valid even if finishing the grid changes
    // Region().lines. CheckGameComplete is called after every line, but the callback may fire only
    // for the last one.
    for (LineWord* line : std::vector<LineWord*>(Region().lines)) {
        line->ShowAnswer();
        Region().CheckGameComplete();
    }
    // The callback is shared by the whole program and captures a local counter by reference, so it
    // has to be removed before this test returns.
    WordRegion::onDailyComplete = nullptr;
    EXPECT_EQ(dailyWins, 1);
    EXPECT_EQ(Prefs::LevelProgress(), saved);
}

TEST_F(LevelScreen, SmallBoxesGetTapAreasOfAtLeast48AndATapGoesToTheNearestBox) {
    Open(2);
    SetBalance(100);
    Find("GridFit")->SetLocalScale(0.4f);  // boxes of 32 canvas units, 34.6 apart
    MainController::instance->FitPickTargets();
    for (const auto& [position, cell] : GameState::mainCells) {
        const float k = cell->GetNode()->GetLossyScale().x;
        // The tap area lives on the cell node and the picture on its "Box" child. At a scale of
        // 0.4 the node must be at least 120 units wide to reach 48 on the canvas, while the
        // picture stays at 80 * 0.4 = 32.
        EXPECT_GE(cell->GetNode()->size.x * k, MainController::kMinPickTarget - 0.01f);
        EXPECT_NEAR(cell->GetNode()->Find("Box")->size.x * k, 32, 0.1f) << "the drawing keeps its size";
    }
    LineWord* line = Region().lines[0];
    ASSERT_TRUE(line->crossedWord.horizontal);
    Cell* a = line->cells[1];
    Cell* b = line->cells[2];
    auto canvasOf = [](Cell* c) { return engine::InputScript::CanvasPointOf(c->GetNode()); };
    const engine::Vec2 pa = canvasOf(a), pb = canvasOf(b);
    ASSERT_LT((pb - pa).x, MainController::kMinPickTarget) << "the tap areas overlap";
    Tap("PickBox");
    // With 34.6 between the centres this point is about 15.6 from a and 19 from b. Both are less
    // than 24, half of a tap area, so the distance has to decide and not which node lies on top.
    play->Tap(pa + (pb - pa) * 0.45f);  // inside both areas, nearer to a
    EXPECT_TRUE(a->IsShown());
    EXPECT_FALSE(b->IsShown());
    Tap("PickBox");
    // Now about 20.7 from a and 13.8 from b, so the tap goes to b. Two picks at 20 each leave 60
    // of the 100 coins.
    play->Tap(pa + (pb - pa) * 0.6f);
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(Balance(), 60);
}

// --- the wheel and the swipe ---

TEST_F(LevelScreen, NearestPositionTakesTheLowestIndexOnATie) {
    std::vector<engine::Vec3> letters{{1, 0, 90}, {-1, 0, 90}, {0, 1, 90}};
    // All three letters are at distance 1 from the pointer, so the result shows the tie rule. The
    // next query is 0.1 from the second letter, and an empty wheel gives -1, which callers must
    // not use as an index.
    EXPECT_EQ(LineDrawer::GetNearestPosition({0, 0, 90}, letters), 0);
    EXPECT_EQ(LineDrawer::GetNearestPosition({-0.9f, 0, 90}, letters), 1);
    EXPECT_EQ(LineDrawer::GetNearestPosition({0, 0, 90}, {}), -1);
}

// A path over the wheel and the letters that should remain picked at its end. The numbers are slot
// indexes, so a path may use only slots that level 1 has.
struct DragCase {
    const char* name;
    std::vector<int> path;  // slots the finger passes over, in order
    std::vector<int> picked;
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

class Drag : public LevelScreen, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, PicksAndUnpicks) {
    Open(1);
    LineDrawer& drawer = *LineDrawer::instance;
    const auto& slots = drawer.letterPositions;
    // The flags of Step are pressed now, held and released now. The loop then starts again on the
    // first slot with the button held, so each case also checks that resting on a letter does not
    // pick it twice.
    drawer.Step(true, true, false, slots[static_cast<std::size_t>(GetParam().path[0])]);
    for (int s : GetParam().path)
        drawer.Step(false, true, false, slots[static_cast<std::size_t>(s)]);
    EXPECT_EQ(drawer.currentIndexes, GetParam().picked);
}

// Going back to the letter before the last one removes the last: 0, 1, 2, 1 leaves 0, 1. In
// NeverTwice the finger moves from 3 to 0, which is picked but is not the previous letter, so
// nothing is added or removed.
INSTANTIATE_TEST_SUITE_P(Wheel, Drag,
                         ::testing::Values(DragCase{"BackOverB", {0, 1, 2, 1}, {0, 1}},
                                           DragCase{"BackOverA", {0, 1, 0}, {0}},
                                           DragCase{"NeverTwice", {0, 1, 2, 3, 0, 1}, {0, 1, 2, 3}},
                                           DragCase{"BackTwice", {0, 1, 2, 1, 0}, {0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelScreen, TheTrailEndsAtTheLastLetterWhileThePointerIsWithinRadius) {
    Open(1);
    LineDrawer& drawer = *LineDrawer::instance;
    const auto slots = drawer.letterPositions;
    drawer.Step(true, true, false, slots[0]);
    EXPECT_EQ(drawer.points.size(), 2u) << "one letter: the line runs to the finger";
    drawer.Step(false, true, false, slots[1]);
    // At 0.9 of the radius the finger still belongs to the second letter, so the trail has just
    // the two letter points and does not wobble with the finger.
    const engine::Vec3 near = slots[1] + engine::Vec3{LineDrawer::RADIUS * 0.9f, 0, 0};
    drawer.Step(false, true, false, near);
    ASSERT_EQ(drawer.points.size(), 2u);
    EXPECT_EQ(drawer.points.back(), slots[1]);
    // At 1.5 times the radius a third point follows the finger. The check of its y value shows
    // that the point is the finger itself and not a further letter, which would also make three
    // points.
    const engine::Vec3 away = slots[1] + engine::Vec3{0, -LineDrawer::RADIUS * 1.5f, 0};
    drawer.Step(false, true, false, away);
    ASSERT_EQ(drawer.points.size(), 3u);
    EXPECT_FLOAT_EQ(drawer.points.back().y, away.y);
    // The release must empty both lists, since a letter left in either would show up in the next
    // word.
    drawer.Step(false, false, true, away);
    EXPECT_TRUE(drawer.points.empty());
    EXPECT_TRUE(drawer.currentIndexes.empty());
}

TEST_F(LevelScreen, SevenLettersWithSixLayoutsUseTheLast) {
    Open(1);
    Pan& pan = *Pan::instance;
    // Each entry has its own radius, so the radius in use tells which entry was taken. Seven
    // letters find only six entries, and the wheel has to fall back to the last one, with radius
    // 60 and scale 0.7, and not read past the end.
    pan.panSettings = {{1, 10, 1}, {1, 20, 1}, {1, 30, 1}, {1, 40, 1}, {1, 50, 1}, {1, 60, 0.7f}};
    pan.Load(GameLevel{"sembilu", "sembilu", ""});
    EXPECT_EQ(pan.numLetters, 7);
    EXPECT_FLOAT_EQ(pan.panSetting.letterRadius, 60);
    EXPECT_FLOAT_EQ(pan.letterTexts[0]->localScale.x, 0.7f);
}

TEST_F(LevelScreen, TwoPlayersSeeTheSameOrderAndAShuffleAlwaysChangesItAndIsKept) {
    Open(1);
    const std::vector<int> first = Pan::instance->indexes;
    EXPECT_EQ(Prefs::GetPanWordIndexes(1), first) << "the seeded order is stored";
    // The new store has no saved order, so the equal result below can come only from the level
    // itself and not from the first player's data.
    FreshInstall();
    Open(1);
    EXPECT_EQ(Pan::instance->indexes, first) << "another player, the same first order";
    std::vector<int> before = first;
    // Each order is compared with the one just before it. A random order can by chance equal the
    // old one, and a single try would rarely show that, so the shuffle is repeated.
    for (int i = 0; i < 25; ++i) {
        Tap("Shuffle");
        EXPECT_NE(Pan::instance->indexes, before);
        before = Pan::instance->indexes;
    }
    EXPECT_EQ(Prefs::GetPanWordIndexes(1), before);
    Open(1);
    EXPECT_EQ(Pan::instance->indexes, before) << "reopening shows the shuffled order";
}

TEST_F(LevelScreen, TheSwipedLettersAloneWearTheirBubbleUntilTheFingerLifts) {
    Open(1);
    CheckTwoSlotsLookPicked(*Pan::instance);
}

TEST_F(LevelScreen, RightToLeftPreviewReadsThePicksBackwards) {
    GameConfig config = TestGameConfig();
    config.isRightToLeftLanguage = true;
    ConfigController::Install(config);
    Open(1);
    TextPreview& preview = *TextPreview::instance;
    preview.word = "ABCDE";
    preview.SetIndexes({0, 1, 2});
    EXPECT_EQ(preview.GetText(), "CBA");
    // The preview stays open while the configuration changes, so the second result shows that the
    // direction is looked up for each word and not fixed when the screen is built.
    ConfigController::Install(TestGameConfig());
    preview.SetIndexes({0, 1, 2});
    EXPECT_EQ(preview.GetText(), "ABC");
}

// --- answers, hints, picks ---

struct AnswerCase {
    const char* name;
    const char* word;   // as the preview shows it
    // Used as an index into the colours array in the test below, so the order of that array and
    // these numbers must change together.
    int colour;         // 0 answer, 1 exist, 2 wrong, 3 default (extra word)
    int extraProgress;  // after the check
    // Decides two expectations at once: whether the boxes change and whether the match sound is
    // played.
    bool opensALine;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class Answer : public LevelScreen, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answer, IsJudged) {
    const AnswerCase c = GetParam();
    Open(0);
    // The how-to dialog of level 0 appears after about half a second. It is waited for and then
    // closed, so that it cannot open in the middle of the check.
    Advance(0.6);
    play->Back();  // the first level's how-to
    Advance(0.3);
    Region().CheckAnswer("KAIN");  // found before
    // Taken after KAIN was answered, so that the boxes and the sound of that first find are not
    // counted for the word under test.
    const std::vector<std::string> before = ShownStrings();
    const int matches = Effects("sounds/match");
    TextPreview& preview = *TextPreview::instance;
    preview.FadeIn();
    Region().CheckAnswer(c.word);
    const engine::Color colours[] = {preview.answerColor, preview.existColor, preview.wrongColor,
                                     preview.defaultColor};
    EXPECT_EQ(preview.CurrentColor(), colours[c.colour]);
    EXPECT_EQ(Prefs::ExtraProgress(), c.extraProgress);
    EXPECT_EQ(ShownStrings() != before, c.opensALine);
    EXPECT_EQ(Effects("sounds/match") - matches, c.opensALine ? 1 : 0) << "the match sound only for a find";
}

// Each row runs on its own fresh store, so extraProgress starts from 0 and only the accepted extra
// word raises it to 1. An empty word is judged as wrong and must not be taken for an answer or an
// extra word.
INSTANTIATE_TEST_SUITE_P(Words, Answer,
                         ::testing::Values(AnswerCase{"NewAnswer", "IKAN", 0, 0, true},
                                           AnswerCase{"FoundBefore", "KAIN", 1, 0, false},
                                           AnswerCase{"Wrong", "NAIK", 2, 0, false},
                                           AnswerCase{"ExtraWord", "AKIN", 3, 1, false},
                                           AnswerCase{"UpperCaseValidWordNeverCounts", "AIK", 2, 0, false},
                                           AnswerCase{"Empty", "", 2, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelScreen, AHintOnAFinishedLevelTakesNothing) {
    Prefs::SetUnlockedLevel(5);
    Open(2);
    // 50 coins would pay for a hint at 10 and for a pick at 20, so the buttons are refused because
    // the level is finished and not for lack of money.
    SetBalance(50);
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        Swipe(line->answer);
    ASSERT_TRUE(MainController::instance->isGameComplete);
    Tap("Hint");
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(Prefs::GetNumHint(2), 0);
    Tap("PickBox");
    EXPECT_FALSE(GameState::enablePickBox) << "no box left to pick";
}

TEST_F(LevelScreen, PressingBoxPickTwiceCancelsItFreeAndAPickDebitsOnce) {
    Open(2);
    SetBalance(45);
    // Events are written to the log only while this flag is set, and the test counts them there.
    // The flag is static, so it is cleared again at the end for the tests that follow.
    AnalyticsHelper::isInitialized = true;
    engine::LogCapture log;
    auto picksRecorded = [&log] {
        const std::string event = "Analytics event PickBoxUsed";
        int n = 0;
        for (std::size_t at = log.Text().find(event); at != std::string::npos;
             at = log.Text().find(event, at + 1))
            ++n;
        return n;
    };
    Tap("PickBox");
    Tap("PickBox");  // put away again
    EXPECT_FALSE(GameState::enablePickBox);
    Cell* box = Region().lines[0]->cells[0];
    play->Tap(box->GetNode());
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(Balance(), 45);
    EXPECT_EQ(picksRecorded(), 0) << "a cancelled pick is no pick";
    Tap("PickBox");
    play->Tap(box->GetNode());
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(Balance(), 25);
    EXPECT_FALSE(GameState::enablePickBox);
    EXPECT_EQ(picksRecorded(), 1) << "recorded where the coins are taken";

    // Armed, then the coins went elsewhere: the pick is not paid and not recorded.
    Tap("PickBox");
    // The pick was armed with 25 coins, enough for its price of 20. With 5 left the tap has to
    // check the balance again, or the player would go below zero or get a free box.
    SetBalance(5);
    play->Tap(Region().lines[0]->cells[1]->GetNode());
    EXPECT_EQ(Balance(), 5);
    EXPECT_EQ(picksRecorded(), 1);
    AnalyticsHelper::isInitialized = false;
}

TEST_F(LevelScreen, PraiseBannerOnlyForFourLinesOrMore) {
    for (int level : {0, 1}) {
        Open(level);
        Advance(0.6);
        // Only level 0 opens a dialog by itself. Back without an open dialog would bring up the
        // pause dialog and block the swipes, so it is pressed only when there is something to
        // close.
        if (Dialogs().IsDialogShowing())
            play->Back();
        Advance(0.3);
        const std::size_t lines = Region().lines.size();
        for (LineWord* line : std::vector<LineWord*>(Region().lines))
            Swipe(line->answer);
        ASSERT_TRUE(MainController::instance->isGameComplete);
        EXPECT_EQ(Compliment::instance->anim->IsInState("Show"), lines > 3) << lines << " lines";
    }
}

// --- extra words ---

TEST_F(LevelScreen, TheFifthExtraWordLightsTheButtonAndAClaimPaysTen) {
    Open(1);
    SetBalance(0);
    // Four extra words make 4 of 5, one short of a reward. The wait of a second lets the flying
    // letters arrive before the light is checked.
    for (const char* word : {"harum", "ruah", "mur", "mar"})
        Swipe(word);
    Advance(1);
    EXPECT_FALSE(Find("LightOpen")->IsActiveSelf());
    Swipe("ham");
    Advance(1);
    EXPECT_TRUE(Find("LightOpen")->IsActiveSelf());
    Tap("ExtraWord");
    Advance(0.3);
    Tap("Claim");
    Advance(2);
    EXPECT_EQ(Balance(), 10);
    // The claim takes five from the progress, 5 - 5 = 0, which also puts out the light. The total
    // of extra words ever found is a separate count and stays at 5.
    EXPECT_EQ(Prefs::ExtraProgress(), 0);
    EXPECT_EQ(Prefs::TotalExtraAdded(), 5);
    EXPECT_FALSE(Find("LightOpen")->IsActiveSelf());
}

TEST_F(LevelScreen, SevenOfFiveClaimsDownToTwoOfFive) {
    Prefs::SetExtraProgress(7);
    Open(1);
    Tap("ExtraWord");
    Advance(0.3);
    auto* dialog = dynamic_cast<ExtraWordPelkDialog*>(CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->progressText->text, "7/5");
    EXPECT_TRUE(dialog->claimButton->IsActiveSelf());
    // A claim takes away five and does not reset to zero, so the two surplus words are kept: 7 - 5
    // = 2. The text and the button have to change at once, without a wait.
    Tap("Claim");
    EXPECT_EQ(dialog->progressText->text, "2/5");
    EXPECT_FALSE(dialog->claimButton->IsActiveSelf());
    EXPECT_EQ(Prefs::ExtraProgress(), 2);
    Tap("Claim");  // hidden: a second claim is not possible
    Advance(3);
    // A new store starts with 10 coins and one claim adds 10. A second payment from the tap on the
    // hidden button would give 30.
    EXPECT_EQ(Balance(), 10 + 10);
}

TEST_F(LevelScreen, TheSameExtraWordTwiceCountsOnceAndAgainInAnotherLevel) {
    Open(1);
    Swipe("mur");
    Advance(1);
    Swipe("mur");
    EXPECT_TRUE(ExtraWord::instance->isMessageShowing);
    EXPECT_TRUE(Find("ExistMessage")->IsActiveSelf());
    Advance(1.5);
    EXPECT_FALSE(Find("ExistMessage")->IsActiveSelf());
    EXPECT_EQ(Prefs::ExtraProgress(), 1);
    EXPECT_EQ(Prefs::GetExtraWords(1), std::vector<std::string>{"MUR"});
    // Found words are remembered per level, so "mur" is new again here, while the progress towards
    // the reward runs on across levels and goes from 1 to 2.
    Open(3);  // the same letters in another level
    Swipe("mur");
    EXPECT_EQ(Prefs::ExtraProgress(), 2);
}

TEST_F(LevelScreen, AFourLetterExtraWordCompletesAfterSixTenthsWithNoLetterLeft) {
    Open(1);
    Swipe("ruah");
    Advance(0.55);
    EXPECT_GT(ExtraWord::instance->FlyingLetters(), 0);
    Advance(0.06);
    EXPECT_EQ(ExtraWord::instance->FlyingLetters(), 0);
    // The count of flying letters is already zero, but one more frame is run before looking at the
    // nodes, since a removed node may stay in the tree until the frame ends.
    Frames(1);
    EXPECT_EQ(Find("TextFly")->GetChildCount(), 0) << "every flown letter is removed";
}

// --- the win ---

struct WinCase {
    const char* name;
    int current, unlocked;
    int unlockedAfter, currentAfterNext;
};

void PrintTo(const WinCase& c, std::ostream* out) {
    *out << c.name;
}

class Win : public LevelScreen, public ::testing::WithParamInterface<WinCase> {
  protected:
    // Opens the lines directly, without swipes, and reports the end once. The tests built on it
    // are about what a win records and not about how the words were entered.
    void CompleteGrid() {
        for (LineWord* line : std::vector<LineWord*>(Region().lines))
            line->ShowAnswer();
        Region().CheckGameComplete();
    }
};

TEST_P(Win, UnlocksOnlyTheNewestLevelAndNextMovesOn) {
    const WinCase c = GetParam();
    Prefs::SetUnlockedLevel(c.unlocked);
    Open(c.current);
    CompleteGrid();
    // Read before any time passes: the unlock and the next level are stored when the grid is
    // complete, not when the dialog opens or Next is tapped.
    EXPECT_EQ(Prefs::UnlockedLevel(), c.unlockedAfter) << "recorded with the last answer";
    EXPECT_EQ(Prefs::CurrentLevel(), c.currentAfterNext) << "where the next start lands";
    Advance(1.3);
    auto* win = dynamic_cast<WinPelkDialog*>(CurrentDialog());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->title->text, "LEVEL " + std::to_string(c.current + 1));
    Tap("Next");
    // The second tap must not move on again. From level 2 the next level is 3, and a Next that
    // counted every tap would end at 4.
    Tap("Next");  // a second tap during the hide
    EXPECT_EQ(Prefs::CurrentLevel(), c.currentAfterNext);
    EXPECT_EQ(Prefs::UnlockedLevel(), c.unlockedAfter);
}

// Winning the newest level 2 unlocks 3 and continues there. Replaying level 1 with 3 unlocked
// leaves 3 as it is, neither raised nor set back to 2, and continues at level 2.
INSTANTIATE_TEST_SUITE_P(Levels, Win,
                         ::testing::Values(WinCase{"Newest", 2, 2, 3, 3}, WinCase{"Replay", 1, 3, 3, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelScreen, WinDialogOpensOneSecondAfterTheLastAnswerOnce) {
    Open(2);
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        Swipe(line->answer);
    // Counted after the last swipe. The win sound belongs to the delayed request and to the
    // dialog, so both plays fall into the time advanced below.
    const int wins = Effects("sounds/win");
    Region().CheckGameComplete();  // a second report
    Advance(1.05);
    EXPECT_TRUE(WinShowing());
    EXPECT_EQ(Dialogs().dialogs.size(), 1u) << "one win dialog";
    Frames(2);
    EXPECT_EQ(Effects("sounds/win") - wins, 2) << "with the request and when the dialog starts";
}

// A win is kept when the win dialog never comes: the player leaves for the menu during the delay, or
// the app is sent away (and may be killed) before it.
class WinBeforeTheDialog : public LevelScreen, public ::testing::WithParamInterface<const char*> {};

TEST_P(WinBeforeTheDialog, StillUnlocksTheNextLevelOnce) {
    // The fixture registers only the level scene. An empty scene is enough as a target, because
    // the test checks just which scene is active after leaving.
    engine->scenes.Register(Scenes::kLevelSelection, "LevelSelection", [](engine::Node* root) {
        SceneKit::Begin(root);
        SceneKit::End(root);
    });
    Prefs::SetUnlockedLevel(2);
    Open(2);
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        Swipe(line->answer);
    EXPECT_TRUE(Prefs::LevelProgress().empty()) << "a won level keeps no boxes";
    // The parameter is a C string, so it is turned into a std::string first; comparing the
    // pointers would compare addresses.
    if (std::string(GetParam()) == "Menu") {
        play->Back();
        Advance(0.3);
        Tap("MenuButton");
        Advance(0.5);
        EXPECT_EQ(engine->scenes.GetActiveSceneIndex(), Scenes::kLevelSelection);
    } else {
        engine->SetApplicationPaused(true);
    }
    EXPECT_EQ(Prefs::UnlockedLevel(), 3);
    if (std::string(GetParam()) != "Menu") {
        engine->SetApplicationPaused(false);
        // The win was already stored when the app was paused, so the dialog that comes now must
        // not store it a second time and unlock level 4.
        Advance(1.1);
        EXPECT_TRUE(WinShowing()) << "the dialog still comes after a pause";
    }
    EXPECT_EQ(Prefs::UnlockedLevel(), 3) << "and unlocks nothing more";
}

INSTANTIATE_TEST_SUITE_P(Leaving, WinBeforeTheDialog, ::testing::Values("Menu", "AppPause"),
                         [](const auto& p) { return std::string(p.param); });

TEST_F(LevelScreen, WinRateOpensTheStoreAndIsIgnoredDuringTheHide) {
    struct Recorder : engine::Browser {
        std::vector<std::string> opened;
        bool Launch(const std::string& url) override {
            opened.push_back(url);
            return true;
        }
    } browser;
    // Only a pointer to the local recorder is installed, so it has to be taken out again before
    // the test ends, or a later test would call a destroyed object.
    engine::Browser::Set(&browser);
    GameConfig config = TestGameConfig();
    config.androidPackageID = "id.sarumpa.test";
    config.storeLinkPrefix = "https://store.example/app?id=";
    ConfigController::Install(config);
    Open(2);
    // Opens the win dialog without finishing the grid, since the button under test depends on the
    // configuration and on the state of the dialog only.
    Dialogs().ShowDialog(DialogType::Win, DialogShow::REPLACE_CURRENT);
    Advance(0.3);
    Tap("Rate");
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], "https://store.example/app?id=id.sarumpa.test")
        << "the configured store page";
    EXPECT_TRUE(WinShowing()) << "the dialog stays open";
    // Starts the hide without waiting for its end, so the next tap reaches the dialog while it is
    // closing.
    Tap("Menu");
    Tap("Rate");
    EXPECT_EQ(browser.opened.size(), 1u) << "a tap during the hide opens nothing";
    engine::Browser::Set(nullptr);
}

TEST_F(LevelScreen, ReportOpensTheConfiguredAddressAndHidesWithoutOne) {
    struct Recorder : engine::Browser {
        std::vector<std::string> opened;
        bool Launch(const std::string& url) override {
            opened.push_back(url);
            return true;
        }
    } browser;
    engine::Browser::Set(&browser);
    ConfigPrefs::SetURL_REPORT("https://report.example/level");
    Open(2);
    ASSERT_TRUE(Find("Report")->IsActiveSelf());
    Tap("Report");
    Advance(0.3);
    // The report button asks first; the address is opened only after the yes.
    Tap("YesButton");
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://report.example/level"});

    ConfigPrefs::SetURL_REPORT("");
    Open(2);
    EXPECT_FALSE(Find("Report")->IsActiveSelf());
    // The report address and the browser are shared by the whole program, so both are put back for
    // the tests that follow.
    ConfigPrefs::ResetCache();
    engine::Browser::Set(nullptr);
}

TEST_F(LevelScreen, PauseQuitAsksFirstAndCancelGoesBackToTheGame) {
    Open(1);
    play->Back();
    Advance(0.3);
    Tap("QuitButton");
    EXPECT_FALSE(engine->IsQuitRequested()) << "the home screen's question first";
    Advance(0.3);
    ASSERT_TRUE(Dialogs().IsDialogShowing(DialogType::QuitGame));
    Tap("NoButton");
    Advance(0.5);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    EXPECT_FALSE(engine->IsQuitRequested());
    // Checks more than the missing dialog: an answered swipe shows that the wheel takes input
    // again after the cancelled question.
    Swipe("rumah");
    EXPECT_TRUE(LineOf("rumah")->IsShown()) << "back in the game";

    play->Back();
    Advance(0.3);
    Tap("QuitButton");
    Advance(0.3);
    Tap("YesButton");
    EXPECT_TRUE(engine->IsQuitRequested());
}

// The win dialog tells the help of this play: a replay without help is a win without help.
TEST_F(LevelScreen, TheWinCountsTheHelpOfThisPlayOnly) {
    const auto playAndWin = [this](bool withHint) {
        Open(1);
        SetBalance(100);
        if (withHint)
            Tap("Hint");
        // A hint or a crossing may already have completed a line, so finished lines are skipped
        // and the others are swiped.
        for (LineWord* line : std::vector<LineWord*>(Region().lines))
            if (!line->IsShown())
                Swipe(line->answer);
        Advance(1.3);
        EXPECT_TRUE(WinShowing());
        return CExtension::GetText(Find("Subtitle"));
    };
    Prefs::SetUnlockedLevel(3);
    EXPECT_EQ(playAndWin(true), "Selesai dengan 1 bantuan");
    // The same level is won twice in one run. A help count kept from the first play would still
    // report one hint here.
    EXPECT_EQ(playAndWin(false), "Semua kata ditemukan tanpa bantuan!") << "the replay's own help";
}

TEST_F(LevelScreen, TheLastLevelLeadsToTheLevelSelection) {
    engine->scenes.Register(Scenes::kLevelSelection, "LevelSelection", [](engine::Node* root) {
        SceneKit::Begin(root);
        SceneKit::End(root);
    });
    Open(2);
    // Must be set before the grid is reported complete, because the win takes its level number
    // from the controller. With T levels the last index is T - 1.
    MainController::instance->level = Const::TOTAL_LEVEL - 1;  // the fixture's level plays the last one
    Prefs::SetUnlockedLevel(Const::TOTAL_LEVEL - 1);
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        line->ShowAnswer();
    Region().CheckGameComplete();
    Advance(1.3);
    Tap("Next");
    Advance(0.4);
    // The current level stops at T - 1, since there is no level T to open. The unlocked value does
    // go on to T, which marks the last level as won.
    EXPECT_EQ(Prefs::CurrentLevel(), Const::TOTAL_LEVEL - 1) << "never a level past the last";
    EXPECT_EQ(Prefs::UnlockedLevel(), Const::TOTAL_LEVEL);
    EXPECT_EQ(engine->scenes.GetActiveSceneIndex(), Scenes::kLevelSelection);
    EXPECT_EQ(MainController::instance, nullptr);
}

TEST_F(LevelScreen, OnlyTheFirstLevelsFirstVisitShowsHowToPlay) {
    // The order of the visits matters: level 0 comes twice, and only the first visit may show the
    // dialog. The third visit shows that this is remembered in the store.
    const struct {
        int level;
        bool shown;
    } visits[] = {{0, true}, {1, false}, {0, false}};
    for (const auto& visit : visits) {
        Open(visit.level);
        Advance(0.45);
        EXPECT_FALSE(Dialogs().IsDialogShowing());
        Advance(0.1);
        EXPECT_EQ(Dialogs().IsDialogShowing(DialogType::HowtoPlay), visit.shown) << "level " << visit.level;
    }
    play->Back();
    Advance(0.3);
    Tap("HowToButton");
    Advance(0.3);
    EXPECT_TRUE(Dialogs().IsDialogShowing(DialogType::HowtoPlay)) << "the pause dialog still has it";
}

TEST_F(LevelScreen, ADragCutShortByADialogLeavesNoLetterInTheNextWord) {
    Open(1);
    std::vector<engine::Vec2> stale = SlotsFor("ha");
    // Only the press and one move are sent, so the drag stays open with two letters picked when
    // the dialog appears.
    play->PointerDown(stale[0]);
    play->PointerMove(stale[1]);
    ASSERT_EQ(LineDrawer::instance->currentIndexes.size(), 2u);
    Dialogs().ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    Advance(0.3);
    play->PointerUp(stale[1]);  // lifted while the dialog is up: the wheel does not see it
    Dialogs().CloseCurrentDialog();
    Advance(0.5);
    // The drawer never got the release for "ha". The new press has to clear those two letters, or
    // they would stand in front of this word and it would not match.
    Swipe("rumah");
    EXPECT_TRUE(LineOf("rumah")->IsShown()) << "the new drag starts with no letter picked";
}

TEST_F(LevelScreen, BackKeyDoesNothingToTheBoardWhileADialogIsOpen) {
    Open(1);
    Tap("ExtraWord");
    Advance(0.3);
    Swipe("rumah");
    EXPECT_FALSE(LineOf("rumah")->IsShown()) << "the swipe waits while a dialog is up";
    // Closes the extra word dialog and nothing else. The same key press must not also reach the
    // board, where it would open the pause dialog.
    play->Back();
    EXPECT_FALSE(Dialogs().IsDialogShowing(DialogType::Pause));
    // Input stays blocked until the hide is finished, not just until it starts; 0.3 seconds later
    // the same swipe is accepted.
    Swipe("rumah");  // during the hide
    EXPECT_FALSE(LineOf("rumah")->IsShown());
    Advance(0.3);
    Swipe("rumah");
    EXPECT_TRUE(LineOf("rumah")->IsShown());
}

}  // namespace
