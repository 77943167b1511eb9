#pragma once
// The word grid of a level screen: builds the answer lines as the layout places them, restores saved
// boxes, judges swiped words, sells hints and box picks, saves progress and reports the win.
#include <functional>
#include <string>
#include <vector>

#include "board/CrossedWord.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "wordwheel/GameLevel.h"

class Compliment;
class LineWord;
class TextPreview;

class WordRegion : public engine::Behaviour {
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
    // Puts every line at its grid place, centres the board in `lineWordsTr`, shrinks it (never grows
    // it) to fit `availableWidth` x `availableHeight` and sizes `parentTr` to the board plus a margin,
    // at least 600 x 450. Returns the board's size in canvas units before scaling. The TTS board uses
    // it too.
    static engine::Vec2 PlaceLines(const std::vector<LineWord*>& lines, float cellSize,
                                   engine::Node* lineWordsTr, engine::Node* parentTr, float availableWidth,
                                   float availableHeight);

    // A line under `parent` from the screen's line template for each placed word, its answer in upper
    // case, with the saved boxes of `progress` when that has an entry per word (else empty); the TTS
    // board's lines too (`classic`). Stops, logged, on a screen without the template.
    static std::vector<LineWord*> MakeLines(engine::Node* parent, const std::vector<CrossedWord>& placed,
                                            const std::vector<std::string>& progress, float cellSize,
                                            bool classic);
    // Each line's boxes as saved ("1" shown, "0" hidden).
    static std::vector<std::string> ProgressOf(const std::vector<LineWord*>& lines);

    void CheckAnswer(const std::string& checkWord);
    void CheckGameComplete();
    void HintClick();
    void PickBoxClick();
    // Arms the box pick, saying `toast`, when the coins would cover it (else offers coins); nothing is
    // paid until the picked box opens. The TTS board's pick too.
    static void ArmPick(const char* toast);
    void SaveLevelProgress();

    static std::vector<std::string> GetLevelProgress();
    // Same number of entries, each as many letters long as its word (the TTS board's check too).
    static bool CheckLevelProgress(const std::vector<std::string>& levelProgress,
                                   const std::vector<std::string>& wordList);
    static void ClearLevelProgress();

    static constexpr const char* kPickToast = "Ketuk kotak yang ingin dibuka";
    // The board's size in canvas units before scaling, from the last SetLinesPosition.
    float boardWidth = 0, boardHeight = 0;
    // True once every placed line is shown.
    bool IsComplete() const { return _completeReported; }

  private:
    bool _completeReported = false;
};
