#pragma once
// The prize wheel screen's controller (scene 4): reads the counters, builds the eight pieces, turns
// the wheel five to seven full turns in five seconds with an eased stop, offers the prize in a
// pop-up (claim, or double with a video) and pays it. The prize is decided when the turn starts and
// owed (DailyPrizes) in the same save as the turn's cost, so a closed screen or a kill during the
// turn or before the claim still pays it, once.
//
// The turn advances every frame by the frame's time (smooth at any frame rate); the pins' ticks come
// from the engine's trigger overlaps after the fixed steps.
#include <array>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Button.h"
#include "platform/scene/Node.h"
#include "platform/scene/Particles.h"
#include "platform/scene/Template.h"
#include "platform/scene/Text.h"
#include "shell/UiKit.h"

namespace Rotaria {

class GameController : public engine::Behaviour {
  public:
    enum class RewardEnum {
        None = 0,
        Gold = 1,
        Life = 2,
        Energy = 3,
        Gem1 = 4,
        Gem2 = 5,
        Gem3 = 6,
        Gem4 = 7,
        Money = 8
    };

    struct PieceFeatures {
        RewardEnum rewardCategory = RewardEnum::Gold;
        engine::Color backgroundColor = engine::Color::White();
        std::string backgroundSprite;
        UiKit::Icon rewardIcon = UiKit::Icon::Coin;
        int rewardAmount = 0;
        int rewardChance = 0;  // 0..100, rising along the table for the controlled draw
        engine::Color confetiIcon = engine::Color::White();  // the confetti's colour for this piece
    };
    struct CategoryIcons {
        RewardEnum category = RewardEnum::Gold;
        UiKit::Icon rewardIcon = UiKit::Icon::Coin;
    };

    static inline GameController* _ins = nullptr;

    std::vector<PieceFeatures> PiecesOfWheel;
    engine::Node* wheelParent = nullptr;
    engine::Template pieceTemplate;
    std::vector<engine::Color> CustomBackgrounds;
    std::vector<CategoryIcons> categoryIcons;
    int turnCost = 0;
    bool controlResultReward = true;
    bool useCustomBackgrounds = false;
    engine::Node* popupPanel = nullptr;
    engine::Button* turnButton = nullptr;
    engine::Node* rewardImageHeader = nullptr;  // holds the header's icon; shown from the first turn
    engine::Text* rewardTextHeader = nullptr;
    engine::Node* rewardImagePopup = nullptr;
    engine::Text* rewardTextPopup = nullptr;
    engine::Text* turnCostText = nullptr;
    // Counters: gold, energy, life, gem 1-4, money.
    std::array<engine::Text*, 8> totalTexts{};
    engine::Particles* confetiEffect = nullptr;
    std::string coinFanfareSound = "sounds/prize";
    std::string spinSound = "sounds/wheel_spin";

    std::array<float, 8> sectorsAngles{-90, -135, -180, -225, -270, -315, -360, -45};
    float startAngle = 0;
    float finalAngle = 0;
    float currentLerpRotationTime = 0;
    float maxLerpRotationTime = 5;
    // Counters in the order of totalTexts, and the values shown before the last change.
    std::array<int, 8> totals{};
    std::array<int, 8> previous{};
    int rewardIndex = 0;
    int randomChange = 0;
    int rewardMultiplier = 1;
    int selectedRewardIndex = 0;
    bool isStarted = false;
    bool firstSpin = true;
    bool rewardSelected = false;
    engine::Random random = engine::Random::Fork();

    static constexpr const char* kNoRewardMessage = "There is no reward for this angle, please check angles";
    // Keys of the seven counters other than gold, in the order of totals[1..7].
    static constexpr const char* kCounterKeys[7] = {"totalEnergy", "totalLife", "totalGem1", "totalGem2",
                                                    "totalGem3",   "totalGem4", "totalMoney"};

    GameController();
    ~GameController() override;
    void Awake() override;
    void Update() override;

    // The bindings of the screen's controls.
    void TurnWheel();
    void ClaimReward();
    void CallRewardedAd();
    void PlaySoundSpin();
    // Leaves for home when idle; with the pop-up up, claims the single prize.
    void OnBack();

    int GetRewardIndex();
    // The piece of a stop angle (whole degrees): -90 -> 0, ..., -360 or 0 -> 6, -45 -> 7; -1 for none.
    static int PieceForAngle(float angle);
    // The turn's eased fraction at t in 0..1 for an easing choice 0, 1 or 2.
    static float Eased(float t, int randomChange);
    // The counter slot of a reward kind (gold 0, energy 1, life 2, gems 3-6, money 7); -1 for none.
    static int CounterOf(RewardEnum category);
    const PieceFeatures* Piece(int index) const;
    // Shows `index`'s icon and amount in the header.
    void ShowHeader(int index);
    bool IsPopupShowing() const;
    bool IsClaiming() const { return _claiming; }

  private:
    void BuildWheel();
    void EnableTurnButton(bool enabled);
    void ReadCounters();
    void StepTurn(float dt);
    void AwardByAngle();
    void ShowPopup();
    // Counts the texts up from previous to totals over 0.5 s; with exit, pays and goes home after.
    void AnimateCounters(bool withExit);
    void ShowTotals(float fraction);
    void WriteCounters();
    engine::Routine CounterRoutine(bool withExit);
    engine::Routine PopupRoutine();
    bool _claiming = false;
    bool _stopped = false;
    int _paidMultiplier = 1;
};

}  // namespace Rotaria
