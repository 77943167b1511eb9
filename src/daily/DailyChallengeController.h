#pragma once
// The daily challenge screen's controller: loads today's level into the word-wheel board (the grid in
// its daily form: no saved progress), shows the how-to, counts down 301 s in the header (red in the
// last 30 s, when the background also tints), and opens the win or the failed dialog.
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/BaseController.h"
#include "wordwheel/GameLevel.h"

class DailyChallengeController : public BaseController {
  public:
    static constexpr float TIMEOUT_FOR_DAILY = 301.0f;
    static constexpr float kTintBelow = 30;
    static constexpr int kChallengeReward = 20;
    static constexpr const char* kHeaderText = "Tantangan Harian";
    static constexpr const char* kTimeUpText = "Waktu Habis";
    static inline const engine::Color kTint{0, 0.53f, 0.81f, 1};
    static inline const engine::Color kClockRed = engine::Color::Hex(0xff5a5a);
    static inline DailyChallengeController* instance = nullptr;
    // False for a look at one of the screen's other dialogs, which the how-to would replace.
    static inline bool showHowTo = true;

    engine::Text* hintCostText = nullptr;
    engine::Text* pickBoxCostText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Image* background = nullptr;
    engine::Node* gridFit = nullptr;
    int level = 0;
    bool isGameComplete = false;
    bool isGameTimeout = false;
    bool isBackgroundDarkened = false;
    std::optional<GameLevel> gameLevel;
    float timeRemaining = TIMEOUT_FOR_DAILY;
    float gridTopMargin = 200;

    DailyChallengeController();
    ~DailyChallengeController() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnComplete();
    void OnTimeout();
    void RestartTimerAndResumeGame();
    // "mm:ss", or "Waktu Habis" at zero and below.
    static std::string getTimeFromRemaining(float timeRemaining);

  private:
    void TintBackground(bool toTint);
    bool _isTimeoutTriggered = false;
    engine::Vec2 _fittedCanvas;
    float _fittedInset = 0;       // the banner's strip the board was fitted above
    engine::Color _top, _bottom;  // the background's own colours
};
