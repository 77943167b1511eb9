// The game played from the keyboard alone, through the engine's input as the window feeds it: typed
// letters on the wheel and the TTS tray, Backspace, Enter and Escape, the question keys, the help keys
// and the dialogs' Enter, Escape and Tab.
#include <gtest/gtest.h>

#include "board/LineDrawer.h"
#include "board/PickCursor.h"
#include "crossword/ClassicFixture.h"
#include "daily/DailyChallengeController.h"
#include "daily/DailyFixture.h"
#include "shell/KeyFocus.h"
#include "shell/OnCanvas.h"
#include "shell/TabPelkDialog.h"
#include "shell/UiKit.h"
#include "wordwheel/LevelFixture.h"

namespace {

using engine::kKeyBack;
using engine::kKeyBackspace;
using engine::kKeyEnter;

// Letters of the wheel that `word` leaves unused, and one that is not on the wheel at all.
char LetterNotOn(const std::string& wheel) {
    // The first letter from A to Z that the wheel lacks; '?' is returned if it holds the whole
    // alphabet.
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (wheel.find(c) == std::string::npos)
            return c;
    }
    return '?';
}

// Rests the mouse on each labelled button of the screen in turn until its label shows: the whole
// label is on the screen, a header's as well as one beside the edge.
void ExpectHoverLabelsOnScreen(engine::Engine& engine) {
    std::vector<UiKit::PressScale*> buttons;
    engine.GetSceneRoot()->GetComponentsInChildren(buttons);
    int labelled = 0;
    for (UiKit::PressScale* button : buttons) {
        engine::Node* node = button->GetNode();
        // Buttons without a label or on a hidden branch are passed over, as hovering them could
        // bring up nothing to measure.
        if (button->hoverLabel.empty() || !node->IsActiveInHierarchy())
            continue;
        ++labelled;
        // Hover positions are fed in screen coordinates, so the node's canvas point is converted
        // first. The wait after it is the label's delay plus a small margin.
        engine.input.FeedHover(engine.input.CanvasToScreen(engine::InputScript::CanvasPointOf(node)));
        engine.Advance(UiKit::PressScale::kLabelDelay + 0.05);
        engine::Node* label = node->Find("HoverLabel");
        ASSERT_TRUE(label && label->IsActiveInHierarchy()) << button->hoverLabel;
        EXPECT_TRUE(OnCanvas(engine, label)) << button->hoverLabel;
        // The mouse leaves, and a frame runs to take that in, before the next button gets its
        // turn.
        engine.input.FeedHoverLeft();
        engine.RunFrame(1.0 / 60);
    }
    // Without this the check would pass on a screen where no labelled button was found.
    EXPECT_GT(labelled, 0);
}

const std::vector<std::pair<int, int>> kHoverWindows{{1080, 1920}, {1920, 1080}, {360, 640}};

class KeyboardLevel : public LevelFixture {
  protected:
    bool Showing(DialogType type) const { return Dialogs().IsDialogShowing(type); }
    void Key(int key) { play->Key(key); }
    void TypeAndEnter(const std::string& word) {
        play->Type(word);
        Key(kKeyEnter);
    }
    TextPreview& Preview() const { return *TextPreview::instance; }
    // Sideways distance of the preview from its resting place at 0; a refused letter shows here as
    // a shake.
    float PreviewOffset() const { return Preview().content->localPosition.x; }
};

