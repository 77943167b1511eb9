#pragma once
// One answer line of the grid: a row or column of boxes built from the cell template.
#include <string>
#include <vector>

#include "board/CrossedWord.h"
#include "platform/scene/Behaviour.h"

class BoardOwner;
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
    BoardOwner* board = nullptr;  // the grid it is on; its boxes get it too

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
};
