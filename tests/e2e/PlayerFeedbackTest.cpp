// What the level screen shows and plays back to the player, through the real input path: a found
// line flashing, a wrong word shaking, the trail under the letters with a rising tick per letter,
// the armed pick's marks, the bonus count, the win's stars, the first level's moving how-to.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/DrawList.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "shell/SwipeDemo.h"
#include "wordwheel/LevelFixture.h"
#include "wordwheel/WinPelkDialog.h"

namespace {

// Plays the level screen and reads back what the player would see or hear: letter scales, colours,
// offsets, draw commands and the sound clips played. The helpers sample the live scene at the
// moment of the call, so tests run frames between an input and its check, and several look at
// every frame because a cue is brief. Two derived fixtures run tables of cases, one for swiped
// words and one for the help used before a win. The last tests follow the how-to's swipe demo
// frame by frame.
class Feedback : public LevelFixture {
  protected:
    // Takes the largest scale because the letters swell one after another, so at a given moment
    // only some are enlarged. Call it for a shown line only: a letter's node does not exist before
    // its first show.
    float LargestLetterScale(LineWord* line) const {
        float largest = 0;
        for (Cell* cell : line->cells)
            largest = std::max(largest, cell->Canonical()->letterText->localScale.x);
        return largest;
    }
    float PreviewOffset() const { return TextPreview::instance->content->localPosition.x; }
    // Keeps the order of play and drops other effects, so a test can compare the whole sequence of
    // ticks.
    std::vector<std::string> Ticks() const {
        std::vector<std::string> ticks;
        for (const std::string& clip : audio.Effects()) {
            if (clip.rfind(LineDrawer::kPickTickPrefix, 0) == 0)
                ticks.push_back(clip);
        }
        return ticks;
    }
    // A snapshot: a box opened after the call stays in the returned list, so ask again after each
    // change.
    std::vector<Cell*> Boxes(bool shown) const {
        std::vector<Cell*> out;
        for (const auto& [position, cell] : GameState::mainCells) {
            if (cell->IsShown() == shown)
                out.push_back(cell);
        }
        return out;
    }
    // Looks for the count below the progress node, so that another node of the same name elsewhere
    // is not read by mistake.
    std::string BonusCount() const { return CExtension::GetText(Find("Progress")->Find("Count")); }
};

TEST_F(Feedback, AnAnswerFoundBeforeFlashesItsLine) {
    Open(2);
    Swipe("buku");
    Advance(0.5);  // the letters' show animation has played
    // The scale must be back at 1 before the second swipe, or the tail of the show animation could
    // pass for a flash.
    ASSERT_FLOAT_EQ(LargestLetterScale(LineOf("buku")), 1);
    Swipe("buku");
    Advance(0.08);
    EXPECT_GT(LargestLetterScale(LineOf("buku")), 1.05f) << "the found letters swell";
    // Lines can share boxes, so some of this unfound line may already be visible; only its hidden
    // boxes are checked.
    for (Cell* cell : LineOf("ubu")->cells) {
        if (!cell->IsShown()) {
            engine::Node* face = cell->Canonical()->letterText;  // built only when first shown
            EXPECT_TRUE(face == nullptr || !face->IsActiveSelf()) << "a flash shows no hidden letter";
        }
    }
    // One flash plus a stagger for each of the four letters, long enough for the last letter to
    // start and finish.
    Advance(LineWord::kFlashSeconds + 4 * LineWord::kFlashStagger);
    EXPECT_FLOAT_EQ(LargestLetterScale(LineOf("buku")), 1) << "and settle back";
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct ShakeCase {
    const char* name;
    const char* word;
    bool shakes;
};

// GoogleTest finds this function by the argument's type and uses it to print the case readably in
// failures.
void PrintTo(const ShakeCase& c, std::ostream* out) {
    *out << c.name << " (\"" << c.word << (c.shakes ? "\" shakes)" : "\" does not shake)");
}

class Shake : public Feedback, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, OnlyAWrongWordShakesThePreview) {
    Open(2);
    Swipe(GetParam().word);
    float largest = 0;
    // Looks at every frame and keeps the largest swing to either side, since a shaking preview
    // also passes through its rest position and a single look could catch it there.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        largest = std::max(largest, std::abs(PreviewOffset()));
    }
    // One comparison serves both kinds of case: a wrong word must swing past 5 units and the
    // others must not.
    EXPECT_EQ(largest > 5, GetParam().shakes) << "largest swing " << largest;
    Advance(TextPreview::kShakeSeconds);
    EXPECT_FLOAT_EQ(PreviewOffset(), 0) << "it ends where it started";
}