TEST_F(KeyboardLevel, FirstLevelIsWonByKeysAloneAndEnterTakesTheWinDialogsDefault) {
    Open(0);
    Advance(0.6);
    ASSERT_TRUE(Showing(DialogType::HowtoPlay));
    Advance(0.3);
    // The mouse wheel turns its pages both ways; Enter walks them with its default button, and the
    // last one closes it.
    auto* howTo = dynamic_cast<TabPelkDialog*>(CurrentDialog());
    ASSERT_NE(howTo, nullptr);
    Key(engine::kKeyWheelDown);
    EXPECT_EQ(howTo->currentTab, 1);
    Key(engine::kKeyWheelUp);
    EXPECT_EQ(howTo->currentTab, 0);
    // At most three presses, so a dialog that does not close fails the check below instead of
    // looping for ever.
    for (int page = 0; page < 3 && Showing(DialogType::HowtoPlay); ++page)
        Key(kKeyEnter);
    Advance(0.3);
    EXPECT_FALSE(Showing(DialogType::HowtoPlay));
    // Walks a copy of the list, so the loop stays valid whatever an accepted answer does to the
    // region's own list.
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        TypeAndEnter(line->answer);
    ASSERT_TRUE(MainController::instance->isGameComplete);
    Advance(1.1);
    ASSERT_TRUE(WinShowing());
    Advance(0.3);
    Key(kKeyEnter);  // "Lanjut"
    Advance(0.9);
    ASSERT_NE(MainController::instance, nullptr);
    EXPECT_EQ(MainController::instance->level, 1);
}

TEST_F(KeyboardLevel, ATypedLetterIsPickedAsASwipePicksIt) {
    Open(2);
    const std::string wheel = Preview().word;
    const std::string answer = Region().lines.front()->answer;
    play->Type(answer.substr(0, 2));
    // The drawer keeps picks as slot numbers of the wheel, not as letters. That is why the test
    // compares the slots with the wheel's text as well as the preview's.
    LineDrawer& drawer = *LineDrawer::instance;
    ASSERT_EQ(drawer.currentIndexes.size(), 2u);
    EXPECT_EQ(Preview().GetText(), answer.substr(0, 2));
    EXPECT_TRUE(Preview().content->IsActiveSelf());
    EXPECT_GE(drawer.lineRenderer->GetPositionCount(), 2) << "the trail joins the typed letters";
    const std::string look = PickedLook(*Pan::instance);
    EXPECT_EQ(std::count(look.begin(), look.end(), 'o'), 2) << look;
    EXPECT_GE(audio.Effects().size(), 2u) << "each pick ticks";
    // The first unused slot with the letter: typing a letter twice takes two slots.
    for (int slot : drawer.currentIndexes)
        EXPECT_EQ(wheel[static_cast<std::size_t>(slot)], answer[drawer.currentIndexes[0] == slot ? 0 : 1]);
}

TEST_F(KeyboardLevel, ALetterNotOnTheWheelOrUsedUpShakesThePreviewAndChangesNothing) {
    Open(2);
    const std::string wheel = Preview().word;
    const std::string first = Region().lines.front()->answer.substr(0, 1);
    play->Type(first);
    struct Case {
        const char* what;
        char letter;
    };
    // How many slots carry the letter. One is already picked, so the loop types it uses - 1 more
    // times: with two on the wheel it types once more, and the next attempt finds no slot left.
    const int uses = static_cast<int>(std::count(wheel.begin(), wheel.end(), first[0]));
    for (int i = 1; i < uses; ++i)
        play->Type(first);  // every slot of the letter now picked
    const Case cases[] = {{"not on the wheel", LetterNotOn(wheel)}, {"used up", first[0]}};
    for (const Case& c : cases) {
        Advance(0.5);  // any earlier shake has settled
        const std::string before = Preview().GetText();
        play->Type(std::string(1, c.letter));
        EXPECT_EQ(Preview().GetText(), before) << c.what;
        // Both cases run on the same half-typed word, so the number of picks must still be the
        // same after the first refusal.
        EXPECT_EQ(LineDrawer::instance->currentIndexes.size(), static_cast<std::size_t>(uses)) << c.what;
        // Looks at the preview while the shake is under way, since its offset returns to 0 when it
        // settles.
        Frames(3);
        EXPECT_NE(PreviewOffset(), 0) << c.what << ": the preview shakes";
    }
}

