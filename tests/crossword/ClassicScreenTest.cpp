// The TTS screen as played: opening a level, the tray, selecting and answering, hints and box picks,
// the saved boxes, the win and what follows it, the back key.
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "crossword/ClassicFixture.h"
#include "crossword/ClassicGameLevel.h"
#include "crossword/ClueList.h"
#include "crossword/MapController.h"
#include "data/Const.h"
#include "platform/Log.h"
#include "platform/scene/Button.h"
#include "services/AdmobController.h"
#include "shell/BannerRoom.h"
#include "shell/OkPelkDialog.h"
#include "shell/ShortOfCoins.h"

namespace {

// The tests take their words, clues and places from the level they open, so that regenerated levels
// keep them meaningful.
class TtsScreen : public ClassicFixture {
  protected:
    // TTS 1 with its how-to shown and closed, so that nothing covers the board.
    void OpenFirst() {
        Open(0);
        Advance(0.6);
        ASSERT_TRUE(Showing(DialogType::ClassicHowTo));
        play->Back();
        Advance(0.4);
    }
    static ClassicGameLevel Record(int level) {
        std::optional<ClassicGameLevel> record = Orvane::Utils::LoadClassicLevel(level);
        EXPECT_TRUE(record.has_value()) << "TTS level " << level << " does not load";
        return record.value_or(ClassicGameLevel{});
    }
    // The board boxes of each question of `record`, rows counting upwards.
    static std::vector<std::vector<Position>> BoxesOf(const ClassicGameLevel& record) {
        std::vector<std::vector<Position>> boxes(record.answers.size());
        for (std::size_t q = 0; q < record.answers.size(); ++q)
            for (int k = 0; k < Letters::Count(record.answers[q]); ++k)
                boxes[q].push_back(record.isHorizontal[q]
                                       ? Position(record.positionx[q] + k, record.positiony[q])
                                       : Position(record.positionx[q], record.positiony[q] - k));
        return boxes;
    }
    // The selected question's letters in another order: the tray spells it, but it is not the answer.
    std::string WrongWordForSelected() const {
        std::string answer = Line(Selected())->answer, word = answer;
        for (std::size_t turn = 0; turn < answer.size() && word == answer; ++turn)
            std::rotate(word.begin(), word.begin() + 1, word.end());
        return word;
    }
};

TEST_F(TtsScreen, OpeningShowsTheTitleTheFirstQuestionAndItsTray) {
    const ClassicGameLevel record = Record(0);
    Open(0);
    EXPECT_EQ(Main().levelText->text, "TTS 1");
    EXPECT_EQ(Main().hintCostText->text, "10");
    EXPECT_EQ(Main().pickBoxCostText->text, "20");
    EXPECT_EQ(GameState::CurrentGameMode, 2);
    ASSERT_EQ(Region().lines.size(), record.answers.size());
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Clue(), record.clues[0]);
    EXPECT_EQ(Main().directionText->text,
              ClassicMainController::ClueHeading(record.isHorizontal[0], Region().NumberOf(0)));
    EXPECT_EQ(ClassicPan::instance->numLetters, record.maxlength);
    // Lines are built in question order; a shared box exists once and is shown by both lines.
    std::unordered_map<Position, std::vector<std::size_t>> questionsOfBox;
    const std::vector<std::vector<Position>> boxes = BoxesOf(record);
    for (std::size_t q = 0; q < boxes.size(); ++q)
        for (const Position& box : boxes[q])
            questionsOfBox[box].push_back(q);
    EXPECT_EQ(GameState::mainCells.size(), questionsOfBox.size());
    int shared = 0;
    for (const auto& [box, questions] : questionsOfBox) {
        if (questions.size() < 2)
            continue;
        ++shared;
        ASSERT_EQ(questions.size(), 2u);
        Cell* cell = GameState::mainCells.at(box);
        std::size_t across = record.isHorizontal[questions[0]] ? questions[0] : questions[1];
        std::size_t down = questions[0] + questions[1] - across;
        EXPECT_EQ(cell->parentHorizontal->answer, ClassicLetters::Upper(record.answers[across]));
        EXPECT_EQ(cell->parentVertical->answer, ClassicLetters::Upper(record.answers[down]));
    }
    EXPECT_GE(shared, static_cast<int>(record.answers.size()) - 1);  // a crossword: every answer crosses
    // The board's boxes keep a tap area of at least 48 canvas units.
    for (const auto& [position, cell] : GameState::mainCells)
        EXPECT_GE(cell->GetNode()->size.x * cell->GetNode()->GetLossyScale().x, 48 - 0.01f);
    EXPECT_FALSE(Find("Report")->IsActiveSelf());  // no report address configured
}

