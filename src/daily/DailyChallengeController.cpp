/*
 * Runs the daily challenge from loading the board to its win or failed dialog. Start hands one
 * loaded level to both the letter pan and the word grid and hooks the grid's completion callback;
 * Update then refits the board and runs the clock. Two endings can follow, OnComplete from the
 * callback and OnTimeout from the clock, and each shows its dialog after a delay. The flags
 * isGameComplete, isGameTimeout and _isTimeoutTriggered stop the clock and let each ending run
 * once, until RestartTimerAndResumeGame clears the two timeout flags.
 */
#include "daily/DailyChallengeController.h"
#include "board/BoardBuilder.h"

#include <cmath>
#include <cstdio>

#include "board/GameState.h"
#include "board/LineDrawer.h"
#include "daily/DailyChallengeSelection.h"
#include "daily/DailyPrizes.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "services/AnalyticsHelper.h"
#include "shell/BannerRoom.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "shell/Music.h"
#include "shell/Scenes.h"
#include "shell/ShortOfCoins.h"
#include "shell/Sound.h"
#include "shell/Timer.h"
#include "shell/Toast.h"
#include "wordwheel/MainController.h"
#include "wordwheel/Pan.h"
#include "wordwheel/Utils.h"
#include "wordwheel/WordRegion.h"

namespace {

constexpr float kHowToDelay = 0.5f;
constexpr float kWinDelay = 1.0f;
constexpr float kFailedDelay = 0.1f;

}  // namespace

DailyChallengeController::DailyChallengeController() {
    instance = this;
    sceneName = "DailyChallenge";
}

DailyChallengeController::~DailyChallengeController() {
    if (instance == this)
        instance = nullptr;
}

void DailyChallengeController::OnDestroy() {
    // The callback is static and captures this controller, so it must be dropped before the
    // controller is gone.
    WordRegion::onDailyComplete = nullptr;
}

void DailyChallengeController::Start() {
    BaseController::Start();
    level = DailyChallengeSelection::GetInstance().GetLevelRef();
    AnalyticsHelper::TrackEvent("PlayDailyChallenge", std::to_string(level));
    // GameState outlives the screen, so whatever an earlier board left in these fields is
    // overwritten before this one loads.
    GameState::CurrentGameMode = 1;
    GameState::mainCells = {};
    GameState::enablePickBox = false;
    BoardBuilder::ShowPrices(hintCostText, pickBoxCostText);
    if (levelText)
        levelText->SetText(kHeaderText);
    // Taken before any tint, as TintBackground computes both its dark and its restored colours
    // from these two.
    if (background) {
        _top = background->color;
        _bottom = background->color2;
    }
    gameLevel = Orvane::Utils::Load(level);
    if (!gameLevel) {
        engine::Log::Error("Daily challenge: level " + std::to_string(level) + " could not be opened");
        Toast::ShowMessage(MainController::kLoadFailedMessage, 3);
        isGameTimeout = true;  // no clock for a board that is not there
        CUtils::LoadScene(Scenes::kHome, true);
        return;
    }
    WordRegion::onDailyComplete = [this] { OnComplete(); };
    if (Pan::instance) {
        Pan::instance->level = level;
        Pan::instance->storesOrder = false;
        Pan::instance->Load(*gameLevel);
    }
    if (WordRegion::instance) {
        WordRegion::instance->Load(*gameLevel, true);
        // The canvas size and banner inset of this fit are remembered so that Update refits only
        // when one of them changes.
        _fittedCanvas = MainController::FitBoard(gridFit, gridTopMargin);
        _fittedInset = BannerRoom::Inset();
    }
    if (showHowTo)
        Timer::Schedule(this, kHowToDelay, [] {
            if (DialogController* dialogs = DialogController::Get())
                dialogs->ShowDialog(DialogType::DailyHowTo, DialogShow::REPLACE_CURRENT);
        });
    Music::ChangeMusic();
}