TEST_F(KeyboardLevel, BackspaceTakesBackEscapeClearsThenPauses) {
    Open(2);
    const std::string answer = Region().lines.front()->answer;
    play->Type(answer.substr(0, 3));
    Key(kKeyBackspace);
    EXPECT_EQ(Preview().GetText(), answer.substr(0, 2));
    EXPECT_EQ(LineDrawer::instance->currentIndexes.size(), 2u);
    // Escape goes to the typed word first. Only when no word is being typed does the next press
    // reach the pause dialog.
    Key(kKeyBack);
    EXPECT_TRUE(LineDrawer::instance->currentIndexes.empty());
    EXPECT_FALSE(LineDrawer::instance->IsTyping());
    EXPECT_FALSE(Preview().content->IsActiveSelf());
    EXPECT_FALSE(Showing(DialogType::Pause)) << "Escape over a typed word clears it, no more";
    Key(kKeyBack);
    EXPECT_TRUE(Showing(DialogType::Pause));
    // Backspace down to nothing ends the word: Escape pauses again.
    Key(kKeyBack);
    // The dialog needs time to go away before letters are typed on the wheel again.
    Advance(0.5);
    play->Type(answer.substr(0, 1));
    Key(kKeyBackspace);
    EXPECT_FALSE(LineDrawer::instance->IsTyping());
}

TEST_F(KeyboardLevel, TypedAndSwipedWordsMeetTheSameCheck) {
    Open(2);
    const std::string first = Region().lines[0]->answer, second = Region().lines[1]->answer;
    TypeAndEnter(first);
    Swipe(second);
    EXPECT_TRUE(LineOf(first)->IsShown());
    EXPECT_TRUE(LineOf(second)->IsShown());
    // Remembers what is on the board, so that finding an answer again can be shown to add nothing,
    // typed or swiped.
    const std::vector<std::string> shown = ShownStrings();
    // An answer found again, typed, is the same "already found" as swiped.
    TypeAndEnter(first);
    // The preview's colour tells how the word was judged. It is kept after typing and compared
    // with the one after a swipe, so two differing checks would come apart here.
    const engine::Color typedAgain = Preview().CurrentColor();
    Advance(1);
    Swipe(first);
    EXPECT_EQ(Preview().CurrentColor(), typedAgain);
    EXPECT_EQ(ShownStrings(), shown);
}

TEST_F(KeyboardLevel, HelpKeysPressTheHelpButtons) {
    Open(2);
    SetBalance(100);
    // A copy, because the shuffle changes the order in place and a reference would compare it with
    // itself.
    const std::vector<int> order = Pan::instance->indexes;
    play->Type(Region().lines.front()->answer.substr(0, 2));
    Key(BoardBuilder::kShuffleKey);
    EXPECT_NE(Pan::instance->indexes, order);
    // Typed picks are slot numbers, so after a shuffle they would point at other letters; the word
    // is dropped instead.
    EXPECT_FALSE(LineDrawer::instance->IsTyping()) << "the typed word named slots that moved";
    EXPECT_TRUE(LineDrawer::instance->currentIndexes.empty());
    Key(BoardBuilder::kHintKey);
    // The hint costs 10 of the 100 coins.
    EXPECT_EQ(Balance(), 90);
    Key(BoardBuilder::kPickBoxKey);
    EXPECT_TRUE(GameState::enablePickBox);
    Key(BoardBuilder::kBonusWordsKey);
    EXPECT_TRUE(Showing(DialogType::ExtraWord)) << "the bonus words and their coins, by key too";
}

TEST_F(KeyboardLevel, ABoxPickIsAimedByTheArrowsAndOpenedByEnter) {
    Open(2);
    SetBalance(100);
    Key(BoardBuilder::kPickBoxKey);
    ASSERT_TRUE(GameState::enablePickBox);
    // One frame passes before the cursor is looked up, so that it can settle on a box.
    Frames(1);
    PickCursor* cursor = engine->GetSceneRoot()->GetComponentInChildren<PickCursor>();
    ASSERT_NE(cursor, nullptr);
    const Cell* first = cursor->Current();
    ASSERT_NE(first, nullptr) << "the cursor starts on a hidden box";
    EXPECT_FALSE(first->IsShown());
    const engine::Node* mark = first->GetNode()->Find("PickCursor");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->IsActiveInHierarchy());
    Key(engine::kKeyRight);
    Key(engine::kKeyDown);
    // Only the result of both arrows together is checked, not which box each one leads to.
    const Cell* aimed = cursor->Current();
    ASSERT_NE(aimed, nullptr);
    EXPECT_NE(aimed, first) << "the arrows move it";
    Key(kKeyEnter);
    EXPECT_TRUE(aimed->IsShown()) << "Enter opens the box under the cursor";
    EXPECT_FALSE(GameState::enablePickBox);
    // Opening the box takes 20 of the 100 coins and ends the picking, after which the cursor
    // points at nothing.
    EXPECT_EQ(Balance(), 80);
    EXPECT_EQ(cursor->Current(), nullptr);
}