// The wrong word is the only one that shakes. A single letter is no word either, but counts as a
// mere touch.
INSTANTIATE_TEST_SUITE_P(Words, Shake,
                         ::testing::Values(ShakeCase{"NotAWord", "kb", true},
                                           ShakeCase{"Answer", "buku", false},
                                           ShakeCase{"ExtraWord", "bu", false},
                                           ShakeCase{"OneLetterTouch", "k", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Feedback, TheTrailIsDrawnUnderTheWheelLetters) {
    Open(2);
    std::vector<engine::Vec2> at = SlotsFor("bu");
    play->PointerDown(at[0]);
    play->PointerMove(at[1]);
    // Moves the finger on past the second letter, so the trail also has a loose end that follows
    // it.
    play->PointerMove(at[1] + engine::Vec2{0, -120});
    engine::DrawList list;
    engine->BuildDrawList(list);
    // Draw commands do not say which object they come from, so the trail is recognised by its line
    // width.
    const float width = LineDrawer::instance->lineRenderer->width;
    // The trail keeps its last match and the letters their first, so the order holds for all the
    // matches. A value of -1 means none was found.
    int trail = -1, firstLetter = -1;
    for (int i = 0; i < static_cast<int>(list.commands.size()); ++i) {
        const engine::DrawCommand& d = list.commands[static_cast<std::size_t>(i)];
        if (d.kind == engine::DrawKind::Polyline && d.thickness == width && d.points.size() >= 2)
            trail = i;
        // Compares whole texts, so longer strings that contain these letters do not count as wheel
        // letters.
        if (d.kind == engine::DrawKind::Text && (d.text == "B" || d.text == "U" || d.text == "K") &&
            firstLetter < 0)
            firstLetter = i;
    }
    ASSERT_GE(trail, 0) << "the trail is drawn while the finger is down";
    ASSERT_GE(firstLetter, 0);
    // Later commands are painted over earlier ones, so a smaller index means underneath.
    EXPECT_LT(trail, firstLetter);
    play->PointerUp(at[1]);
}

// The tick follows the number of letters picked: 1, 2, 3, then 2 again when the third is dropped.
TEST_F(Feedback, EachPickedLetterTicksOneStepHigherAndAnUnpickOneLower) {
    Open(2);
    std::vector<engine::Vec2> at = SlotsFor("buk");
    play->PointerDown(at[0]);
    play->PointerMove(at[1]);
    play->PointerMove(at[2]);
    play->PointerMove(at[1]);  // back over the second letter un-picks the third
    play->PointerUp(at[1]);
    EXPECT_EQ(Ticks(),
              (std::vector<std::string>{"sounds/pick1", "sounds/pick2", "sounds/pick3", "sounds/pick2"}));
    EXPECT_EQ(LineDrawer::PickTick(12), "sounds/pick8") << "long words stay on the highest tick";
}

TEST_F(Feedback, TheTicksShipWithTheGame) {
    engine::Assets::SetRoot("");
    // Tick names carry no extension, so it is added here. Counting up to the constant makes the
    // test fail if the number of ticks is raised without adding the sounds.
    for (int n = 1; n <= LineDrawer::kPickTicks; ++n)
        EXPECT_TRUE(engine::Assets::Exists(LineDrawer::PickTick(n) + ".ogg")) << n;
}

TEST_F(Feedback, AnArmedPickMarksTheHiddenBoxesAndASecondTapPutsItAwayFree) {
    Open(2);
    SetBalance(20);
    // Opening one line gives the board both shown and hidden boxes, so neither colour loop below
    // runs over an empty list.
    Swipe("ubu");
    ASSERT_FALSE(Boxes(true).empty());
    Tap("PickBox");
    Frames(2);
    ASSERT_TRUE(GameState::enablePickBox);
    for (Cell* hidden : Boxes(false))
        EXPECT_NE(hidden->cellUi->color, engine::Color::White()) << "a hidden box is marked";
    for (Cell* shown : Boxes(true))
        EXPECT_EQ(shown->cellUi->color, engine::Color::White()) << "a shown box is not";
    EXPECT_TRUE(Find("Armed")->IsActiveSelf());

    Tap("PickBox");
    Frames(1);
    EXPECT_FALSE(GameState::enablePickBox);
    EXPECT_EQ(Balance(), 20) << "a cancelled pick costs nothing";
    for (const auto& [position, cell] : GameState::mainCells)
        EXPECT_EQ(cell->cellUi->color, engine::Color::White());
    EXPECT_FALSE(Find("Armed")->IsActiveSelf());

    Tap("PickBox");
    // Asks for the hidden boxes anew and takes the first; which one it is does not matter.
    Cell* box = Boxes(false).front();
    play->Tap(box->GetNode());
    Frames(1);
    EXPECT_TRUE(box->IsShown());
    // The pick was armed twice and paid once: the 20 coins go only when a box opens.
    EXPECT_EQ(Balance(), 0);
    for (const auto& [position, cell] : GameState::mainCells)
        EXPECT_EQ(cell->cellUi->color, engine::Color::White()) << "the marks go with the used pick";
}

TEST_F(Feedback, TheBonusButtonCountsTowardTheReward) {
    Open(1);
    EXPECT_EQ(BonusCount(), "0/5");
    Swipe("mur");
    Frames(1);
    EXPECT_EQ(BonusCount(), "1/5");
    Swipe("mur");  // a repeat does not count
    Frames(1);
    EXPECT_EQ(BonusCount(), "1/5");
    // The label follows the stored count on the next frame and is not capped at the goal, so 7
    // shows as 7/5.
    Prefs::SetExtraProgress(7);
    Frames(1);
    EXPECT_EQ(BonusCount(), "7/5");
}

// One row of the table: how many hints and picks are used, and how many stars the win must then
// light.
struct StarCase {
    const char* name;
    int hints, picks;
    int stars;
};

void PrintTo(const StarCase& c, std::ostream* out) {
    *out << c.name << " (" << c.hints << " hints, " << c.picks << " picks: " << c.stars << " stars)";
}

class Stars : public Feedback, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, TheWinShowsFewerStarsForEveryHelpUsed) {
    const StarCase& c = GetParam();
    Prefs::SetUnlockedLevel(2);
    Open(2);
    // Enough coins for all the help in the table, so no tap is refused and the counts match the
    // row.
    SetBalance(1000);
    for (int i = 0; i < c.picks; ++i) {
        Tap("PickBox");
        // Read again on every round, because the box opened by the last pick is no longer hidden.
        std::vector<Cell*> hidden = Boxes(false);
        ASSERT_FALSE(hidden.empty());
        play->Tap(hidden.front()->GetNode());
    }
    for (int i = 0; i < c.hints; ++i)
        Tap("Hint");
    for (LineWord* line : std::vector<LineWord*>(Region().lines)) {
        // Help and crossing lines may already have completed a line, which then needs no swipe.
        if (!line->IsShown())
            Swipe(line->answer);
    }
    // The win delay, then time for the dialog's show animation.
    Advance(MainController::kWinDelay + 0.3);
    auto* win = dynamic_cast<WinPelkDialog*>(CurrentDialog());
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->stars.size(), 3u);
    int lit = 0;
    // A star counts as lit only if its colour equals the lit one exactly; each true comparison
    // adds 1.
    for (engine::Node* star : win->stars)
        lit += star->GetComponentInChildren<engine::Image>(true)->color == WinPelkDialog::kStarLit;
    EXPECT_EQ(lit, c.stars);
    // The subtitle's phrase, Indonesian for "without help", must appear exactly when no hint and
    // no pick was used, so the equality checks both directions.
    EXPECT_EQ(win->subtitle->text.find("tanpa bantuan") != std::string::npos, c.hints + c.picks == 0);
}

