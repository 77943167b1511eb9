#pragma once
// The home screen's controller: routes the play, page, daily and achievements buttons, shows the
// achievements badge (decided once per visit) and the ready / done state of the two daily features,
// and asks to quit on the back key.
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/BaseController.h"

class ShowRateDialog;

class HomeController : public BaseController {
  public:
    static constexpr int PLAY = 0;
    static constexpr int FACEBOOK = 2;
    static inline HomeController* instance = nullptr;

    engine::Node* achievementBadge = nullptr;
    // The two daily cards: their status line and the "ready" and "done" looks.
    struct DailyCard {
        engine::Text* status = nullptr;
        engine::Node* ready = nullptr;
        engine::Node* done = nullptr;
    };
    DailyCard challengeCard, rewardCard;
    // The status pill of a card: its centre and height for one line and for two.
    static constexpr float kPillY = -100, kPillHeight = 64, kTwoLinePillY = -110, kTwoLinePillHeight = 96;
    // The rating prompt, asked on the home screen once a run (a "no" asks again next run).
    ShowRateDialog* ratePrompt = nullptr;
    static inline bool ratePromptAsked = false;

    static constexpr const char* kChallengeReady = "Siap dimainkan!";
    static constexpr const char* kChallengeRetry = "Tonton video untuk main lagi";
    static constexpr const char* kChallengeDone = "Selesai hari ini";
    static constexpr const char* kRewardReady = "Siap diputar!";
    static constexpr const char* kRewardDone = "Sudah diambil hari ini";

    HomeController();
    ~HomeController() override;
    void Start() override;
    void Update() override;

    void OnClick(int index);
    void OnClickDailyChallenge();
    void OnClickDailyReward();
    void OnClickAchievement();
    // Sets the two cards from the gates (at start, and when a day turns while the screen is open).
    void RefreshDailyCards();

  private:
    int _shownChallenge = -1, _shownReward = -1;
};
