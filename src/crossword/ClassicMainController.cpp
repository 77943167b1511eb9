#include "crossword/ClassicMainController.h"

#include <algorithm>

#include "board/BoardBuilder.h"
#include "board/Cell.h"
#include "board/GameState.h"
#include "board/LineDrawer.h"
#include "board/ScreenSplit.h"
#include "crossword/ClassicPan.h"
#include "crossword/ClassicWordRegion.h"
#include "data/ClassicPrefs.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Browser.h"
#include "services/AnalyticsHelper.h"
#include "services/ConfigPrefs.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "shell/Music.h"
#include "shell/Scenes.h"
#include "shell/Timer.h"
#include "shell/Toast.h"

ClassicMainController::ClassicMainController() {
    instance = this;
    sceneName = "ClassicLevel";
}

ClassicMainController::~ClassicMainController() {
    if (instance == this)
        instance = nullptr;
}

void ClassicMainController::Start() {
    BaseController::Start();
    level = ClassicPrefs::CurrentLevel();
    GameState::CurrentGameMode = 2;
    AnalyticsHelper::TrackEvent("ClassicPlayGameStart", std::to_string(level));
    GameState::mainCells = {};
    BoardBuilder::ShowPrices(hintCostText, pickBoxCostText);
    if (levelText)
        levelText->SetText("TTS " + std::to_string(level + 1));
    std::optional<ClassicGameLevel> record = Orvane::Utils::LoadClassicLevel(level);
    ClassicWordRegion* region = ClassicWordRegion::instance;
    if (!record || !region) {
        // Nothing to play: say so and go back to the map rather than show an empty board.
        _loadFailed = true;
        engine::Log::Error("TTS screen: level " + std::to_string(level) + " could not be opened");
        Toast::ShowMessage(kLoadFailedMessage, 3);
        CUtils::LoadScene(Scenes::kLevelSelection, true);
        return;
    }
    region->Load(*record);
    FitBoard();
    if (ClassicPan::instance)
        ClassicPan::instance->LoadLetters(region->GetCrossedWord(selectedCrossWordIndex).letters);
    region->SelectInitialWord();
    // On the player's first visit only (the pause dialog has it for later).
    if (level == 0 && numofEnterScene == 1 && showFirstLevelHowTo)
        Timer::Schedule(this, kHowToDelay, [] {
            if (DialogController* dialogs = DialogController::Get())
                dialogs->ShowDialog(DialogType::ClassicHowTo, DialogShow::REPLACE_CURRENT);
        });
    Music::ChangeMusic();
    if (reportButton && ReportAddress().empty())
        reportButton->SetActive(false);
}

void ClassicMainController::FitBoard() {
    const ScreenSplit split = ScreenSplit::Of(engine::Engine::Current());
    _fittedCanvas = {split.width, split.height};
    _fittedTextScale = engine::Text::sizeScale;
    ClassicWordRegion* region = ClassicWordRegion::instance;
    if (!gridFit || !region || !region->parentTr)
        return;
    // Between the header and the clue on one column; left of the clue list and tray on a wide canvas.
    const float top = split.height / 2 - gridTopMargin,
                bottom =
                    -split.height / 2 + (split.wide ? kWideBottomMargin : gridBottomMargin) + bottomInset;
    gridFit->localPosition = {split.boardX, (top + bottom) / 2, 0};
    engine::Vec2 panel = region->parentTr->size;
    const float width = split.boardWidth - 30;
    // The player's text size lets the boxes grow as far as the space allows.
    const float grow = 1.6f * engine::Text::sizeScale;
    gridFit->SetLocalScale(std::max(0.1f, std::min({grow, (top - bottom) / panel.y, width / panel.x})));
    Cell::FitTapAreas(region->cellSize, kMinPickTarget);
}

void ClassicMainController::SetBottomInset(float inset) {
    bottomInset = inset;
    FitBoard();
}

