#pragma once
// One letter box of the grid. A box shared by two lines exists once: the canonical cell of its
// position (GameState::mainCells) holds whether it is shown and its parent lines.
#include <functional>
#include <string>

#include "board/Position.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"

class BoardOwner;
class LineWord;

class Cell : public engine::Behaviour {
  public:
    // What an armed box pick asks of the player, on either board.
    static constexpr const char* kPickToast = "Ketuk kotak yang hurufnya ingin dibuka";
    // Hidden until shown; its first child carries the text. Built on the first show from the
    // screen's cellLetter template when the cell template did not make it.
    engine::Node* letterText = nullptr;
    float letterScale = 1;  // scale of letterText's first child, to fit the box
    std::string letter;
    Position position;
    bool isClassic = false;
    bool isSelected = false;
    bool isHorizontalSelected = false;
    engine::Image* cellUi = nullptr;
    LineWord* parentHorizontal = nullptr;
    LineWord* parentVertical = nullptr;
    BoardOwner* board = nullptr;  // the grid it is on (from its line)

    // Shown state of the canonical cell of `position` (this cell when none is registered).
    bool IsShown() const;
    void SetIsShown(bool shown);
    Cell* Canonical() const;

    void ShowText();
    void Animate();
    void ShowAnswer();
    void OnCellClick();
    void OnCellClickClassic();
    void SelectWithClick();
    void SelectCell();
    void UnselectCell();
    void UpdateCellSelectedColor();

    void OnDisable() override;

    // Arms the box pick, saying `toast`, when the coins would cover it (else offers coins); nothing is
    // paid until the picked box opens.
    static void ArmPick(const char* toast);
    // The visible box nearest to the finger: where enlarged tap areas of small boxes overlap, the tap
    // belongs to the box it is closest to. `tapped` when no box is visible.
    static Cell* NearestToFinger(Cell* tapped);
    // Grows the tap area of every box drawn smaller than `minSide` canvas units to that side; the
    // drawing (the box's "Box" child) keeps `cellSize`.
    static void FitTapAreas(float cellSize, float minSide);

  private:
    // letterText, built from the screen's template when it is not there yet; nullptr when none.
    engine::Node* LetterText();
    // Uses the armed pick on this hidden box: paid now, then opened. False (the short balance told)
    // when the coins are no longer there.
    bool OpenPicked();
    bool _isShown = false;
};