TEST_F(TtsScreen, TheFirstLevelAloneShowsTheHowToAfterHalfASecond) {
    Open(0);
    Advance(0.4);
    EXPECT_FALSE(Showing(DialogType::ClassicHowTo));
    Advance(0.2);
    EXPECT_TRUE(Showing(DialogType::ClassicHowTo));
    Open(1);
    Advance(1);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    EXPECT_EQ(Main().levelText->text, "TTS 2");
    Open(0);
    Advance(1);
    EXPECT_FALSE(Dialogs().IsDialogShowing()) << "the first visit only";
    play->Back();
    Advance(0.3);
    Tap("HowToButton");
    Advance(0.3);
    EXPECT_TRUE(Showing(DialogType::ClassicHowTo)) << "and from the pause dialog";
}

TEST_F(TtsScreen, ACrossingBoxTappedThreeTimesSelectsAcrossDownAcross) {
    Open(1);
    Cell* shared = CrossingCell();
    ASSERT_NE(shared, nullptr);
    const std::vector<LineWord*>& lines = Region().lines;
    auto index = [&](LineWord* line) {
        return static_cast<int>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    };
    const int across = index(shared->parentHorizontal), down = index(shared->parentVertical);
    for (int want : {across, down, across}) {
        TapCell(shared);
        EXPECT_EQ(Selected(), want);
        EXPECT_EQ(Clue(), Region().GetCrossedWord(want).clue);
        // Both questions start elsewhere or share the box's number; the heading names the direction.
        EXPECT_EQ(Main().directionText->text.rfind(want == across ? "Mendatar " : "Menurun ", 0), 0u);
        // Every box of the selected question carries the tint.
        for (Cell* cell : lines[static_cast<std::size_t>(want)]->cells)
            EXPECT_TRUE(cell->Canonical()->isSelected);
    }
}

TEST_F(TtsScreen, NextAndPreviousWrapAndSkipAnsweredQuestions) {
    OpenFirst();
    Tap("NextQuestion");
    EXPECT_EQ(Selected(), 1);
    const int last = static_cast<int>(Region().lines.size()) - 1;
    Tap("Prev");
    Tap("Prev");
    EXPECT_EQ(Selected(), last);  // wrapped
    Tap("NextQuestion");
    EXPECT_EQ(Selected(), 0);
    AnswerSelected();  // the selection moves on by itself
    EXPECT_EQ(Selected(), 1);
    Tap("Prev");
    EXPECT_EQ(Selected(), last);  // the answered first question is skipped
}

TEST_F(TtsScreen, SwipedAnswersAreJudgedAgainstTheSelectedQuestion) {
    OpenFirst();
    const int matches = Effects("sounds/match");
    Swipe(WrongWordForSelected());
    EXPECT_EQ(TextPreview::instance->CurrentColor(), TextPreview::instance->wrongColor);
    EXPECT_FALSE(Line(1)->IsShown());
    float swing = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        swing = std::max(swing, std::abs(TextPreview::instance->content->localPosition.x));
    }
    EXPECT_GT(swing, 5) << "a wrong word shakes the preview";
    AnswerSelected();
    EXPECT_EQ(TextPreview::instance->CurrentColor(), TextPreview::instance->answerColor);
    EXPECT_TRUE(Line(0)->IsShown());
    EXPECT_EQ(Effects("sounds/match"), matches + 1);
    EXPECT_EQ(Selected(), 1);
    // A finger that goes down and up far from the tray checks the empty word.
    play->Tap(engine::Vec2{0, 0});
    EXPECT_EQ(TextPreview::instance->CurrentColor(), TextPreview::instance->wrongColor);
    EXPECT_EQ(Selected(), 1);
}