// Hints and picks weigh the same. One or two of them leave two stars, and three leave one.
INSTANTIATE_TEST_SUITE_P(Help, Stars,
                         ::testing::Values(StarCase{"NoHelp", 0, 0, 3}, StarCase{"OneHint", 1, 0, 2},
                                           StarCase{"OnePick", 0, 1, 2}, StarCase{"HintAndPick", 1, 1, 2},
                                           StarCase{"ThreeHints", 3, 0, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- the first level's how-to shows the swipe moving ---

TEST_F(Feedback, TheFirstLevelsHowToShowsAFingerSwipingTheWordIntoItsBoxes) {
    Open(0);
    Advance(MainController::kHowToDelay + 0.4);
    ASSERT_TRUE(Dialogs().IsDialogShowing(DialogType::HowtoPlay));
    engine::Node* picture = Find("SwipePicture");
    ASSERT_NE(picture, nullptr);
    auto* demo = picture->GetComponent<SwipeDemo>();
    ASSERT_NE(demo, nullptr);
    const std::vector<engine::Vec2>& spots = demo->spots;
    // Equal within one unit on both axes; depth is ignored.
    auto near = [](engine::Vec3 a, engine::Vec2 b) {
        return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1;
    };

    // One round and a bit, frame by frame, as the player watches it.
    std::vector<bool> fingerOn(spots.size(), false);
    std::size_t longestTrail = 0;
    int mostBoxes = 0, boxesWhileDown = 0, restarts = 0;
    bool wasFilled = false;
    // One round plus 0.6 s at 60 frames a second, enough to see the second round begin but not
    // end.
    const int frames = static_cast<int>((SwipeDemo::RoundSeconds(static_cast<int>(spots.size())) + 0.6) * 60);
    for (int f = 0; f < frames; ++f) {
        Frames(1);
        const bool down = demo->finger->IsActiveSelf();
        int boxes = 0;
        for (engine::Text* letter : demo->boxLetters)
            boxes += letter->GetNode()->IsActiveSelf();
        if (down) {
            engine::Vec3 tip = demo->finger->localPosition;
            // The finger picture is shifted from the spot it points at, so taking the offset away
            // gives the touched point.
            tip.x -= SwipeDemo::kFingerOffset.x;
            tip.y -= SwipeDemo::kFingerOffset.y;
            for (std::size_t i = 0; i < spots.size(); ++i)
                fingerOn[i] = fingerOn[i] || near(tip, spots[i]);
            // The trail ends under the finger.
            ASSERT_FALSE(demo->trail->positions.empty());
            EXPECT_TRUE(near(demo->trail->positions.back(), {tip.x, tip.y}));
            // Tracked apart from the overall maximum, to prove that no box fills before the finger
            // lifts.
            boxesWhileDown = std::max(boxesWhileDown, boxes);
            // Counts a restart when the finger comes down after all boxes were full. Clearing the
            // flag right after makes the following frames of the same press add nothing.
            restarts += wasFilled;
            wasFilled = false;
        } else {
            EXPECT_TRUE(demo->trail->positions.empty()) << "a lifted finger leaves no trail";
        }
        longestTrail = std::max(longestTrail, demo->trail->positions.size());
        mostBoxes = std::max(mostBoxes, boxes);
        wasFilled = wasFilled || boxes == static_cast<int>(spots.size());
    }
    for (std::size_t i = 0; i < spots.size(); ++i)
        EXPECT_TRUE(fingerOn[i]) << "the finger passes letter " << i;
    // The point under the finger is the trail's last point and not an extra one, so the trail
    // never has more points than there are letters.
    EXPECT_EQ(longestTrail, spots.size()) << "the trail reaches every letter";
    EXPECT_EQ(boxesWhileDown, 0) << "the word shows once the finger lifts";
    EXPECT_EQ(mostBoxes, static_cast<int>(spots.size()));
    EXPECT_EQ(restarts, 1) << "and the swipe starts over";
}

TEST_F(Feedback, TheHowTosSwipeHoldsStillAfterAFewRoundsUntilAnyInput) {
    Open(0);
    Advance(MainController::kHowToDelay + 0.4);
    engine::Node* picture = Find("SwipePicture");
    ASSERT_NE(picture, nullptr);
    auto* demo = picture->GetComponent<SwipeDemo>();
    const float round = SwipeDemo::RoundSeconds(static_cast<int>(demo->spots.size()));
    // Where the finger is and how much trail and how many boxes show, as one comparable picture.
    auto pose = [&] {
        engine::Vec3 at = demo->finger->localPosition;
        int boxes = 0;
        for (engine::Text* letter : demo->boxLetters)
            boxes += letter->GetNode()->IsActiveSelf();
        // The order matters: the checks below read index 2 as finger down and index 4 as the
        // number of filled boxes.
        return std::vector<float>{at.x, at.y, static_cast<float>(demo->finger->IsActiveSelf()),
                                  static_cast<float>(demo->trail->positions.size()),
                                  static_cast<float>(boxes)};
    };
    // Runs the game for the given time and counts the frames on which the pose changed. The
    // comparison is exact, so even a tiny drift counts as movement.
    auto changesOver = [&](double seconds) {
        int changes = 0;
        std::vector<float> last = pose();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            changes += pose() != last;
            last = pose();
        }
        return changes;
    };
    EXPECT_GT(changesOver(round), 5) << "it plays when the dialog opens";
    // The extra round lets a swipe that is under way when the awake time runs out come to its end.
    Advance(SwipeDemo::kAwakeSeconds + round);
    const std::vector<float> still = pose();
    // Watching for two full rounds rules out mistaking a short rest within a round for the final
    // stop.
    EXPECT_EQ(changesOver(2 * round), 0) << "then holds still";
    EXPECT_EQ(still[2], 1.f) << "with the finger down on the first letter";
    EXPECT_NEAR(demo->finger->localPosition.x - SwipeDemo::kFingerOffset.x, demo->spots.front().x, 1);
    EXPECT_EQ(still[4], 0.f) << "and the boxes empty";

    // The round starts from that press, so the input's own frame looks the same.
    engine->input.FeedHover({20, 20});
    // Moving the pointer without pressing is enough to wake the demo.
    EXPECT_GT(changesOver(round), 5) << "any input sets it going again";
    // The waking input must not close the dialog it animates.
    EXPECT_TRUE(Dialogs().IsDialogShowing(DialogType::HowtoPlay));
}

}  // namespace