TEST_F(KeyboardLevel, PauseDialogByTabEnterAndEscape) {
    Open(2);
    Key(kKeyBack);
    Advance(0.3);
    ASSERT_TRUE(Showing(DialogType::Pause));
    engine::Node* dialog = CurrentDialog()->GetNode();
    // The list is in the order Tab follows, which lets the test expect index 0, then 1. At least
    // two buttons are needed for that.
    const std::vector<UiKit::PressScale*> buttons = KeyFocus::Buttons(dialog, nullptr);
    ASSERT_GE(buttons.size(), 2u);
    auto ringed = [&] {
        int count = 0;
        for (UiKit::PressScale* button : buttons) {
            engine::Node* ring = button->GetNode()->Find("FocusRing");
            // The ring may not exist before the keyboard is used, so a missing one counts as 0,
            // the same as a hidden one.
            count += ring && ring->IsActiveInHierarchy();
        }
        return count;
    };
    EXPECT_EQ(ringed(), 0) << "no ring before the keyboard is used";
    Key(engine::kKeyTab);
    Frames(1);
    EXPECT_TRUE(buttons[0]->focused);
    EXPECT_EQ(ringed(), 1);
    Key(engine::kKeyTab);
    Frames(1);
    EXPECT_TRUE(buttons[1]->focused);
    // Focus is on index 1, so one step back reaches 0 and the second wraps to the last button.
    Key(engine::kKeyBackTab);
    Key(engine::kKeyBackTab);
    Frames(1);
    EXPECT_TRUE(buttons.back()->focused) << "Shift+Tab goes round";
    EXPECT_EQ(ringed(), 1);
    Key(kKeyBack);
    Advance(0.5);
    EXPECT_FALSE(Dialogs().IsDialogShowing()) << "Escape closes the dialog";
    EXPECT_FALSE(LineDrawer::instance->IsTyping());
}

TEST_F(KeyboardLevel, ARestingMouseBrightensAButtonShowsTheHandAndLaterTheLabel) {
    Open(2);
    engine::Node* hint = Find("Hint");
    ASSERT_NE(hint, nullptr);
    auto hover = [&](engine::Vec2 canvas) {
        // Feeding the position alone changes nothing on the screen yet; the frame after it lets
        // the buttons react.
        engine->input.FeedHover(engine->input.CanvasToScreen(canvas));
        Frames(1);
    };
    auto shown = [&](const char* part) {
        // The part may be absent until it is first needed, and then counts as not shown.
        engine::Node* node = hint->Find(part);
        return node && node->IsActiveInHierarchy();
    };
    hover(engine::InputScript::CanvasPointOf(hint));
    EXPECT_TRUE(shown("HoverGlow"));
    EXPECT_TRUE(engine->input.WantsHandCursor());
    EXPECT_FALSE(shown("HoverLabel")) << "not at once";
    Advance(UiKit::PressScale::kLabelDelay + 0.05);
    ASSERT_TRUE(shown("HoverLabel"));
    EXPECT_EQ(hint->Find("HoverLabel")->GetComponentInChildren<engine::Text>()->text, "Petunjuk (1)");
    // Off the button, or with a dialog in front of it, nothing is lit.
    hover({0, 0});
    EXPECT_FALSE(shown("HoverGlow"));
    EXPECT_FALSE(shown("HoverLabel"));
    EXPECT_FALSE(engine->input.WantsHandCursor());
    Key(kKeyBack);
    Advance(0.3);
    ASSERT_TRUE(Showing(DialogType::Pause));
    // The same point as before, but now the pause dialog is in front, so the button must not light
    // up through it.
    hover(engine::InputScript::CanvasPointOf(hint));
    EXPECT_FALSE(shown("HoverGlow"));
}