TEST_F(TtsScreen, AQuestionFilledByItsCrossingsIsStillSelectableAndGivesTheExistColour) {
    // A later question whose last box is its own, on the first TTS level that has one; its hidden
    // boxes are filled with picks.
    int filled = -1;
    for (int level = 0; level < 10 && filled < 0; ++level) {
        if (level == 0)
            OpenFirst();
        else
            Open(level);
        for (int q = static_cast<int>(Region().lines.size()) - 1; q >= 2 && filled < 0; --q) {
            Cell* end = Line(q)->cells.back()->Canonical();
            if (!(end->parentHorizontal && end->parentVertical))
                filled = q;
        }
    }
    ASSERT_GE(filled, 2) << "no early TTS level has a later question ending in a box of its own";
    SetBalance(1000);
    LineWord* line = Line(filled);
    for (Cell* cell : line->cells) {
        if (cell->IsShown())
            continue;
        Tap("PickBox");
        TapCell(cell);
    }
    Tap("NextQuestion");
    EXPECT_EQ(Selected(), 1);
    // Its boxes are all shown but no check ran on it yet: it can be selected.
    TapCell(line->cells.back());
    EXPECT_EQ(Selected(), filled);
    Advance(0.5);  // the picked letters have popped in
    AnswerSelected();
    EXPECT_EQ(TextPreview::instance->CurrentColor(), TextPreview::instance->existColor);
    Advance(0.08);
    float largest = 0;
    for (Cell* cell : line->cells)
        largest = std::max(largest, cell->Canonical()->letterText->localScale.x);
    EXPECT_GT(largest, 1.05f) << "the answer found before flashes its letters";
}

TEST_F(TtsScreen, AHintIsPaidFirstAndOpensTheSelectedQuestionsFirstHiddenBox) {
    Open(1);
    const int cost = 10;
    SetBalance(cost - 1);
    const std::vector<std::string> before = ShownStrings();
    Tap("Hint");
    EXPECT_EQ(Balance(), cost - 1);
    EXPECT_EQ(ShownStrings(), before);
    // The short balance is told, with where TTS players find coins (there are no bonus words here).
    auto* ok = dynamic_cast<OkPelkDialog*>(Dialogs().current.Get());
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(CExtension::GetText(ok->title), ShortOfCoins::kTitle);
    const std::string message = CExtension::GetText(ok->message);
    EXPECT_NE(message.find("Perlu 10 koin, koinmu baru 9."), std::string::npos) << message;
    EXPECT_EQ(message.find("kata bonus"), std::string::npos) << message;
    Dialogs().CloseCurrentDialog();
    Advance(0.5);

    SetBalance(cost);
    const int selected = Selected();
    Tap("Hint");
    EXPECT_EQ(Balance(), 0);
    EXPECT_TRUE(Line(selected)->cells.front()->IsShown());
    EXPECT_EQ(ClassicPrefs::GetNumHint(1), 1);
}

TEST_F(TtsScreen, AHintWithNoOpenSelectedQuestionTakesNoCoins) {
    OpenFirst();
    SetBalance(100);
    const int named = Region()._selectedWordIndex;
    Region().ClearAllSelection();
    EXPECT_EQ(Region()._selectedWordIndex, named) << "a cleared selection keeps its index";
    Tap("Hint");
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(ToastText(), "Belum ada pertanyaan yang dipilih.");
}

