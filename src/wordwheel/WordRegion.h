#pragma once
// The word grid of a level screen: builds the answer lines as the layout places them, restores saved
// boxes, judges swiped words, sells hints and box picks, saves progress and reports the win.
#include <functional>
#include <string>
#include <vector>

#include "board/BoardOwner.h"
#include "board/Cell.h"
#include "board/CrossedWord.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "wordwheel/GameLevel.h"

class Compliment;
class LineWord;
class TextPreview;

class WordRegion : public engine::Behaviour, public BoardOwner {
  public:
    static inline WordRegion* instance = nullptr;

    TextPreview* textPreview = nullptr;
    Compliment* compliment = nullptr;
    engine::Node* lineWordsTr = nullptr;  // holds the lines; centred and scaled
    engine::Node* parentTr = nullptr;     // the grid panel, sized to the board
    engine::Node* rootCanvas = nullptr;   // its width bounds the board
    bool isDailyChallenge = false;
    std::vector<LineWord*> lines;
    std::vector<std::string> validWords;
    GameLevel gameLevel;
    float cellSize = 80;

    // The daily challenge's win report; set by its screen.
    static inline std::function<void()> onDailyComplete;

    WordRegion();
    ~WordRegion() override;

    void Load(const GameLevel& level, bool dailyChallenge);
    void SetLinesPosition();

    void CheckAnswer(const std::string& checkWord) override;
    void CheckGameComplete();
    void HintClick();
    void PickBoxClick();
    void SaveLevelProgress();

    static std::vector<std::string> GetLevelProgress();
    static void ClearLevelProgress();

    static constexpr const char* kPickToast = Cell::kPickToast;
    // The board's size in canvas units before scaling, from the last SetLinesPosition.
    float boardWidth = 0, boardHeight = 0;
    void OnBoxPicked() override { CheckGameComplete(); }
    const char* PickToast() const override { return kPickToast; }
    // Picks count against the stars, except in the daily challenge.
    bool CountsPicks() const override { return !isDailyChallenge; }
    // True once every placed line is shown.
    bool IsComplete() const { return _completeReported; }

  private:
    bool _completeReported = false;
};