// A click on a labelled button puts its label away until the mouse leaves: the box pick's label
// stood over the toast its click brought up.
TEST_F(KeyboardLevel, AClickPutsTheHoverLabelAwayUntilTheMouseLeaves) {
    Open(2);
    engine::Node* shuffle = Find("Shuffle");
    ASSERT_NE(shuffle, nullptr);
    // Already in screen coordinates, as the feeding calls below expect, unlike the canvas points
    // of the hover helper in the test above.
    const engine::Vec2 at = engine->input.CanvasToScreen(engine::InputScript::CanvasPointOf(shuffle));
    auto labelShown = [&] {
        engine::Node* label = shuffle->Find("HoverLabel");
        return label && label->IsActiveInHierarchy();
    };
    // A click held over a frame, and a quick one whose press and release come in one frame.
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "quick");
        engine->input.FeedHover(at);
        Advance(UiKit::PressScale::kLabelDelay + 0.05);
        ASSERT_TRUE(labelShown());
        engine->input.FeedPointerDown(at);
        if (held)
            Frames(1);
        engine->input.FeedPointerUp(at);
        // Waits well beyond the label's delay, so a label that merely started its wait again after
        // the click would be caught.
        Advance(UiKit::PressScale::kLabelDelay + 0.5);
        EXPECT_FALSE(labelShown()) << "the mouse still rests on it after the click";
        engine->input.FeedHover({0, 0});
        Frames(1);
        engine->input.FeedHover(at);
        Advance(UiKit::PressScale::kLabelDelay + 0.05);
        EXPECT_TRUE(labelShown()) << "back after the mouse went away and came again";
        // Ends with the mouse off the button, so the second round begins with a new hover rather
        // than the rest of this one.
        engine->input.FeedHover({0, 0});
        Frames(1);
    }
}

TEST_F(KeyboardLevel, HoverLabelsStayOnTheScreenOnATallAndAWideWindow) {
    for (auto [width, height] : kHoverWindows) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The size is set before the level opens, so that its layout is made for this window.
        engine->SetScreenSize(width, height);
        Open(2);
        ExpectHoverLabelsOnScreen(*engine);
    }
}

class KeyboardTts : public ClassicFixture {};

TEST_F(KeyboardTts, HoverLabelsStayOnTheScreenOnATallAndAWideWindow) {
    for (auto [width, height] : kHoverWindows) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine->SetScreenSize(width, height);
        Open(1);
        // A dialog in front would keep the buttons behind it from reacting to the mouse, and no
        // label would come up.
        ASSERT_FALSE(Dialogs().IsDialogShowing());
        ExpectHoverLabelsOnScreen(*engine);
    }
}

TEST_F(KeyboardTts, FirstLevelIsWonByKeysAloneWithTheQuestionKeys) {
    Open(0);
    Advance(1);
    // Closes up to three dialogs that may greet the player; the bound turns one that will not
    // close into a failed check instead of an endless loop.
    for (int i = 0; i < 3 && Dialogs().IsDialogShowing(); ++i) {
        play->Key(kKeyBack);
        Advance(0.5);
    }
    ASSERT_FALSE(Dialogs().IsDialogShowing());
    const int first = Selected();
    ASSERT_GE(first, 0);
    const int count = static_cast<int>(Region().lines.size());
    // With three questions or more, the next and the previous one differ, so a Tab going the wrong
    // way is noticed.
    ASSERT_GE(count, 3);
    play->Key(engine::kKeyTab);
    // Goes round at the end: with 5 questions, Tab on index 4 selects 0.
    EXPECT_EQ(Selected(), (first + 1) % count);
    play->Key(engine::kKeyBackTab);
    EXPECT_EQ(Selected(), first);
    play->Key(engine::kKeyRight);
    play->Key(engine::kKeyDown);
    play->Key(engine::kKeyLeft);
    play->Key(engine::kKeyUp);
    // The four arrows have to cancel out; where each one leads in between is not checked.
    EXPECT_EQ(Selected(), first);
    // Moving on leaves no half word behind.
    play->Type(Line(first)->answer.substr(0, 1));
    play->Key(engine::kKeyTab);
    EXPECT_FALSE(LineDrawer::instance->IsTyping());
    play->Key(engine::kKeyBackTab);
    // Tab and answering take one turn each, so three turns per question leave room for both. The
    // bound stops the loop if the selection gets stuck.
    for (int turn = 0; turn < 3 * count && !Main().isGameComplete; ++turn) {
        const int selected = Selected();
        ASSERT_GE(selected, 0);
        // A question can already be filled, and then there is nothing to type: it is passed over
        // with Tab.
        if (Line(selected)->IsShown()) {
            play->Key(engine::kKeyTab);
            continue;
        }
        play->Type(Line(selected)->answer);
        play->Key(kKeyEnter);
        Advance(0.3);
    }
    EXPECT_TRUE(Main().isGameComplete);
}

