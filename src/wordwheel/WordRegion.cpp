#include "wordwheel/WordRegion.h"

#include <algorithm>
#include <cctype>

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

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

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
        if (!progress.empty() && !CheckLevelProgress(progress, wordList)) {
            engine::Log::Warning("Saved progress does not fit level " +
                                 std::to_string(Prefs::CurrentLevel()) + "; deleted");
            ClearLevelProgress();
            progress.clear();
        }
    }

    lines = MakeLines(lineWordsTr, placed, progress, cellSize, false);
    SetLinesPosition();
    CheckGameComplete();
}

std::vector<LineWord*> WordRegion::MakeLines(engine::Node* parent, const std::vector<CrossedWord>& placed,
                                             const std::vector<std::string>& progress, float cellSize,
                                             bool classic) {
    std::vector<LineWord*> made;
    made.reserve(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        engine::Node* node =
            MonoUtils::instance ? engine::Instantiate(MonoUtils::instance->lineWord, parent) : nullptr;
        LineWord* line = node ? node->GetComponent<LineWord>() : nullptr;
        if (!line) {
            engine::Log::Error("No line template on this screen");
            break;
        }
        node->name = "LineWord (" + placed[i].word + ")";
        line->answer = Upper(placed[i].word);
        line->cellSize = cellSize;
        line->crossedWord = placed[i];
        line->isClassic = classic;
        line->Build(ConfigController::Config().isRightToLeftLanguage);
        if (!progress.empty())
            line->SetProgress(progress[i]);
        node->SetLocalScale(1);
        node->localPosition = {};
        made.push_back(line);
    }
    return made;
}

std::vector<std::string> WordRegion::ProgressOf(const std::vector<LineWord*>& lines) {
    std::vector<std::string> progress;
    progress.reserve(lines.size());
    for (LineWord* line : lines)
        progress.push_back(line->ProgressString());
    return progress;
}

void WordRegion::SetLinesPosition() {
    const float available = (rootCanvas ? rootCanvas->size.x : 1080.f) - 148;
    engine::Vec2 board = PlaceLines(lines, cellSize, lineWordsTr, parentTr, available, 500);
    boardWidth = board.x;
    boardHeight = board.y;
}

engine::Vec2 WordRegion::PlaceLines(const std::vector<LineWord*>& lines, float cellSize,
                                    engine::Node* lineWordsTr, engine::Node* parentTr, float availableWidth,
                                    float availableHeight) {
    if (!lineWordsTr)
        return {};
    const float pitch = cellSize * 1.08f;
    for (LineWord* line : lines)
        line->GetNode()->localPosition = {pitch * line->crossedWord.position.x,
                                          pitch * line->crossedWord.position.y, 0};
    float minX = 2147483648.f, minY = 2147483648.f, maxX = -2147483648.f, maxY = -2147483648.f;
    for (LineWord* line : lines) {
        for (Cell* cell : line->cells) {
            engine::Vec3 p = cell->GetNode()->GetWorldPosition();
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    if (lines.empty())
        return {};
    const float h = cellSize / 200;
    const float left = minX - h, right = maxX + h, bottom = minY - h, top = maxY + h;
    const engine::Vec3 centre{(left + right) / 2, (bottom + top) / 2, 0};
    const engine::Vec3 origin = lineWordsTr->GetWorldPosition();
    // World units to the container's canvas units (its own scale is still the one it had).
    const engine::Vec3 lossy = lineWordsTr->GetLossyScale();
    const float toLocalX = engine::kCanvasUnitsPerWorldUnit / (lossy.x != 0 ? lossy.x : 1);
    const float toLocalY = engine::kCanvasUnitsPerWorldUnit / (lossy.y != 0 ? lossy.y : 1);
    for (int i = 0; i < lineWordsTr->GetChildCount(); ++i) {
        engine::Node* child = lineWordsTr->GetChild(i);
        child->localPosition.x += (origin.x - centre.x) * toLocalX;
        child->localPosition.y += (origin.y - centre.y) * toLocalY;
    }
    const float W = (right - left) * engine::kCanvasUnitsPerWorldUnit;
    const float H = (top - bottom) * engine::kCanvasUnitsPerWorldUnit;
    float s = (W / H < availableWidth / availableHeight) ? availableHeight / H : availableWidth / W;
    s = std::min(s, 1.0f);
    lineWordsTr->SetLocalScale(s);
    if (parentTr)
        parentTr->size = {std::max(W * s + 120, 600.f), std::max(H * s + 120, 450.f)};
    return {W, H};
}

void WordRegion::CheckAnswer(const std::string& checkWord) {
    LineWord* line = nullptr;
    for (LineWord* l : lines) {
        if (l->answer == checkWord) {
            line = l;
            break;
        }
    }
    if (!line) {
        if (!checkWord.empty() &&
            std::find(validWords.begin(), validWords.end(), Lower(checkWord)) != validWords.end()) {
            if (ExtraWord::instance)
                ExtraWord::instance->ProcessWorld(checkWord);
        } else if (textPreview) {
            textPreview->SetWrongColor();
            // A single letter is a touch, not a try.
            if (Letters::Count(checkWord) >= 2)
                textPreview->Shake();
        }
    } else if (line->IsShown()) {
        if (textPreview)
            textPreview->SetExistColor();
        line->Flash();
    } else {
        if (textPreview)
            textPreview->SetAnswerColor();
        line->ShowAnswer();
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
            // Counted before the check: a hint that wins the level moves the current level on.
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
    ArmPick(kPickToast);
}

void WordRegion::ArmPick(const char* toast) {
    const int cost = ConfigController::Config().pickBoxCost;
    if (CurrencyController::GetBalance() < cost) {
        ShortOfCoins::Show(cost);
        return;
    }
    AnalyticsHelper::TrackEvent("PickBoxUsed");
    Toast::ShowMessage(toast, 3);
    GameState::enablePickBox = true;
}

void WordRegion::SaveLevelProgress() {
    if (!Prefs::IsLastLevel())
        return;
    Prefs::SetLevelProgress(ProgressOf(lines));
    CPlayerPrefs::Save();
}

std::vector<std::string> WordRegion::GetLevelProgress() {
    return Prefs::IsLastLevel() ? Prefs::LevelProgress() : std::vector<std::string>{};
}

bool WordRegion::CheckLevelProgress(const std::vector<std::string>& levelProgress,
                                    const std::vector<std::string>& wordList) {
    if (levelProgress.size() != wordList.size())
        return false;
    for (std::size_t i = 0; i < wordList.size(); ++i) {
        if (Letters::Count(levelProgress[i]) != Letters::Count(wordList[i]))
            return false;
    }
    return true;
}

void WordRegion::ClearLevelProgress() {
    if (Prefs::IsLastLevel())
        CPlayerPrefs::DeleteKey("level_progress");
}