TEST_F(TtsScreen, AHintThatCompletesTheLastOpenQuestionWinsTheLevel) {
    OpenFirst();
    SetBalance(1000);
    const int last = static_cast<int>(Region().lines.size()) - 1;
    for (int q = 0; q < last; ++q)
        AnswerSelected();
    ASSERT_EQ(Selected(), last);
    int hidden = 0;
    for (Cell* cell : Line(last)->cells)
        hidden += !cell->IsShown();
    ASSERT_GE(hidden, 1);
    for (int hint = 1; hint < hidden; ++hint) {
        Tap("Hint");
        EXPECT_FALSE(Main().isGameComplete);
        EXPECT_EQ(Selected(), last);
    }
    Tap("Hint");
    EXPECT_EQ(Balance(), 1000 - 10 * hidden);
    EXPECT_TRUE(Main().isGameComplete);
    EXPECT_EQ(Selected(), -1);  // the hint's move found no open question
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), 1);
    EXPECT_TRUE(ClassicPrefs::LevelProgress().empty());
    EXPECT_EQ(ClassicPrefs::GetNumHint(0), hidden) << "every hint counts for the level it opened on";
    EXPECT_EQ(ClassicPrefs::GetNumHint(1), 0);
    Advance(1.05);
    EXPECT_TRUE(Showing(DialogType::ClassicWin));
}

TEST_F(TtsScreen, APickIsArmedFreeAndPaidWhenItsBoxOpens) {
    Open(1);
    SetBalance(50);
    Tap("PickBox");
    EXPECT_TRUE(GameState::enablePickBox);
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(ToastText(), "Ketuk kotak yang hurufnya ingin dibuka");
    Tap("PickBox");  // a second press only repeats the message
    EXPECT_EQ(Balance(), 50);
    const int selected = Selected();
    // A shown box is tapped first: it selects its question and keeps the pick.
    AnswerSelected();
    LineWord* answered = Line(selected);
    TapCell(answered->cells.back());
    EXPECT_TRUE(GameState::enablePickBox);
    EXPECT_EQ(Balance(), 50);
    // A hidden box of another question opens and is paid; the selection stays.
    const int now = Selected();
    Cell* hidden = nullptr;
    for (LineWord* line : Region().lines)
        for (Cell* cell : line->cells)
            if (!hidden && !cell->IsShown() && line != Line(now))
                hidden = cell;
    ASSERT_NE(hidden, nullptr);
    TapCell(hidden);
    EXPECT_TRUE(hidden->IsShown());
    EXPECT_EQ(Balance(), 30);
    EXPECT_FALSE(GameState::enablePickBox);
    EXPECT_EQ(Selected(), now);
}

TEST_F(TtsScreen, TheMessagesShowClearOfTheTrayLetters) {
    for (engine::Vec2 window : {engine::Vec2{1080, 1920}, engine::Vec2{1080, 1350}}) {
        SCOPED_TRACE(std::to_string(window.y));
        engine->SetScreenSize(window.x, window.y);
        Open(1);
        SetBalance(100);
        Tap("PickBox");
        Advance(0.3);
        ASSERT_EQ(ToastText(), "Ketuk kotak yang hurufnya ingin dibuka");
        engine::Node* back = Toast::instance->backgroundTransform;
        const engine::Vec2 toast = engine::InputScript::CanvasPointOf(back);
        for (engine::Node* tile : ClassicPan::instance->letterTexts) {
            const engine::Vec2 at = engine::InputScript::CanvasPointOf(tile);
            const float half = tile->size.x * tile->GetLossyScale().x / 2;
            EXPECT_TRUE(at.y + half < toast.y - back->size.y / 2 || at.y - half > toast.y + back->size.y / 2)
                << "the message covers a tray letter";
        }
    }
}

TEST_F(TtsScreen, APickLeftUnusedCostsNothingWhenTheScreenGoes) {
    Open(1);
    SetBalance(50);
    Tap("PickBox");
    play->Back();  // pause
    Advance(0.4);
    Tap("MenuButton");
    Advance(1);
    EXPECT_EQ(engine->scenes.GetActiveSceneIndex(), Scenes::kLevelSelection);
    EXPECT_EQ(Balance(), 50);
    Open(1);  // a new board starts without it
    EXPECT_FALSE(GameState::enablePickBox);
}

