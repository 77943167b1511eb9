#pragma once
// One answer line of the grid: a row or column of boxes built from the cell template.
#include <functional>
#include <string>
#include <vector>

#include "board/CrossedWord.h"
#include "platform/scene/Behaviour.h"

class Cell;

class LineWord : public engine::Behaviour {
  public:
    std::string answer;  // upper case
    float cellSize = 80;
    std::vector<Cell*> cells;  // letter 0 first; a crossing may hold a hidden duplicate
    int numLetters = 0;
    CrossedWord crossedWord;
    bool isSelected = false;
    bool isClassic = false;
    bool isInternalShown = false;
    bool RTL = false;

    void Build(bool rtl);
    // One saved string: "1" per shown box.
    void SetProgress(const std::string& progress);
    void ShowAnswer();
    void ShowHint();
    void ShowHint(Cell* cell);
    bool IsShown();
    // "1"/"0" per box, as saved.
    std::string ProgressString() const;
    void SelectWord();
    void UnselectWord(bool bypassShownCheck);
    // The shown letters of the line swell and settle one after another: "you found this one already".
    void Flash();
    static constexpr float kFlashSeconds = 0.3f;  // one letter's swell and settle
    static constexpr float kFlashStagger = 0.04f;

    // The TTS board's side of selection, set by the TTS screen: clear every line, report the selected
    // line, move to the next unanswered question.
    static inline std::function<void()> clearAllSelection;
    static inline std::function<void(LineWord*)> selectWordAndUpdateClue;
    static inline std::function<void(bool)> selectNextWord;
};
