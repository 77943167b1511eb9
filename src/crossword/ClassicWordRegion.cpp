/*
 * Runs the TTS board: turns a level into crossed words and their lines, follows the selected
 * question, and handles answers, hints and box picks. Load comes first, since it fills
 * CrossedWords, numbers and lines, which are read with the same index per question. Answers and
 * hints both end in CheckGameComplete, which either saves the progress and moves the selection on
 * or reports the win. SelectWordAndUpdateClue records which line is selected and has the main
 * controller update its clue.
 */
#include "crossword/ClassicWordRegion.h"

#include <algorithm>

#include "board/BoardBuilder.h"
#include "board/BoardRules.h"
#include "board/Cell.h"
#include "board/Compliment.h"
#include "board/GameState.h"
#include "board/Letters.h"
#include "board/LineWord.h"
#include "board/MonoUtils.h"
#include "board/TextPreview.h"
#include "crossword/ClassicInGameCrosswordGenerator.h"
#include "crossword/ClassicMainController.h"
#include "crossword/ClueNumbers.h"
#include "data/CPlayerPrefs.h"
#include "data/ClassicPrefs.h"
#include "data/ConfigController.h"
#include "data/CurrencyController.h"
#include "platform/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/Text.h"
#include "services/AnalyticsHelper.h"
#include "shell/ShortOfCoins.h"
#include "shell/Sound.h"
#include "shell/Toast.h"

ClassicWordRegion::ClassicWordRegion() {
    instance = this;
    // A pick bought on an earlier screen is not carried over.
    GameState::enablePickBox = false;
}

ClassicWordRegion::~ClassicWordRegion() {
    // A region already replaced by a newer one must leave the pointer alone: if the next screen's
    // region is built before this one is destroyed, instance belongs to that one.
    if (instance != this)
        return;
    instance = nullptr;
}

void ClassicWordRegion::Load(const ClassicGameLevel& gameLevel) {
    classicGameLevel = gameLevel;
    _completeReported = false;
    Orvane::Main::ClassicMode::ClassicInGameCrosswordGenerator generator;
    CrossedWords = generator.Generate(classicGameLevel);
    numbers = ClueNumbers::Of(CrossedWords);
    std::vector<std::string> wordList;
    wordList.reserve(CrossedWords.size());
    for (const CrossedWord& word : CrossedWords)
        wordList.push_back(word.word);

    std::vector<std::string> progress = GetLevelProgress();
    // Progress is checked against the words just generated. When it does not fit, the stored copy
    // and the local one both go, because MakeLines fills the boxes from the local one.
    if (!progress.empty() && !BoardRules::CheckLevelProgress(progress, wordList)) {
        engine::Log::Warning("Saved progress does not fit TTS level " +
                             std::to_string(ClassicPrefs::CurrentLevel()) + "; deleted");
        ClearLevelProgress();
        progress.clear();
    }

    lines = BoardBuilder::MakeLines(lineWordsTr, CrossedWords, progress, cellSize, true, this);
    ShowNumbers();
    if (!progress.empty() && !lines.empty())
        shouldSelectNextAfterLoad = true;
    SetLinesPosition();
    // Restored boxes may already fill the board, so a finished level reports its win right at
    // load; otherwise the progress is simply saved again.
    CheckGameComplete();
    if (shouldSelectNextAfterLoad)
        SelectNextWord(true);
}

const CrossedWord& ClassicWordRegion::GetCrossedWord(int index) const {
    // Static, so that a bad index yields a reference to an empty word that stays valid. A
    // reference into CrossedWords is good only until the next Load replaces the list.
    static const CrossedWord none;
    if (index < 0 || index >= static_cast<int>(CrossedWords.size()))
        return none;
    return CrossedWords[static_cast<std::size_t>(index)];
}

int ClassicWordRegion::NumberOf(int index) const {
    if (index < 0 || index >= static_cast<int>(numbers.size()))
        return 0;
    return numbers[static_cast<std::size_t>(index)];
}