TEST_F(TtsScreen, TheNewestLevelSavesItsBoxesAndRestoresThemAfterAKill) {
    Open(2);
    // Opening the newest level writes its empty progress at once.
    std::vector<std::string> progress = ClassicPrefs::LevelProgress();
    ASSERT_EQ(progress.size(), Region().lines.size());
    for (const std::string& entry : progress)
        EXPECT_EQ(entry.find('1'), std::string::npos);
    AnswerSelected();
    AnswerSelected();
    const std::vector<std::string> shown = ShownStrings();
    const int selected = Selected();
    EXPECT_EQ(ClassicPrefs::LevelProgress(), shown);

    // A kill: the store keeps what was saved; a new process reads it afresh.
    engine.reset();
    ClassicPrefs::ResetCache();
    engine = std::make_unique<engine::Engine>();
    engine->SetScreenSize(1080, 1920);
    Scenes::Install(*engine);
    play = std::make_unique<engine::InputScript>(*engine);
    engine->scenes.LoadScene(Scenes::kClassicLevel);
    Frames(2);
    EXPECT_EQ(ShownStrings(), shown);
    // The board moved on from question 0 while loading; the screen then selects question 0, which is
    // answered, so the selection stays on the first open question after it.
    EXPECT_EQ(Selected(), selected);
}

TEST_F(TtsScreen, ProgressThatDoesNotFitTheLevelIsDeletedAndAnEarlierLevelKeepsNone) {
    ClassicPrefs::SetUnlockedLevel(3);
    ClassicPrefs::SetCurrentLevel(3);
    std::vector<std::string> wrong(6, "0");
    ClassicPrefs::SetLevelProgress(wrong);
    Open(3);
    for (const std::string& entry : ShownStrings())
        EXPECT_EQ(entry.find('1'), std::string::npos);
    EXPECT_EQ(ClassicPrefs::LevelProgress(), ShownStrings());  // the empty progress, written anew

    const std::vector<std::string> saved = ClassicPrefs::LevelProgress();
    Open(1, 3);  // replaying an earlier level
    AnswerSelected();
    EXPECT_EQ(ClassicPrefs::LevelProgress(), saved);
}