// The clue list by keys: Tab goes over the clues first, then the close button, and Enter picks the
// focused clue as a tap does; the level's own question keys wait while the list is up.
TEST_F(KeyboardTts, TheClueListPicksAQuestionByTabAndEnter) {
    Open(0);
    Advance(1);
    for (int i = 0; i < 3 && Dialogs().IsDialogShowing(); ++i) {
        play->Key(kKeyBack);
        Advance(0.5);
    }
    const int first = Selected();
    Dialogs().ShowDialog(DialogType::ClassicClues, DialogShow::REPLACE_CURRENT);
    Advance(0.5);
    ASSERT_TRUE(Dialogs().IsDialogShowing(DialogType::ClassicClues));
    engine::Node* list = Dialogs().current.Get()->GetNode();
    // Asks anew at each call, as the focus moves between the checks.
    auto focused = [list] { return KeyFocus::FocusedUnder(list); };
    play->Key(engine::kKeyTab);
    ASSERT_NE(focused(), nullptr);
    // rfind with position 0 matches only at the start, so this tests for the prefix.
    EXPECT_EQ(focused()->name.rfind("Clue ", 0), 0u) << focused()->name;
    engine::Node* ring = focused()->Find("FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(focused()->Find("Plate")->GetComponent<engine::Image>()->color.a, 1.f)
        << "an opaque plate over the ring, so that it shows as a ring";
    play->Key(engine::kKeyTab);
    // The name is copied, because the list closes on Enter and its nodes may go with it.
    const std::string picked = focused()->name;
    EXPECT_EQ(Selected(), first) << "Tab in the list moves no question on the board";
    play->Key(kKeyEnter);
    Advance(0.5);
    EXPECT_FALSE(Dialogs().IsDialogShowing(DialogType::ClassicClues));
    EXPECT_NE(Selected(), first);
    // The clue's name is its number and direction, so an across question numbered 3 is "Clue 3A".
    // It must fit the question now selected on the board.
    EXPECT_EQ(picked, "Clue " + std::to_string(Region().NumberOf(Selected())) +
                          (Region().GetCrossedWord(Selected()).horizontal ? "A" : "D"));
}

class KeyboardDaily : public DailyFixture {};

TEST_F(KeyboardDaily, TodaysChallengeIsWonByKeysAlone) {
    Load(Scenes::kHome);
    Tap("DailyChallenge");
    AfterFade();
    ASSERT_NE(DailyChallengeController::instance, nullptr);
    Advance(0.3);
    ASSERT_TRUE(Showing(DialogType::DailyHowTo));
    play->Key(kKeyEnter);
    Advance(0.3);
    ASSERT_FALSE(Dialogs().IsDialogShowing());
    for (LineWord* line : std::vector<LineWord*>(Region().lines)) {
        // Checked at each step rather than once, since an answer typed earlier may have filled
        // this line through its crossings.
        if (!line->IsShown()) {
            play->Type(line->answer);
            play->Key(kKeyEnter);
        }
    }
    EXPECT_TRUE(DailyChallengeController::instance->isGameComplete);
    // The win dialog comes about a second after the last answer, so it is looked for only after
    // this wait.
    Advance(1.1);
    EXPECT_TRUE(Showing(DialogType::DailyWin));
}

}  // namespace
