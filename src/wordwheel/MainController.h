#pragma once
// The word-wheel level screen's controller: loads the current level into the wheel and the grid,
// shows the prices, the first-level how-to, the back-key pause, and turns the win into the dialog.
#include <optional>
#include <string>

#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/BaseController.h"
#include "wordwheel/GameLevel.h"

class MainController : public BaseController {
  public:
    static inline MainController* instance = nullptr;

    engine::Text* hintCostText = nullptr;
    engine::Text* pickBoxCostText = nullptr;
    engine::Text* levelText = nullptr;
    int level = 0;
    bool isGameComplete = false;
    std::optional<GameLevel> gameLevel;
    engine::Node* reportButton = nullptr;
    // Scaled so that the grid panel fits between the header and the preview on any aspect.
    engine::Node* gridFit = nullptr;
    float gridTopMargin = 200;  // from the canvas top: the header

    // The first level teaches with the how-to; off only for a screenshot of another dialog there.
    static inline bool showFirstLevelHowTo = true;

    static constexpr const char* kLoadFailedMessage = "Level tidak dapat dibuka";
    static constexpr float kWinDelay = 1.0f;
    static constexpr float kHowToDelay = 0.5f;

    MainController();
    ~MainController() override;

    void Start() override;
    void Update() override;
    // The grid is complete (just now, or already when the screen opened): the win is recorded in one
    // save (next level current, unlocked level raised, saved boxes gone), then the win dialog follows.
    void OnComplete();
    // Where "Lanjut" goes from this level; Const::TOTAL_LEVEL after the last one.
    int NextLevel() const;
    void ShowSubmitIssueDialog();
    // Grows the tap area of boxes drawn smaller than kMinPickTarget canvas units (the drawing stays).
    static void FitPickTargets();
    // Places and scales `gridFit` so that the grid panel fits between the top margin and the screen's
    // foot on the canvas as it is now; returns the canvas height it fitted (the daily challenge's
    // board uses it too).
    // Returns the canvas size it fitted for, to refit when that changes.
    static engine::Vec2 FitBoard(engine::Node* gridFit, float topMargin);
    static constexpr float kMinPickTarget = 48;
    static constexpr float kWideBottomMargin = 60;  // under the board on a wide canvas
    static constexpr float kWideMaxGrowth = 2;      // a small board fills its half of a wide canvas
    // True when the level did not load and the screen is going back.
    bool LoadFailed() const { return _loadFailed; }

    // The remote report address ("URL_REPORT"); empty until remote configuration is fetched, which
    // hides the report button.
    static std::string ReportAddress();

  private:
    void FitGrid();
    // To the level map, or without one to a level that opens; stays (with the message) when none does.
    void LeaveUnopenedLevel();
    bool _loadFailed = false;
    engine::Vec2 _fittedCanvas;
    float _fittedInset = 0;  // the banner's strip the board was fitted above
    float _fittedTextScale = 1;
};
