#include "wordwheel/MainController.h"

#include "board/BoardBuilder.h"
#include "board/LineDrawer.h"
#include "board/ScreenSplit.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/GameState.h"
#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "data/Const.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Browser.h"
#include "services/AnalyticsHelper.h"
#include "services/ConfigPrefs.h"
#include "shell/BannerRoom.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "shell/Music.h"
#include "shell/PelkDialog.h"
#include "shell/Scenes.h"
#include "shell/Sound.h"
#include "shell/Timer.h"
#include "shell/Toast.h"
#include "wordwheel/LevelScene.h"
#include "wordwheel/Pan.h"
#include "wordwheel/Utils.h"
#include "wordwheel/WordRegion.h"

MainController::MainController() {
    instance = this;
    sceneName = "WordWheelLevel";
}

MainController::~MainController() {
    if (instance == this)
        instance = nullptr;
}

void MainController::Start() {
    BaseController::Start();
    level = Prefs::CurrentLevel();
    GameState::CurrentGameMode = 1;
    AnalyticsHelper::TrackEvent("PlayGameStart", std::to_string(level));
    GameState::mainCells = {};
    GameState::enablePickBox = false;
    BoardBuilder::ShowPrices(hintCostText, pickBoxCostText);
    if (levelText)
        levelText->SetText("Level " + std::to_string(level + 1));
    gameLevel = Orvane::Utils::Load(level);
    if (!gameLevel) {
        // Nothing to play: say so and leave rather than show an empty board.
        _loadFailed = true;
        engine::Log::Error("Level screen: level " + std::to_string(level) + " could not be opened");
        Toast::ShowMessage(kLoadFailedMessage, 3);
        LeaveUnopenedLevel();
        return;
    }
    if (Pan::instance)
        Pan::instance->Load(*gameLevel);
    if (WordRegion::instance) {
        WordRegion::instance->Load(*gameLevel, false);
        FitGrid();
    }
    // On the player's first visit only (the pause dialog has it for later).
    if (level == 0 && numofEnterScene == 1 && showFirstLevelHowTo)
        Timer::Schedule(this, kHowToDelay, [] {
            if (DialogController* dialogs = DialogController::Get())
                dialogs->ShowDialog(DialogType::HowtoPlay, DialogShow::REPLACE_CURRENT);
        });
    Music::ChangeMusic();
    if (reportButton && ReportAddress().empty())
        reportButton->SetActive(false);
}

void MainController::LeaveUnopenedLevel() {
    if (engine::Engine::Current().scenes.HasScene(Scenes::kLevelSelection)) {
        CUtils::LoadScene(Scenes::kLevelSelection, true);
        return;
    }
    // No level map in this build: the newest level, else the first, when it opens.
    for (int candidate : {std::min(Prefs::UnlockedLevel(), Const::TOTAL_LEVEL - 1), 0}) {
        if (candidate == level || !Orvane::Utils::Load(candidate))
            continue;
        engine::Log::Info("Level screen: opening level " + std::to_string(candidate) + " instead");
        Prefs::SetCurrentLevel(candidate);
        CPlayerPrefs::Save();
        CUtils::LoadScene(Scenes::kWordWheelLevel, true);
        return;
    }
}

void MainController::FitGrid() {
    _fittedCanvas = FitBoard(gridFit, gridTopMargin);
    _fittedInset = BannerRoom::Inset();
    _fittedTextScale = engine::Text::sizeScale;
}

engine::Vec2 MainController::FitBoard(engine::Node* gridFit, float gridTopMargin) {
    engine::Engine& e = engine::Engine::Current();
    const ScreenSplit split = ScreenSplit::Of(e);
    const float height = split.height;
    if (!gridFit || !WordRegion::instance || !WordRegion::instance->parentTr)
        return {split.width, height};
    // Between the header and the preview, on the canvas as it is now (the window may be resized),
    // with the wheel above a banner ad while one is shown; on a wide canvas down to the bottom edge,
    // left of the wheel.
    const float footTop = split.wide ? kWideBottomMargin : LevelScene::FootFor(height).gridBottom;
    const float top = height / 2 - gridTopMargin, bottom = -height / 2 + footTop + BannerRoom::Inset();
    gridFit->localPosition = {split.boardX, (top + bottom) / 2, 0};
    engine::Vec2 panel = WordRegion::instance->parentTr->size;
    float width = split.boardWidth - 40;
    // Small boards grow a little on tall screens, and with the player's text size as far as the
    // space allows; large ones shrink to the space.
    const float grow = (split.wide ? kWideMaxGrowth : 1.4f) * engine::Text::sizeScale;
    gridFit->SetLocalScale(std::max(0.1f, std::min({grow, (top - bottom) / panel.y, width / panel.x})));
    FitPickTargets();
    return {split.width, height};
}

void MainController::FitPickTargets() {
    if (WordRegion::instance)
        Cell::FitTapAreas(WordRegion::instance->cellSize, kMinPickTarget);
}

void MainController::Update() {
    const engine::Engine& e = engine::Engine::Current();
    if (engine::Vec2{e.CanvasWidth(), e.CanvasHeight()} != _fittedCanvas ||
        BannerRoom::Inset() != _fittedInset || engine::Text::sizeScale != _fittedTextScale)
        FitGrid();
    // Whichever of the swipe and this reads Escape first, a typed word is cleared and no pause opens.
    DialogController::PauseOnBackKey(LineDrawer::instance && LineDrawer::instance->IsTyping());
}

void MainController::OnComplete() {
    if (isGameComplete)
        return;
    isGameComplete = true;
    // Recorded at once, in one save: a kill during the delay, the dialog or the fade lands the player
    // where "Lanjut" goes.
    Prefs::RecordWonLevel(level);
    AnalyticsHelper::TrackEvent("PlayGameWin", std::to_string(level));
    Timer::Schedule(this, kWinDelay, [] {
        if (DialogController* dialogs = DialogController::Get())
            dialogs->ShowDialog(DialogType::Win, DialogShow::REPLACE_CURRENT);
        Sound::Play(Sound::Others::Win, 1);
    });
}

int MainController::NextLevel() const {
    return level + 1;
}

std::string MainController::ReportAddress() {
    return ConfigPrefs::URL_REPORT();
}

void MainController::ShowSubmitIssueDialog() {
    DialogController* dialogs = DialogController::Get();
    if (!dialogs)
        return;
    dialogs->ShowYesNoDialog(
        "Laporkan Level", "Ada kata benar yang ditolak,\natau kata yang aneh?\nLaporkan sekarang!",
        [] {
            std::string url = ReportAddress();
            if (!url.empty())
                CUtils::OpenAddress(url);
        },
        nullptr, DialogShow::REPLACE_CURRENT);
}
