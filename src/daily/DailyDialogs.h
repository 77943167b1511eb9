#pragma once
// The dialogs of the daily challenge: how-to, win, failed (time is up), retry (from the home screen)
// and the daily pause. Each Build makes the dialog's template.
#include <string>

#include "shell/PausePelkDialog.h"
#include "shell/PelkDialog.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// Shown as the screen opens; the clock starts when it closes.
class DailyHowToDialog : public PelkDialog {
  public:
    void StartButtonClicked();
    static engine::Node* Build(engine::Node* parent);
};

// The grid is complete: claim the prize, or double it with a video. The prize was recorded as owed
// when the grid completed; this dialog pays it once. The back key claims the single prize.
class DailyWinDialog : public PelkDialog {
  public:
    int _challengeReward = 20;
    engine::Text* displayMessage = nullptr;
    static constexpr const char* kMessage =
        "Selamat!\nKamu mendapat {0} koin.\nMau hadiahmu jadi dua kali lipat?\nTonton video iklan.";
    static constexpr const char* kMessageWithoutVideo = "Selamat!\nKamu mendapat {0} koin.";

    void Start() override;
    void Close() override;
    void OnDestroy() override;
    void ClaimReward();
    void DoubleReward();
    void GiveRewardAndGoHome(int multiplier);
    static engine::Node* Build(engine::Node* parent);

  private:
    bool _given = false;
};

// Time is up: a video gives a fresh clock on the same board; quitting (or the back key) goes home.
class DailyFailedDialog : public PelkDialog {
  public:
    static constexpr const char* kNoControllerLog =
        "HandleFinishedWatchingVideo is having DailyChallengeController.instance null";
    void Close() override;
    void OnRetryClicked();
    void OnQuitClicked();
    static engine::Node* Build(engine::Node* parent);

  private:
    void CloseOnly();
    bool _leaving = false;
};

// On the home screen, today's challenge entered but not won: play again for a video.
class DailyRetryDialog : public PelkDialog {
  public:
    void OnRetryClicked();
    void OnQuitClicked();
    static engine::Node* Build(engine::Node* parent);
};

// The daily screen's pause: its menu goes home and its how-to is the daily one.
class DailyPausePelkDialog : public PausePelkDialog {
  public:
    void Start() override;
    void OnMenuClick() override;
    void OnShareClick() override;
    void OnHowToPlayClick() override;
    static engine::Node* Build(engine::Node* parent);
};
