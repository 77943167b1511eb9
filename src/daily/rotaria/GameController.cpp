/*
 * Runs one turn of a prize wheel from tap to payout. A turn first records its cost and its prize
 * through DailyPrizes, then Update eases the wheel to a rest angle worked out from the drawn
 * piece, so the motion reveals a result that is already settled. When the wheel stops, a short
 * routine opens the pop-up, and a claim from there counts the texts up, stores the counters, pays
 * the prize and loads the home scene. The flags isStarted, _stopped and _claiming mark these
 * stages, and the button handlers test them to ignore taps that come at the wrong moment.
 */
#include "daily/rotaria/GameController.h"

#include <algorithm>
#include <cmath>

#include "daily/DailyPrizes.h"
#include "daily/DailyVideo.h"
#include "daily/rotaria/WheelParts.h"
#include "data/CPlayerPrefs.h"
#include "data/CUtils.h"
#include "data/CurrencyController.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/PrefStore.h"
#include "platform/time/Time.h"
#include "shell/CUtilsShell.h"
#include "shell/Scenes.h"
#include "shell/Sound.h"
#include "shell/UiKit.h"

namespace Rotaria {
namespace {

constexpr float kCountSeconds = 0.5f;
constexpr float kExitDelay = 0.5f;
constexpr float kPopupDelay = 0.1f;

}  // namespace

GameController::GameController() {
    // The first live instance keeps the shared pointer. Awake tries again, so a controller built
    // while another still held it can take over once that one is gone.
    if (!_ins)
        _ins = this;
}

GameController::~GameController() {
    if (_ins == this)
        _ins = nullptr;
}

void GameController::Awake() {
    if (!_ins)
        _ins = this;
    // Runs before ReadCounters fills totals, so the gold text counts up from the value held before
    // loading, which is 0 on a fresh controller.
    previous[0] = totals[0];
    if (totalTexts[0])
        totalTexts[0]->SetText("0");
    if (turnCostText)
        turnCostText->SetText(std::to_string(turnCost));
    ReadCounters();
    AnimateCounters(false);
    BuildWheel();
    if (popupPanel)
        popupPanel->SetActive(false);
    if (rewardImageHeader)
        rewardImageHeader->SetActive(false);
}

void GameController::ReadCounters() {
    engine::PrefStore& store = engine::PrefStore::Main();
    totals[0] = CurrencyController::GetBalance();
    // Energy, life, money, then the gems: the order the keys are first written in.
    const int order[] = {1, 2, 7, 3, 4, 5, 6};
    for (int slot : order) {
        // Slot 0 is gold, which has no key here, so the key table is one place behind the slots:
        // slot 7 reads kCounterKeys[6].
        const char* key = kCounterKeys[slot - 1];
        if (store.HasKey(key)) {
            totals[static_cast<std::size_t>(slot)] = store.GetInt(key, 0);
        } else {
            totals[static_cast<std::size_t>(slot)] = 0;
            store.SetInt(key, 0);
        }
    }
    store.Save();
}

void GameController::BuildWheel() {
    if (!wheelParent || !pieceTemplate)
        return;
    for (std::size_t i = 0; i < PiecesOfWheel.size(); ++i) {
        engine::Node* node = engine::Instantiate(pieceTemplate, wheelParent);
        if (!node)
            break;
        node->name = "Piece " + std::to_string(i + 1);
        node->localPosition = {};
        // Piece i sits at 45 * i degrees, and sectorsAngles[i] turns the wheel so that this piece
        // ends at the same spot as the others. Piece 3 is at 135 and its rest angle is -225, which
        // gives -90; piece 7 gives 315 - 45 = 270, the same direction. Change the two together.
        node->localRotation = 45.f * static_cast<float>(i);
        if (auto* piece = node->GetComponent<PieceObject>())
            piece->SetValues(static_cast<int>(i));
    }
}

const GameController::PieceFeatures* GameController::Piece(int index) const {
    if (index < 0 || index >= static_cast<int>(PiecesOfWheel.size()))
        return nullptr;
    return &PiecesOfWheel[static_cast<std::size_t>(index)];
}

void GameController::ShowHeader(int index) {
    const PieceFeatures* piece = Piece(index);
    if (!piece)
        return;
    if (rewardTextHeader)
        rewardTextHeader->SetText(std::to_string(piece->rewardAmount));
}

int GameController::CounterOf(RewardEnum category) {
    switch (category) {
        case RewardEnum::Gold:
            return 0;
        case RewardEnum::Energy:
            return 1;
        case RewardEnum::Life:
            return 2;
        case RewardEnum::Gem1:
            return 3;
        case RewardEnum::Gem2:
            return 4;
        case RewardEnum::Gem3:
            return 5;
        case RewardEnum::Gem4:
            return 6;
        case RewardEnum::Money:
            return 7;
        case RewardEnum::None:
            break;
    }
    return -1;
}

float GameController::Eased(float t, int change) {
    // Choice 0 starts fast and only slows down; the other choices share a curve that is slow at
    // both ends. Halfway through the time, at t = 0.5, choice 0 has covered 0.75 of the way and
    // the others 0.5.
    float e = change == 0 ? 1 - (1 - t) * (1 - t) : t * t * t * (t * (6 * t - 15) + 10);
    return std::clamp(e, 0.f, 1.f);
}

int GameController::PieceForAngle(float angle) {
    // The cast drops the fraction, so callers must round first: -134.99 would become -134 and
    // match no piece.
    switch (static_cast<int>(angle)) {
        case -90:
            return 0;
        case -135:
            return 1;
        case -180:
            return 2;
        case -225:
            return 3;
        case -270:
            return 4;
        case -315:
            return 5;
        case -360:
        case 0:
            return 6;
        case -45:
            return 7;
        default:
            return -1;
    }
}

int GameController::GetRewardIndex() {
    int r = random.Range(0, 100);
    rewardSelected = false;
    for (std::size_t i = 0; i < PiecesOfWheel.size(); ++i) {
        // The chances act as running upper limits, not as separate odds, so they must rise along
        // the table. With limits 40, 70 and 100, a draw of 55 passes over the first piece and
        // takes the second, which owns 41 to 70.
        if (PiecesOfWheel[i].rewardChance >= r) {
            selectedRewardIndex = static_cast<int>(i);
            rewardSelected = true;
            break;
        }
    }
    // No piece qualifies: the previous draw again.
    return selectedRewardIndex;
}

void GameController::TurnWheel() {
    if (isStarted || _stopped)
        return;
    EnableTurnButton(false);
    if (totals[0] < turnCost) {
        engine::Log::Warning("Prize wheel: not enough gold for a turn");
        return;
    }
    int change = random.Range(0, 3);
    int turns = random.Range(5, 8);
    int sector =
        controlResultReward ? GetRewardIndex() : random.Range(0, static_cast<int>(sectorsAngles.size()));
    const PieceFeatures* prize = Piece(sector);
    if (!prize) {
        engine::Log::Warning(kNoRewardMessage);
        return;
    }
    // The prize is decided now and owed in the same save as the turn's payment; the turn only shows it.
    int gold = prize->rewardCategory == RewardEnum::Gold ? prize->rewardAmount : 0;
    // Nothing about the turn has changed up to here, so a refused payment leaves the wheel at rest
    // and the shown gold as it was. Kinds other than gold are recorded with a prize of 0.
    if (!DailyPrizes::RecordWheelTurned(turnCost, gold)) {
        engine::Log::Warning("Prize wheel: the turn could not be paid");
        return;
    }
    rewardIndex = sector;
    if (turnCost > 0) {
        // Keeps the old balance as the starting point, so the text counts down to the reduced one.
        previous[0] = totals[0];
        totals[0] -= turnCost;
        AnimateCounters(false);
    }
    randomChange = change;
    currentLerpRotationTime = 0;
    if (firstSpin) {
        // A wheel at rotation 0 rests on piece 6 (see PieceForAngle), so the header opens with
        // that piece until a pin passes the pointer.
        ShowHeader(6);
        if (rewardImageHeader)
            rewardImageHeader->SetActive(true);
        firstSpin = false;
    }
    // Whole turns are subtracted so that they lengthen the spin without moving the rest place:
    // sector 2 with five turns gives -180 - 1800 = -1980. The sector indexes both this table and
    // PiecesOfWheel, so the wheel can hold at most eight pieces.
    finalAngle = sectorsAngles[static_cast<std::size_t>(sector)] - 360.f * static_cast<float>(turns);
    isStarted = true;
    PlaySoundSpin();
}

void GameController::PlaySoundSpin() {
    Sound::PlayClip(spinSound);
}

void GameController::Update() {
    if (isStarted)
        StepTurn(engine::Time::DeltaTime());
}

void GameController::StepTurn(float dt) {
    float t = currentLerpRotationTime / maxLerpRotationTime;
    float e = Eased(t, randomChange);
    if (wheelParent)
        wheelParent->localRotation = startAngle + (finalAngle - startAngle) * e;
    // Time is added after the pose is set, so the first frame draws the wheel at its start angle.
    currentLerpRotationTime += dt;
    if (currentLerpRotationTime > maxLerpRotationTime || t >= 1) {
        currentLerpRotationTime = maxLerpRotationTime;
        if (t < 1) {
            // The last step lands on the target, so the wheel rests where the prize is.
            if (wheelParent)
                wheelParent->localRotation = finalAngle;
        }
        isStarted = false;
        // fmod keeps the sign of the angle, so -1980 becomes -180, a value PieceForAngle knows. It
        // is also the start of a following turn, which keeps the wheel from jumping.
        startAngle = std::fmod(finalAngle, 360.f);
        AwardByAngle();
    }
}

void GameController::AwardByAngle() {
    // The prize was owed when the turn began; the angle it rests at shows the same piece.
    if (PieceForAngle(std::round(startAngle)) != rewardIndex)
        engine::Log::Warning(kNoRewardMessage);
    // Set before the pop-up's delay, so that neither a new turn nor the back button gets in
    // between. Nothing here clears it, so a controller makes one turn.
    _stopped = true;
    StartRoutine(PopupRoutine());
}

engine::Routine GameController::PopupRoutine() {
    co_await engine::WaitSeconds(kPopupDelay);
    ShowPopup();
}

void GameController::ShowPopup() {
    const PieceFeatures* piece = Piece(rewardIndex);
    if (!piece || !popupPanel)
        return;
    if (rewardTextPopup)
        rewardTextPopup->SetText("+" + std::to_string(piece->rewardAmount));
    popupPanel->SetActive(true);
    Sound::PlayClip(coinFanfareSound);
}

bool GameController::IsPopupShowing() const {
    // _claiming closes the pop-up for input as soon as a claim begins, which stops a second claim,
    // video or back tap from counting twice.
    return popupPanel && popupPanel->IsActiveSelf() && !_claiming;
}

void GameController::CallRewardedAd() {
    if (!IsPopupShowing())
        return;
    DailyVideo::ShowOrToast(this, [this] {
        // The doubling is set inside the callback and not at the tap, so a video that never calls
        // back leaves the single prize to claim. ClaimReward checks the pop-up again, since it may
        // have been claimed in the meantime.
        rewardMultiplier = 2;
        ClaimReward();
    });
}

void GameController::ClaimReward() {
    if (!IsPopupShowing())
        return;
    _claiming = true;
    const PieceFeatures* piece = Piece(rewardIndex);
    if (confetiEffect && piece) {
        confetiEffect->colors = {piece->confetiIcon, UiKit::Palette::Coin, engine::Color::White()};
        confetiEffect->Play();
    }
    popupPanel->SetActive(false);
    int slot = piece ? CounterOf(piece->rewardCategory) : -1;
    if (slot < 0) {
        engine::Log::Warning(kNoRewardMessage);
    } else {
        // The snapshot must come before the addition, as the texts count from previous to totals:
        // 100 gold with a doubled prize of 20 runs from 100 to 140.
        previous = totals;
        int& total = totals[static_cast<std::size_t>(slot)];
        total = CUtils::SaturatingAdd(total, piece->rewardAmount * rewardMultiplier);
    }
    // CounterRoutine pays some frames later, after rewardMultiplier is back at 1, so the factor is
    // kept apart for it.
    _paidMultiplier = rewardMultiplier;
    rewardMultiplier = 1;
    AnimateCounters(true);
}

void GameController::OnBack() {
    if (IsPopupShowing()) {
        ClaimReward();
        return;
    }
    if (isStarted || _claiming || _stopped)
        return;
    CUtils::LoadScene(Scenes::kHome, true);
}

void GameController::AnimateCounters(bool withExit) {
    if (!IsActiveAndEnabled()) {
        ShowTotals(1);
        return;
    }
    StartRoutine(CounterRoutine(withExit));
}

void GameController::ShowTotals(float fraction) {
    for (std::size_t i = 0; i < totals.size(); ++i) {
        if (!totalTexts[i])
            continue;
        // The fraction is the elapsed time in seconds, and the factor 2 makes it complete at
        // kCountSeconds = 0.5. From 100 to 140, the text shows 120 at 0.25 s. A new duration needs
        // a new factor.
        float value = static_cast<float>(previous[i]) +
                      static_cast<float>(totals[i] - previous[i]) * std::min(1.f, 2 * fraction);
        totalTexts[i]->SetText(std::to_string(static_cast<int>(std::floor(value))));
    }
}

void GameController::WriteCounters() {
    engine::PrefStore& store = engine::PrefStore::Main();
    // Starts at 1 because gold comes from CurrencyController and is not stored under these keys.
    for (std::size_t slot = 1; slot < totals.size(); ++slot) {
        store.SetInt(kCounterKeys[slot - 1], totals[slot]);
        store.Save();
    }
}

engine::Routine GameController::CounterRoutine(bool withExit) {
    float elapsed = 0;
    while (elapsed < kCountSeconds) {
        ShowTotals(elapsed);
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    previous = totals;
    ShowTotals(1);
    WriteCounters();
    if (!withExit)
        co_return;
    // Paid before the wait and the scene change, so the payment does not depend on this routine
    // living through either.
    DailyPrizes::PayWheelPrize(_paidMultiplier);
    co_await engine::WaitSeconds(kExitDelay);
    CUtils::LoadScene(Scenes::kHome, true);
    EnableTurnButton(true);
}

void GameController::EnableTurnButton(bool enabled) {
    // A turned wheel's button looks spent, so nobody taps it again and wonders.
    UiKit::SetPressable(turnButton, enabled, 0.55f);
}

}  // namespace Rotaria