TEST_F(TtsScreen, AfterAResizeTheTrayTakesSwipesWhereItsLettersAreDrawnAndTheBoardRefits) {
    Open(1);
    const float before = Region().parentTr->GetLossyScale().x;
    for (engine::Vec2 size : {engine::Vec2{1200, 600}, engine::Vec2{1080, 1350}, engine::Vec2{540, 960}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine->SetScreenSize(size.x, size.y);
        Frames(2);
        const int selected = Selected();
        ASSERT_GE(selected, 0);
        AnswerSelected();
        EXPECT_TRUE(Line(selected)->IsShown()) << "the swipe over the drawn letters spells the answer";
        for (const auto& [position, cell] : GameState::mainCells)
            EXPECT_GE(cell->GetNode()->size.x * cell->GetNode()->GetLossyScale().x, 48 - 0.01f);
        // A shorter canvas (1350 high) leaves less room for the board than 1920; 540 x 960 is 1920 again.
        if (size.y == 1350) {
            EXPECT_LT(Region().parentTr->GetLossyScale().x, before);
        } else if (size.y == 960) {
            EXPECT_FLOAT_EQ(Region().parentTr->GetLossyScale().x, before);
        }
    }
}

TEST_F(TtsScreen, ABannerAdPushesTheTrayAndClueUpAndTheBoardFitsAboveThem) {
    Open(1);
    // Canvas y of a node's bottom edge, from the bottom of the screen.
    auto bottomEdgeOf = [&](engine::Node* node) {
        const float centre = node->GetWorldPosition().y * engine::kCanvasUnitsPerWorldUnit;
        return centre - node->size.y / 2 * node->GetLossyScale().y + engine->CanvasHeight() / 2;
    };
    auto bottomEdge = [&](const std::string& name) { return bottomEdgeOf(Find(name)); };
    const float shuffleBefore = bottomEdge("Shuffle");
    ASSERT_LT(shuffleBefore, BannerRoom::kBannerHeight) << "the banner would cover the shuffle button";
    auto* ads = engine::Node::Create("Ads")->AddComponent<AdmobController>();
    ads->isBannerShown = true;
    Frames(2);
    EXPECT_NEAR(bottomEdge("Shuffle"), shuffleBefore + BannerRoom::kBannerHeight, 0.5f);
    EXPECT_GE(bottomEdgeOf(Find("Hint")->Find("Price")) + 0.5f, BannerRoom::kBannerHeight)
        << "the hint's price badge too";
    engine::Node* panel = Region().parentTr;
    const float panelBottom = bottomEdge("GridPanel");
    const float clueTop = bottomEdge("Plate") + Find("Plate")->size.y;
    EXPECT_GE(panelBottom, clueTop - 0.5f) << "the board stays above the clue";
    EXPECT_LE(bottomEdge("GridPanel") + panel->size.y * panel->GetLossyScale().y,
              engine->CanvasHeight() - 180 + 0.5f)
        << "and below the header";
    // The swipe still meets the tray where it is drawn.
    const int selected = Selected();
    AnswerSelected();
    EXPECT_TRUE(Line(selected)->IsShown());
    ads->isBannerShown = false;
    Frames(2);
    EXPECT_NEAR(bottomEdge("Shuffle"), shuffleBefore, 0.5f);
}

// A selected question filled by box picks (or by hints) moves on, as an answered one does: the tray
// holds the next open question's letters and the hint has a question to help with.
TEST_F(TtsScreen, AQuestionFilledByPicksMovesTheSelectionOn) {
    Open(1);
    SetBalance(1000);
    const int filled = Selected();
    ASSERT_GE(filled, 0);
    for (Cell* cell : std::vector<Cell*>(Line(filled)->cells)) {
        if (cell->Canonical()->IsShown())
            continue;
        Tap("PickBox");
        TapCell(cell->Canonical());
    }
    ASSERT_TRUE(Line(filled)->IsShown());
    const int next = Selected();
    ASSERT_GE(next, 0);
    EXPECT_NE(next, filled);
    EXPECT_FALSE(Line(next)->IsShown());
    std::vector<std::string> want =
                                 Letters::Split(ClassicLetters::Upper(Region().GetCrossedWord(next).letters)),
                             got = Letters::Split(TextPreview::instance->word);
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << "the tray holds the next question's letters";
    const int before = Balance();
    Tap("Hint");
    EXPECT_EQ(Balance(), before - ConfigController::Config().hintCost) << "the hint has a question";
    AnswerSelected();
    EXPECT_TRUE(Line(next)->IsShown());
}

TEST_F(TtsScreen, TheSwipedTilesAloneWearTheirBubbleUntilTheFingerLifts) {
    Open(1);
    CheckTwoSlotsLookPicked(*ClassicPan::instance);
}

TEST_F(TtsScreen, TheTrayKeepsItsSlotsAndTakesEachQuestionsLettersAfresh) {
    Open(1);
    ClassicPan& pan = *ClassicPan::instance;
    const std::vector<engine::Vec3> slots = pan.letterPositions;
    const std::vector<int> arrangement = pan.indexes;
    EXPECT_EQ(ClassicPrefs::GetPanWordIndexes(1), arrangement);
    Tap("NextQuestion");
    Frames(1);
    EXPECT_EQ(pan.letterPositions, slots);
    EXPECT_EQ(pan.indexes, arrangement);
    std::string letters = Region().GetCrossedWord(Selected()).letters;
    std::vector<std::string> want = Letters::Split(ClassicLetters::Upper(letters)),
                             got = Letters::Split(TextPreview::instance->word);
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    // Each tile stands in the slot that holds it.
    for (int tile = 0; tile < pan.numLetters; ++tile)
        EXPECT_EQ(pan.letterTexts[static_cast<std::size_t>(tile)]->localPosition,
                  pan.letterLocalPositions[static_cast<std::size_t>(pan.SlotOf(tile))]);

    Tap("Shuffle");
    EXPECT_NE(pan.indexes, arrangement);
    EXPECT_EQ(ClassicPrefs::GetPanWordIndexes(1), pan.indexes);
}

TEST_F(TtsScreen, ArrangementsAreSeededByLevelAndEveryLevelKeepsItsShuffle) {
    Open(4);
    const std::vector<int> seeded = ClassicPan::instance->indexes;
    Tap("Shuffle");
    const std::vector<int> newest = ClassicPan::instance->indexes;
    ASSERT_NE(newest, seeded);
    // The newest level opened again restores its boxes and the player's shuffle.
    Open(4);
    EXPECT_EQ(ClassicPan::instance->indexes, newest);
    // An earlier level replayed without saved boxes keeps its last shuffle.
    Tap("Shuffle");
    const std::vector<int> shuffled = ClassicPan::instance->indexes;
    Open(4, 6);
    EXPECT_EQ(ClassicPan::instance->indexes, shuffled);
    // The stored value lost: the same first arrangement again.
    engine::PrefStore::Main().DeleteKey("classic_pan_word_indexes_v2_4");
    Open(4, 6);
    EXPECT_EQ(ClassicPan::instance->indexes, seeded);
}

TEST_F(TtsScreen, EveryQuestionsFirstBoxCarriesItsNumber) {
    Open(40);
    for (std::size_t q = 0; q < Region().lines.size(); ++q) {
        engine::Node* label =
            Line(static_cast<int>(q))->cells.front()->Canonical()->GetNode()->Find("Box/Number");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsActiveInHierarchy()) << "question " << q;
        EXPECT_EQ(label->GetComponent<engine::Text>()->text,
                  std::to_string(Region().NumberOf(static_cast<int>(q))));
    }
    // A box that starts no question carries none.
    int numbered = 0;
    for (const auto& [position, cell] : GameState::mainCells)
        numbered += cell->GetNode()->Find("Box/Number")->IsActiveSelf();
    std::set<int> distinct(Region().numbers.begin(), Region().numbers.end());
    EXPECT_EQ(numbered, static_cast<int>(distinct.size()));
}

