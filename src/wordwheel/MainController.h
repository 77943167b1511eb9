#pragma once
// The word-wheel level screen's controller: loads the current level into the wheel and the grid,
// shows the prices, the first-level how-to, the back-key pause, and turns the win into the dialog.
#include <optional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "wordwheel/GameLevel.h"

class MainController : public engine::Behaviour {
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
    float gridTopMargin = 200;     // from the canvas top: the header
    float gridBottomMargin = 720;  // from the canvas bottom: wheel, buttons and preview

    static constexpr const char* kLoadFailedMessage = "Level tidak dapat dibuka";
    static constexpr double kWinDelay = 1.0;

    MainController() { instance = this; }
    ~MainController() override;

    void Start() override;
    void Update() override;
    void OnComplete();
    void ShowSubmitIssueDialog();
    // True when the level did not load and the screen is going back.
    bool LoadFailed() const { return _loadFailed; }

  private:
    void FitGrid();
    bool _loadFailed = false;
    float _fittedHeight = 0;
};
