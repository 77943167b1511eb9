#include "wordwheel/MainController.h"

#include <algorithm>

#include "data/ConfigController.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "wordwheel/GameState.h"
#include "wordwheel/Pan.h"
#include "wordwheel/ShellLink.h"
#include "wordwheel/Utils.h"
#include "wordwheel/WordRegion.h"

MainController::~MainController() {
    if (instance == this)
        instance = nullptr;
}

void MainController::Start() {
    level = Prefs::CurrentLevel();
    GameState::CurrentGameMode = 1;
    ShellLink::TrackEvent("PlayGameStart", std::to_string(level));
    GameState::mainCells = {};
    GameState::enablePickBox = false;
    const GameConfig& config = ConfigController::Config();
    if (hintCostText)
        hintCostText->SetText(std::to_string(config.hintCost));
    if (pickBoxCostText)
        pickBoxCostText->SetText(std::to_string(config.pickBoxCost));
    if (levelText)
        levelText->SetText("Level " + std::to_string(level + 1));
    gameLevel = Orvane::Utils::Load(level);
    if (!gameLevel) {
        // Nothing to play: say so and go back rather than show an empty board.
        _loadFailed = true;
        engine::Log::Error("Level screen: level " + std::to_string(level) + " could not be opened");
        ShellLink::ShowToast(kLoadFailedMessage, 3);
        int back = engine::Engine::Current().scenes.HasScene(1) ? 1 : 0;
        if (engine::Engine::Current().scenes.HasScene(back) && back != 2)
            ShellLink::LoadScene(back, true);
        return;
    }
    if (Pan::instance)
        Pan::instance->Load(*gameLevel);
    if (WordRegion::instance) {
        WordRegion::instance->Load(*gameLevel, false);
        FitGrid();
    }
    if (level == 0)
        Schedule(0.5, [] { ShellLink::ShowDialog(DialogType::HowtoPlay, DialogShow::REPLACE_CURRENT); });
    if (reportButton && ShellLink::ReportAddress().empty())
        reportButton->SetActive(false);
}

void MainController::FitGrid() {
    engine::Engine& e = engine::Engine::Current();
    _fittedHeight = e.CanvasHeight();
    if (!gridFit || !WordRegion::instance || !WordRegion::instance->parentTr)
        return;
    // Between the header and the preview, on the canvas as it is now (the window may be resized).
    const float top = _fittedHeight / 2 - gridTopMargin, bottom = -_fittedHeight / 2 + gridBottomMargin;
    gridFit->localPosition = {0, (top + bottom) / 2, 0};
    engine::Vec2 panel = WordRegion::instance->parentTr->size;
    float width = e.CanvasWidth() - 40;
    // Small boards grow a little on tall screens; large ones shrink to the space.
    gridFit->SetLocalScale(std::max(0.1f, std::min({1.4f, (top - bottom) / panel.y, width / panel.x})));
}

void MainController::Update() {
    if (engine::Engine::Current().CanvasHeight() != _fittedHeight)
        FitGrid();
    if (!engine::Input::Get().GetBackDown())
        return;
    if (!ShellLink::IsDialogShowing()) {
        ShellLink::ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
        return;
    }
    // Without the shell's dialog controller, the back key closes the front dialog here.
    if (!ShellLink::Get().isDialogShowing) {
        if (LevelDialog* dialog = ShellLink::CurrentDialog(); dialog && dialog->enableEscape)
            dialog->Close();
    }
}

void MainController::OnComplete() {
    if (isGameComplete)
        return;
    isGameComplete = true;
    ShellLink::TrackEvent("PlayGameWin", std::to_string(level));
    Schedule(kWinDelay, [] {
        ShellLink::ShowDialog(DialogType::Win, DialogShow::REPLACE_CURRENT);
        ShellLink::PlaySound(SoundOthers::Win);
    });
}

void MainController::ShowSubmitIssueDialog() {
    ShellLink::ShowYesNoDialog(
        "Laporkan Level",
        "Kamu menemukan kata yang tidak terdeteksi?\n Atau ada kata yang aneh?\nLaporkan "
        "sekarang juga!",
        [] {
            std::string url = ShellLink::ReportAddress();
            if (!url.empty())
                ShellLink::OpenUrl(url);
        });
}