TEST_F(TtsScreen, TheClueListSelectsAnOpenQuestionAndDimsTheAnsweredOnes) {
    Open(40);
    auto openList = [&] {
        Tap("ClueList");
        Advance(0.4);
        ASSERT_TRUE(Showing(DialogType::ClassicClues));
    };
    auto rowOf = [&](int q) {
        auto* list = Find("ClueListDialog")->GetComponentInChildren<ClueList>();
        return list ? list->RowOf(q) : nullptr;
    };
    openList();
    for (std::size_t q = 0; q < Region().lines.size(); ++q) {
        engine::Node* row = rowOf(static_cast<int>(q));
        ASSERT_NE(row, nullptr) << "question " << q;
        const CrossedWord& word = Region().GetCrossedWord(static_cast<int>(q));
        EXPECT_EQ(
            row->Find("Text")->GetComponent<engine::Text>()->text,
            ClueList::RowText(Region().NumberOf(static_cast<int>(q)), word.clue, Letters::Count(word.word)));
    }
    // A pick selects its question on the board and closes the list.
    const int last = static_cast<int>(Region().lines.size()) - 1;
    Tap(rowOf(last));
    Advance(0.4);
    EXPECT_FALSE(Showing(DialogType::ClassicClues));
    EXPECT_EQ(Selected(), last);
    EXPECT_EQ(Clue(), Region().GetCrossedWord(last).clue);

    // An answered question is dimmed and cannot be picked; the back key closes the list.
    AnswerSelected();
    const int next = Selected();
    openList();
    EXPECT_FALSE(rowOf(last)->GetComponent<engine::Button>()->interactable);
    EXPECT_NE(rowOf(last)->Find("Text")->GetComponent<engine::Text>()->color,
              rowOf(next)->Find("Text")->GetComponent<engine::Text>()->color);
    Tap(rowOf(last));
    Advance(0.1);
    EXPECT_TRUE(Showing(DialogType::ClassicClues));
    EXPECT_EQ(Selected(), next);
    play->Back();
    Advance(0.4);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
}