void DailyChallengeController::Update() {
    const engine::Engine& e = engine::Engine::Current();
    // This stands ahead of the clock's early return, so the board still follows a resized canvas
    // or banner under a dialog and after the end.
    if ((engine::Vec2{e.CanvasWidth(), e.CanvasHeight()} != _fittedCanvas ||
         BannerRoom::Inset() != _fittedInset) &&
        WordRegion::instance) {
        _fittedCanvas = MainController::FitBoard(gridFit, gridTopMargin);
        _fittedInset = BannerRoom::Inset();
    }
    // Whichever of the swipe and this reads Escape first, a typed word is cleared and no pause opens.
    DialogController::PauseOnBackKey(LineDrawer::instance && LineDrawer::instance->IsTyping());
    DialogController* dialogs = DialogController::instance;
    // The clock stands while the how-to is up, while the game says the coins are short (and its video
    // plays, with its reward after), and after the end.
    bool standing =
        dialogs && (dialogs->IsDialogShowing(DialogType::DailyHowTo) ||
                    dialogs->IsDialogShowing(DialogType::RewardedVideo) || ShortOfCoins::IsShowing());
    if (standing || isGameComplete || isGameTimeout)
        return;
    // Tested before the subtraction, so the header shows the time-up text one frame before the
    // timeout. With 0.01 s left and a 0.016 s frame, the time falls to -0.006 and the text
    // changes; the next running frame enters here.
    if (timeRemaining <= 0) {
        isGameTimeout = true;
        OnTimeout();
        return;
    }
    timeRemaining -= static_cast<float>(engine::Time::DeltaTime());
    if (levelText) {
        levelText->SetText(getTimeFromRemaining(timeRemaining));
        levelText->color = timeRemaining < kTintBelow ? kClockRed : engine::Color::White();
    }
    // The flag starts the fade once; without it every frame of the last 30 seconds would kill the
    // tween and begin it again.
    if (!isBackgroundDarkened && timeRemaining < kTintBelow) {
        TintBackground(true);
        isBackgroundDarkened = true;
    }
}

// Fades over one second from the colours on screen now, not from the saved ones, so a restore in
// the middle of a darkening does not jump. The running tween is killed first, or both would write
// the same two colours each frame.
void DailyChallengeController::TintBackground(bool toTint) {
    if (!background)
        return;
    engine::Node* node = background->GetNode();
    engine::Tween::KillAll(node);
    const engine::Color fromTop = background->color, fromBottom = background->color2;
    const engine::Color toTop = toTint ? _top * kTint : _top;
    const engine::Color toBottom = toTint ? _bottom * kTint : _bottom;
    engine::Image* image = background;
    engine::Tween::Value(
        0, 1, 1.0f,
        [=](float t) {
            image->color = Lerp(fromTop, toTop, t);
            image->color2 = Lerp(fromBottom, toBottom, t);
        },
        node);
}

// Both parts round down: 301 gives "05:01", 125.7 gives "02:05", and 0.4 still gives "00:00",
// since the time-up text waits for zero.
std::string DailyChallengeController::getTimeFromRemaining(float t) {
    if (t <= 0)
        return kTimeUpText;
    int minutes = static_cast<int>(std::floor(t / 60));
    int seconds = static_cast<int>(std::floor(std::fmod(t, 60.f)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

// The first call wins and later ones return, so the reward is recorded once for this controller.
// isGameTimeout is not consulted, which lets an answer completed just after the clock ran out
// still count.
void DailyChallengeController::OnComplete() {
    if (isGameComplete)
        return;
    isGameComplete = true;
    AnalyticsHelper::TrackEvent("PlayDailyChallengeWin", std::to_string(level));
    // Owed from this moment: the dialog pays it, or the next start does.
    DailyPrizes::RecordChallengeWon(kChallengeReward);
    Timer::Schedule(this, kWinDelay, [] {
        if (DialogController* dialogs = DialogController::Get())
            dialogs->ShowDialog(DialogType::DailyWin, DialogShow::REPLACE_CURRENT);
        Sound::Play(Sound::Others::Win, 1);
    });
}

void DailyChallengeController::OnTimeout() {
    if (_isTimeoutTriggered)
        return;
    _isTimeoutTriggered = true;
    // isGameComplete is read when the delay ends, not when the clock stops, because the win can
    // arrive in between.
    Timer::Schedule(this, kFailedDelay, [this] {
        // A last answer let go as the clock ran out won: its win dialog comes instead.
        if (isGameComplete)
            return;
        if (DialogController* dialogs = DialogController::Get())
            dialogs->ShowDialog(DialogType::DailyFailed, DialogShow::REPLACE_CURRENT);
        Sound::Play(Sound::Others::Lose, 1);
    });
}

// Gives the same board a full clock again; the level is not reloaded. All three flags must be
// cleared together: isGameTimeout lets Update count, _isTimeoutTriggered lets OnTimeout fire a
// second time, and isBackgroundDarkened lets the last 30 seconds tint again.
void DailyChallengeController::RestartTimerAndResumeGame() {
    TintBackground(false);
    if (levelText) {
        levelText->SetText(getTimeFromRemaining(timeRemaining));
        levelText->color = engine::Color::White();
    }
    isGameTimeout = false;
    isBackgroundDarkened = false;
    timeRemaining = TIMEOUT_FOR_DAILY;
    _isTimeoutTriggered = false;
}
