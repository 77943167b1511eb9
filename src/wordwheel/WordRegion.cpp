#include "wordwheel/WordRegion.h"

#include <algorithm>
#include <cctype>

#include "board/BoardBuilder.h"
#include "board/BoardRules.h"
#include "board/Cell.h"
#include "board/Compliment.h"
#include "board/GameState.h"
#include "board/Letters.h"
#include "board/LineWord.h"
#include "board/MonoUtils.h"
#include "board/TextPreview.h"
#include "data/CPlayerPrefs.h"
#include "data/CUtils.h"
#include "data/ConfigController.h"
#include "data/CurrencyController.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/scene/Template.h"
#include "services/AnalyticsHelper.h"
#include "shell/ShortOfCoins.h"
#include "shell/Sound.h"
#include "shell/Toast.h"
#include "wordwheel/CrosswordGenerator.h"
#include "wordwheel/ExtraWord.h"
#include "wordwheel/MainController.h"

WordRegion::WordRegion() {
    instance = this;
    GameState::enablePickBox = false;
}

WordRegion::~WordRegion() {
    if (instance == this)
        instance = nullptr;
}

void WordRegion::Load(const GameLevel& level, bool dailyChallenge) {
    gameLevel = level;
    isDailyChallenge = dailyChallenge;
    _completeReported = false;
    std::vector<std::string> answers = CUtils::BuildListFromString(gameLevel.answers, '|');
    validWords = CUtils::BuildListFromString(gameLevel.validWords, '|');

    CrosswordGenerator generator;
    generator.RTL = ConfigController::Config().isRightToLeftLanguage;
    generator.SetWords(answers);
    std::vector<CrossedWord> placed = generator.Generate();
    std::vector<std::string> wordList;
    wordList.reserve(placed.size());
    for (const CrossedWord& w : placed)
        wordList.push_back(w.word);

    std::vector<std::string> progress;
    if (!isDailyChallenge) {
        progress = GetLevelProgress();
        if (!progress.empty() && !BoardRules::CheckLevelProgress(progress, wordList)) {
            engine::Log::Warning("Saved progress does not fit level " +
                                 std::to_string(Prefs::CurrentLevel()) + "; deleted");
            ClearLevelProgress();
            progress.clear();
        }
        // A play from an empty board counts its own help for the win's stars.
        if (progress.empty())
            Prefs::ClearHelpUsed(Prefs::CurrentLevel());
    }

    lines = BoardBuilder::MakeLines(lineWordsTr, placed, progress, cellSize, false, this);
    SetLinesPosition();
    CheckGameComplete();
}

void WordRegion::SetLinesPosition() {
    const float available = (rootCanvas ? rootCanvas->size.x : 1080.f) - 148;
    engine::Vec2 board = BoardBuilder::PlaceLines(lines, cellSize, lineWordsTr, parentTr, available, 500);
    boardWidth = board.x;
    boardHeight = board.y;
}

void WordRegion::CheckAnswer(const std::string& checkWord) {
    using BoardRules::Verdict;
    const BoardRules::Judgement judged = BoardRules::Judge(checkWord, BoardBuilder::AnswersOf(lines),
                                                           BoardBuilder::ShownOf(lines), validWords);
    LineWord* line = judged.answer >= 0 ? lines[static_cast<std::size_t>(judged.answer)] : nullptr;
    if (judged.verdict == Verdict::Bonus) {
        if (ExtraWord::instance)
            ExtraWord::instance->ProcessWorld(checkWord);
    } else {
        BoardBuilder::ShowJudgement(textPreview, line, checkWord, judged.verdict);
    }
    if (judged.verdict == Verdict::Found) {
        CheckGameComplete();
        Sound::Play(Sound::Others::Match, 1);
    }
    if (textPreview)
        textPreview->FadeOut();
}

void WordRegion::CheckGameComplete() {
    bool complete = std::all_of(lines.begin(), lines.end(), [](LineWord* l) { return l->IsShown(); });
    if (!complete) {
        if (!isDailyChallenge)
            SaveLevelProgress();
        return;
    }
    if (_completeReported)
        return;
    _completeReported = true;
    // The level screen records the win: the saved boxes go in the same save that unlocks the next
    // level, never before it.
    if (isDailyChallenge) {
        if (onDailyComplete)
            onDailyComplete();
    } else if (MainController::instance) {
        MainController::instance->OnComplete();
    }
    if (lines.size() > 3 && compliment)
        compliment->ShowRandom();
}

void WordRegion::HintClick() {
    const int cost = ConfigController::Config().hintCost;
    auto open = std::find_if(lines.begin(), lines.end(), [](LineWord* l) { return !l->IsShown(); });
    // A finished grid has nothing to sell; a short balance is told, never debited.
    if (open != lines.end() && CurrencyController::GetBalance() < cost) {
        ShortOfCoins::Show(cost);
    } else if (open != lines.end()) {
        AnalyticsHelper::TrackEvent("HintUsed");
        // The coins go first: a hint is only opened once it is paid for; both are saved together.
        CPlayerPrefs::SaveTogether together;
        if (CurrencyController::DebitBalance(cost)) {
            // Counted before the check: a hint that wins the level moves the current level on. The
            // daily challenge's help is not the current level's.
            if (!isDailyChallenge)
                Prefs::AddToNumHint(Prefs::CurrentLevel());
            (*open)->ShowHint();
            CheckGameComplete();
        }
    }
    Sound::PlayButton(Sound::Button::Default);
}

void WordRegion::PickBoxClick() {
    // A second press puts the pick away again; it costs nothing, as a pick is paid when its box opens.
    if (GameState::enablePickBox) {
        GameState::enablePickBox = false;
        Toast::Dismiss(kPickToast);
        return;
    }
    // A finished grid has no box left to pick: nothing is sold.
    if (std::all_of(lines.begin(), lines.end(), [](LineWord* l) { return l->IsShown(); }))
        return;
    Cell::ArmPick(kPickToast);
}

void WordRegion::SaveLevelProgress() {
    if (!Prefs::IsLastLevel())
        return;
    Prefs::SetLevelProgress(BoardBuilder::ProgressOf(lines));
    CPlayerPrefs::Save();
}

std::vector<std::string> WordRegion::GetLevelProgress() {
    return Prefs::IsLastLevel() ? Prefs::LevelProgress() : std::vector<std::string>{};
}

void WordRegion::ClearLevelProgress() {
    if (Prefs::IsLastLevel())
        CPlayerPrefs::DeleteKey("level_progress");
}