TEST_F(TtsScreen, BackOpensThePauseAndOnlyWhenNoDialogIsUp) {
    Open(1);
    play->Back();
    Advance(0.4);
    ASSERT_TRUE(Showing(DialogType::Pause));
    play->Back();  // closes it
    Advance(0.4);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
}

struct WinCase {
    const char* name;
    int level, unlocked;
    int unlockedAfter;
    int nextScene;
    int currentAfterNext;
};

void PrintTo(const WinCase& c, std::ostream* out) {
    *out << c.name << " (level " << c.level << " of " << c.unlocked << " unlocked)";
}

class TtsWin : public ClassicFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(TtsWin, TheWinIsRecordedAtOnceAndNextLeadsOn) {
    const WinCase& c = GetParam();
    Open(c.level, c.unlocked);
    Advance(0.7);
    if (Dialogs().IsDialogShowing()) {
        play->Back();  // the first level's how-to
        Advance(0.4);
    }
    const int wins = Effects("sounds/win");
    int last = -1;
    while (!Main().isGameComplete) {
        last = Selected();
        AnswerSelected();
    }
    // A swiped win makes no further selection: the last question stays selected and named.
    EXPECT_EQ(Selected(), last);
    EXPECT_EQ(Region()._selectedWordIndex, last);
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), c.unlockedAfter);
    Advance(0.9);
    EXPECT_FALSE(Showing(DialogType::ClassicWin));
    Advance(0.2);
    ASSERT_TRUE(Showing(DialogType::ClassicWin));
    EXPECT_EQ(CExtension::GetText(Dialogs().current->GetNode()->FindDescendant("Title")),
              "TTS " + std::to_string(c.level + 1));
    Advance(0.4);
    EXPECT_EQ(Effects("sounds/win"), wins + 1);  // once
    Main().OnComplete();                         // a second report changes nothing
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), c.unlockedAfter);
    Tap("Next");
    Advance(1);
    EXPECT_EQ(engine->scenes.GetActiveSceneIndex(), c.nextScene);
    EXPECT_EQ(ClassicPrefs::CurrentLevel(), c.currentAfterNext);
    if (c.nextScene == Scenes::kClassicLevel) {
        EXPECT_EQ(Main().levelText->text, "TTS " + std::to_string(c.currentAfterNext + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TtsWin,
                         ::testing::Values(WinCase{"Newest", 4, 4, 5, Scenes::kClassicLevel, 5},
                                           WinCase{"Replay", 2, 7, 7, Scenes::kClassicLevel, 3},
                                           WinCase{"First", 0, 0, 1, Scenes::kClassicLevel, 1},
                                           WinCase{"Last", 299, 299, 300, Scenes::kLevelSelection, 299}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TtsScreen, AWinStaysWonWhenTheScreenGoesOrTheAppPausesBeforeTheDialog) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "pause" : "leave");
        Open(6, 6);
        while (!Main().isGameComplete)
            AnswerSelected();
        Advance(0.3);
        if (pause) {
            engine->SetApplicationPaused(true);
        } else {
            play->Back();
            Advance(0.3);
            Tap("MenuButton");
            Advance(1);
        }
        // A new process reads only what was saved.
        ClassicPrefs::ResetCache();
        EXPECT_EQ(ClassicPrefs::UnlockedLevel(), 7);
        EXPECT_TRUE(ClassicPrefs::LevelProgress().empty());
        engine->SetApplicationPaused(false);
    }
}

}  // namespace
