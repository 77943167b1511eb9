#pragma once
// The TTS screen's controller (scene 5): opens the current TTS level on the board and the tray,
// shows its title, prices and the selected question's clue, the first level's how-to, records the win
// and shows the win dialog, maps the back key to pause, and offers the report of a wrong question.
#include <optional>
#include <string>

#include "crossword/ClassicGameLevel.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/BaseController.h"

class ClassicMainController : public BaseController {
  public:
    static inline ClassicMainController* instance = nullptr;
    // The first TTS level teaches with the how-to; off only for a screenshot of another dialog there.
    static inline bool showFirstLevelHowTo = true;
    static constexpr float kWinDelay = 1.0f;
    static constexpr float kHowToDelay = 0.5f;
    static constexpr float kMinPickTarget = 48;
    static constexpr const char* kLoadFailedMessage = "TTS tidak dapat dibuka";

    engine::Text* hintCostText = nullptr;
    engine::Text* pickBoxCostText = nullptr;
    engine::Text* clueText = nullptr;
    engine::Text* directionText = nullptr;  // "Mendatar" or "Menurun" over the clue
    engine::Text* levelText = nullptr;
    int level = 0;
    bool isGameComplete = false;
    int selectedCrossWordIndex = 0;
    engine::Node* reportButton = nullptr;
    // Scaled so that the board's panel fits between the header and the clue box on any window.
    engine::Node* gridFit = nullptr;
    // From the canvas top (the header) and bottom (clue and tray; the preview may cover the panel's
    // margin).
    float gridTopMargin = 190;
    float gridBottomMargin = 700;
    static constexpr float kWideBottomMargin = 60;  // under the board on a wide canvas
    float bottomInset = 0;                          // the banner's strip under the tray, when one is shown

    ClassicMainController();
    ~ClassicMainController() override;

    void Start() override;
    void Update() override;
    // The last question is complete: the win is recorded in one save at once, the dialog follows.
    void OnComplete();
    void ShowSubmitIssueDialog();
    void SelectWordAtIndex(int index);
    void UpdateClue();
    void SelectNextQuestion();
    void SelectPrevQuestion();
    // Where "Lanjut" goes from this level; Const::CLASSIC_TOTAL_LEVEL after the last one.
    int NextLevel() const { return level + 1; }
    bool LoadFailed() const { return _loadFailed; }
    // The tray and clue moved up by `inset` (a banner below them): the board fits into what is left.
    void SetBottomInset(float inset);

    // The remote report address for TTS questions; the report button hides while it is empty.
    static std::string ReportAddress();
    // "Mendatar" for a question running across, "Menurun" for one running down.
    static const char* DirectionOf(bool horizontal);
    // The heading over the clue: its direction and printed number, "Mendatar 3".
    static std::string ClueHeading(bool horizontal, int number);

  private:
    void FitBoard();
    void MoveByKeys();
    bool _loadFailed = false;
    engine::Vec2 _fittedCanvas;
    float _fittedTextScale = 1;
};