void ClassicMainController::Update() {
    const engine::Engine& e = engine::Engine::Current();
    if (engine::Vec2{e.CanvasWidth(), e.CanvasHeight()} != _fittedCanvas ||
        engine::Text::sizeScale != _fittedTextScale)
        FitBoard();
    // Whichever of the swipe and this reads Escape first, a typed word is cleared and no pause opens.
    DialogController::PauseOnBackKey(LineDrawer::instance && LineDrawer::instance->IsTyping());
    MoveByKeys();
}

void ClassicMainController::MoveByKeys() {
    engine::Input& input = engine::Input::Get();
    // While a box pick is armed the arrows move its cursor over the boxes instead.
    if (input.GetKeysDown().empty() || DialogController::IsDialogOnScreen() || GameState::enablePickBox)
        return;
    // Tab and the arrows do what the next / previous buttons do; a word typed for the question left
    // behind goes.
    const bool moving = input.GetKeyDown(engine::kKeyTab) || input.GetKeyDown(engine::kKeyRight) ||
                        input.GetKeyDown(engine::kKeyDown) || input.GetKeyDown(engine::kKeyBackTab) ||
                        input.GetKeyDown(engine::kKeyLeft) || input.GetKeyDown(engine::kKeyUp);
    if (moving && LineDrawer::instance)
        LineDrawer::instance->CancelDrag();
    for (int key : {engine::kKeyTab, engine::kKeyRight, engine::kKeyDown}) {
        if (input.GetKeyDown(key)) {
            input.UseKey(key);
            SelectNextQuestion();
        }
    }
    for (int key : {engine::kKeyBackTab, engine::kKeyLeft, engine::kKeyUp}) {
        if (input.GetKeyDown(key)) {
            input.UseKey(key);
            SelectPrevQuestion();
        }
    }
}

void ClassicMainController::OnComplete() {
    if (isGameComplete)
        return;
    isGameComplete = true;
    // Recorded at once, in one save: leaving or a kill before the dialog keeps the level won.
    ClassicPrefs::RecordWonLevel(level);
    AnalyticsHelper::TrackEvent("ClassicPlayGameWin", std::to_string(level));
    // The win sound comes with the dialog, once.
    Timer::Schedule(this, kWinDelay, [] {
        if (DialogController* dialogs = DialogController::Get())
            dialogs->ShowDialog(DialogType::ClassicWin, DialogShow::REPLACE_CURRENT);
    });
}

void ClassicMainController::SelectWordAtIndex(int index) {
    selectedCrossWordIndex = index;
    UpdateClue();
}

void ClassicMainController::UpdateClue() {
    if (!ClassicWordRegion::instance)
        return;
    const CrossedWord& word = ClassicWordRegion::instance->GetCrossedWord(selectedCrossWordIndex);
    if (ClassicPan::instance)
        ClassicPan::instance->UpdateLetters(word.letters);
    if (clueText)
        clueText->SetText(word.clue);
    if (directionText)
        directionText->SetText(
            ClueHeading(word.horizontal, ClassicWordRegion::instance->NumberOf(selectedCrossWordIndex)));
}

void ClassicMainController::SelectNextQuestion() {
    if (ClassicWordRegion::instance)
        ClassicWordRegion::instance->SelectNextWord(true);
}

void ClassicMainController::SelectPrevQuestion() {
    if (ClassicWordRegion::instance)
        ClassicWordRegion::instance->SelectNextWord(false);
}

const char* ClassicMainController::DirectionOf(bool horizontal) {
    return horizontal ? "Mendatar" : "Menurun";
}

std::string ClassicMainController::ClueHeading(bool horizontal, int number) {
    return std::string(DirectionOf(horizontal)) + " " + std::to_string(number);
}

std::string ClassicMainController::ReportAddress() {
    return ConfigPrefs::URL_REPORT_CLASSIC();
}

void ClassicMainController::ShowSubmitIssueDialog() {
    DialogController* dialogs = DialogController::Get();
    if (!dialogs)
        return;
    dialogs->ShowYesNoDialog(
        "Laporkan TTS", "Ada jawaban yang salah,\natau pertanyaan yang aneh?\nLaporkan sekarang!",
        [] {
            std::string url = ReportAddress();
            if (!url.empty())
                engine::Browser::Current().OpenURL(url);
        },
        nullptr, DialogShow::REPLACE_CURRENT);
}
