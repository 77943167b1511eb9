#pragma once
// The clue list as a newspaper prints it: "Mendatar" then "Menurun", each clue with its number and
// its letter count. The selected question's row is highlighted, an answered one dimmed; a click on
// an open one selects its question on the board. Beside the board on a wide screen, in a dialog on a
// narrow one.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class ClassicWordRegion;

class ClueList : public engine::Behaviour {
  public:
    static constexpr float kTextSize = 40;
    static constexpr float kHeadingSize = 42;
    static constexpr float kRowGap = 10;

    float width = 900;  // the rows' width in canvas units
    // The rows are laid out at the player's text size (in the dialog, which fits itself to the
    // screen); beside the board, where the room is fixed, they keep their size and a text grows only
    // as far as its row lets it.
    bool rowsGrow = true;
    // Called after a click selected a question (the dialog closes itself).
    std::function<void()> onPicked;

    // "3. Olahan susu yang padat dan asin (4)".
    static std::string RowText(int number, const std::string& clue, int letters);

    // Rows for the region's questions under this node, top first; returns the list's height.
    float Fill(ClassicWordRegion& region);
    // The row of question `index` (for tests and the keyboard); nullptr for none.
    engine::Node* RowOf(int index) const;
    void Update() override;

  private:
    void Refresh();
    struct Row {
        int question = 0;
        engine::Node* node = nullptr;
    };
    std::vector<Row> _rows;
    ClassicWordRegion* _region = nullptr;
    int _shownSelected = -2;
    std::vector<bool> _shownAnswered;
    const engine::Node* _shownFocus = nullptr;
};

namespace ClueListDialog {

// The narrow screen's clue list: a dialog over the board, closed by the back key or a pick.
engine::Node* Build(engine::Node* parent);

}  // namespace ClueListDialog