// Writes each question's number on its first box. The label is found by the path Box/Number from
// the cell template, where it starts hidden; renaming either node there would leave the boxes
// without numbers and raise no error.
void ClassicWordRegion::ShowNumbers() {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->cells.empty())
            continue;
        // The drawn box of a crossing is the canonical one.
        engine::Node* label = lines[i]->cells.front()->Canonical()->GetNode()->Find("Box/Number");
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (!text)
            continue;
        text->SetText(std::to_string(NumberOf(static_cast<int>(i))));
        label->SetActive(true);
    }
}

// Refuses a bad index or an answered question before touching the selection, so the current one
// survives a refusal. The result is read back from the line, to tell whether it really took the
// selection.
bool ClassicWordRegion::SelectQuestion(int index) {
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return false;
    LineWord* line = lines[static_cast<std::size_t>(index)];
    if (line->IsShown())
        return false;
    ClearAllSelection();
    line->SelectWord();
    return line->isSelected;
}

void ClassicWordRegion::SetLinesPosition() {
    // Keeps 148 of the canvas's width free: a canvas of 1080, also assumed when there is none,
    // leaves 932 for the board.
    const float available = (rootCanvas ? rootCanvas->size.x : 1080.f) - 148;
    engine::Vec2 board =
        BoardBuilder::PlaceLines(lines, cellSize, lineWordsTr, parentTr, available, kAvailableHeight);
    boardWidth = board.x;
    boardHeight = board.y;
}

void ClassicWordRegion::SelectInitialWord() {
    if (!lines.empty())
        lines.front()->SelectWord();
}

void ClassicWordRegion::SelectNextWord(bool toRight) {
    const int count = static_cast<int>(lines.size());
    if (count == 0)
        return;
    // Load does not reset the index, which may come from a longer level, so it is brought inside
    // the list first.
    const int start = std::clamp(_selectedWordIndex, 0, count - 1);
    int i = start;
    do {
        // Steps before testing, so the current question is tried last. With 4 lines and start 3, a
        // step to the right gives 4, which wraps to 0. If no other line is open, the loop ends on
        // start and selects it again.
        i = toRight ? i + 1 : i - 1;
        if (i == count)
            i = 0;
        if (i == -1)
            i = count - 1;
        if (!lines[static_cast<std::size_t>(i)]->IsShown())
            break;
    } while (i != start);
    ClearAllSelection();
    lines[static_cast<std::size_t>(i)]->SelectWord();
}

void ClassicWordRegion::ClearAllSelection() {
    for (LineWord* line : lines)
        line->UnselectWord(true);
}

void ClassicWordRegion::SelectWordAndUpdateClue(LineWord* lineWord) {
    // A line that does not belong to this board is ignored; for one that does, its place in the
    // list is the question's index.
    auto found = std::find(lines.begin(), lines.end(), lineWord);
    if (found == lines.end())
        return;
    _selectedWordIndex = static_cast<int>(found - lines.begin());
    if (ClassicMainController* main = ClassicMainController::instance) {
        main->selectedCrossWordIndex = _selectedWordIndex;
        main->UpdateClue();
    }
}

// Goes by the lines' own flags rather than _selectedWordIndex, so it can answer null when no line
// is selected.
LineWord* ClassicWordRegion::SelectedLine() const {
    for (LineWord* line : lines) {
        if (line->isSelected)
            return line;
    }
    return nullptr;
}

void ClassicWordRegion::CheckAnswer(const std::string& checkWord) {
    if (_selectedWordIndex < 0 || _selectedWordIndex >= static_cast<int>(lines.size()))
        return;
    // Only the selected question's answer counts here.
    LineWord* line = lines[static_cast<std::size_t>(_selectedWordIndex)];
    const BoardRules::Judgement judged =
        BoardRules::Judge(checkWord, BoardBuilder::AnswersOf({line}), BoardBuilder::ShownOf({line}), {});
    // Comes before the completion check, which counts a question as answered only once its line
    // reports IsShown.
    BoardBuilder::ShowJudgement(textPreview, line, checkWord, judged.verdict);
    if (judged.verdict == BoardRules::Verdict::Found) {
        CheckGameComplete();  // moves on to the next open question
        Sound::Play(Sound::Others::Match, 1);
    }
    if (textPreview)
        textPreview->FadeOut();
}

// Returns whether every line is shown, and acts on the answer. On a full board, repeated calls
// return true without reporting the win again, until Load clears _completeReported.
bool ClassicWordRegion::CheckGameComplete() {
    bool complete = std::all_of(lines.begin(), lines.end(), [](LineWord* l) { return l->IsShown(); });
    if (!complete) {
        SaveLevelProgress();
        // The selected question filled, by its answer, a hint, a pick or the answers that cross it:
        // on to the next open one, whose letters the tray then holds.
        if (LineWord* selected = SelectedLine(); selected && selected->IsShown())
            SelectNextWord(true);
        return false;
    }
    if (_completeReported)
        return true;
    // Set before OnComplete, so that a call that comes back here from within it cannot report the
    // win twice.
    _completeReported = true;
    // The screen records the win: the saved boxes go in the same save that unlocks the next level.
    if (ClassicMainController::instance)
        ClassicMainController::instance->OnComplete();
    else
        ClearLevelProgress();
    // Boards of three words or fewer get no praise.
    if (lines.size() > 3 && compliment)
        compliment->ShowRandom();
    return true;
}

void ClassicWordRegion::HintClick() {
    const int cost = ConfigController::Config().hintCost;
    LineWord* open = nullptr;
    for (LineWord* line : lines) {
        // Being selected is not enough: an answered line can still be selected for a moment, and a
        // hint there would charge for a word with nothing left to open.
        if (!line->IsShown() && line->isSelected) {
            open = line;
            break;
        }
    }
    // The missing question is dealt with before the price, so nobody is told about coins when no
    // hint could be given. A balance equal to the cost is enough: with a cost of 10, only 9 or
    // less is short.
    if (!open) {
        AnalyticsHelper::TrackEvent("HintUsedButNoQuestion");
        Toast::ShowMessage(kNoQuestionToast, 3);
    } else if (CurrencyController::GetBalance() < cost) {
        ShortOfCoins::Show(cost);
    } else {
        AnalyticsHelper::TrackEvent("HintUsed");
        // Paid first: a hint opens its box only once the coins are taken; both are saved together.
        CPlayerPrefs::SaveTogether together;
        // The debit's own result decides, despite the balance test above: if it fails, no box
        // opens and no hint is counted.
        if (CurrencyController::DebitBalance(cost)) {
            // Counted before the check: a hint that completes the level moves the current level on.
            ClassicPrefs::AddToNumHint(ClassicPrefs::CurrentLevel());
            open->ShowHint();
            CheckGameComplete();
        }
    }
    Sound::PlayButton(Sound::Button::Default);
}

void ClassicWordRegion::PickBoxClick() {
    // While a pick is pending, another tap only repeats the message and does not arm a second one.
    if (GameState::enablePickBox) {
        Toast::ShowMessage(kPickToast, 3);
        return;
    }
    if (_completeReported)
        return;  // no box left to open
    // Nothing is debited in this method, unlike in HintClick; it only arms the pick.
    Cell::ArmPick(kPickToast);
}

void ClassicWordRegion::SaveLevelProgress() {
    // The progress key carries no level number, so there is room for one board only. Saving,
    // reading and deleting share this test, so that a level which fails it neither overwrites nor
    // picks up the stored board.
    if (!ClassicPrefs::IsLastLevel())
        return;
    ClassicPrefs::SetLevelProgress(BoardBuilder::ProgressOf(lines));
    CPlayerPrefs::Save();
}

std::vector<std::string> ClassicWordRegion::GetLevelProgress() {
    // An empty list means there is nothing to resume, and Load then skips the fit check.
    return ClassicPrefs::IsLastLevel() ? ClassicPrefs::LevelProgress() : std::vector<std::string>{};
}

// Used by Load for progress that does not fit, and by CheckGameComplete when there is no
// controller to record the win.
void ClassicWordRegion::ClearLevelProgress() {
    if (ClassicPrefs::IsLastLevel())
        CPlayerPrefs::DeleteKey("classic_level_progress");
}
