/*
 * Lays out the questions as rows of clues, across first, and keeps the rows' look in step with the
 * board. Fill builds the headings and rows from the region's questions and keeps a pointer to that
 * region, so the region must outlive the list's updates. From then on Refresh runs on each Update,
 * reads the selection, the answered lines and the key focus, and repaints only when one of them
 * differs from what was last shown. A click goes back through the region's SelectQuestion, and the
 * dialog closes when that succeeds.
 */
#include "crossword/ClueList.h"

#include <algorithm>

#include "board/Letters.h"
#include "board/LineWord.h"
#include "crossword/ClassicMainController.h"
#include "crossword/ClassicWordRegion.h"
#include "platform/scene/Button.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "shell/DialogController.h"
#include "shell/DialogTemplates.h"
#include "shell/PelkDialog.h"
#include "shell/UiKit.h"

using engine::Color;
using engine::Node;
namespace Palette = UiKit::Palette;

namespace {

constexpr float kLineHeight = 1.3f;  // of the type size
constexpr float kRowPadding = 14;
const Color kSelectedPlate = Palette::Secondary.WithAlpha(0.28f);
const Color kAnsweredInk = Palette::InkSoft.WithAlpha(0.6f);

// The lines a text of `size` takes in `box` units, broken as the renderer breaks it: a guess from
// its width alone gave a row that fits one line the height of two.
int LinesFor(const std::string& text, float size, float box) {
    engine::TextStyle style;
    style.size = size;
    // The box is held at 1 or more because Fill passes the list's width less 40, which a very
    // narrow list would turn negative.
    const auto lines = engine::TextMetrics::Current().WrapLines(text, style, std::max(box, 1.f));
    // An empty text still takes one line, and a text of more than three lines gets the height of
    // three.
    return std::clamp(static_cast<int>(lines.size()), 1, 3);
}

Node* Heading(Node* parent, const char* text, float width, float y) {
    engine::Text* label = UiKit::MakeText(parent, text, ClueList::kHeadingSize, Palette::PrimaryDark, true,
                                          {0, y}, width - 40, engine::TextAlign::Left);
    label->GetNode()->name = "Heading";
    return label->GetNode();
}

}  // namespace

std::string ClueList::RowText(int number, const std::string& clue, int letters) {
    return std::to_string(number) + ". " + clue + " (" + std::to_string(letters) + ")";
}

// Works downwards from y = 0 at this node, so the height is -y at the end. At a scale of 1 a
// heading takes 42 * 1.3 = 54.6 and a gap of 10, so the first row starts at -64.6; with one line
// it is 40 * 1.3 + 14 = 66 high and centred at -97.6.
float ClueList::Fill(ClassicWordRegion& region) {
    _region = &region;
    _rows.clear();
    const float textBox = width - 40;
    // Only the measurements grow here: the texts below are still created at the base sizes.
    const float grown = rowsGrow ? engine::Text::sizeScale : 1;
    const float textSize = kTextSize * grown, headingSize = kHeadingSize * grown;
    float y = 0;
    for (bool across : {true, false}) {
        // Questions of this direction in their printed order.
        std::vector<int> order;
        for (int q = 0; q < static_cast<int>(region.CrossedWords.size()); ++q) {
            if (region.CrossedWords[static_cast<std::size_t>(q)].horizontal == across)
                order.push_back(q);
        }
        // A direction without questions gets no heading and takes no height.
        if (order.empty())
            continue;
        std::stable_sort(order.begin(), order.end(),
                         [&region](int a, int b) { return region.NumberOf(a) < region.NumberOf(b); });
        y -= headingSize * kLineHeight / 2;
        Heading(GetNode(), ClassicMainController::DirectionOf(across), width, y);
        y -= headingSize * kLineHeight / 2 + kRowGap;
        for (int q : order) {
            const CrossedWord& word = region.GetCrossedWord(q);
            const std::string text = RowText(region.NumberOf(q), word.clue, Letters::Count(word.word));
            const float height = LinesFor(text, textSize, textBox) * textSize * kLineHeight + kRowPadding;
            Node* row =
                Node::Create("Clue " + std::to_string(region.NumberOf(q)) + (across ? "A" : "D"), GetNode());
            row->localPosition = {0, y - height / 2, 0};
            row->size = {width, height};
            // Refresh finds the row's children by the names "Plate" and "Text" and uses the result
            // unchecked, so both must exist under these names. The plate starts transparent and
            // gets its colour there.
            UiKit::MakeShape(row, "Plate", engine::ImageShape::RoundedRect, {}, {width, height},
                             Color::White().WithAlpha(0), 18);
            Node* label = UiKit::MakeText(row, text, kTextSize, Palette::Ink, false, {}, textBox,
                                          engine::TextAlign::Left)
                              ->GetNode();
            label->name = "Text";
            label->size.y = height - kRowPadding;
            auto* button = row->AddComponent<engine::Button>();
            // q is the question's index, not the row's place, so the sorting above does not matter
            // to the click. onPicked is read at click time and may be set after Fill, as the
            // dialog does.
            button->onClick.Add([this, q] {
                if (_region && _region->SelectQuestion(q) && onPicked)
                    onPicked();
            });
            row->AddComponent<UiKit::PressScale>()->pressedScale = 1;  // Tab and Enter pick a clue too
            _rows.push_back({q, row});
            y -= height + kRowGap / 2;
        }
        y -= kRowGap * 2;
    }
    // -2 is a value Refresh never computes (-1 means no selection), so the call below is sure to
    // paint the new rows.
    _shownSelected = -2;
    _shownAnswered.clear();
    Refresh();
    return -y;
}

// Searches by question because the rows stand in printed order, which need not be question order.
Node* ClueList::RowOf(int index) const {
    for (const Row& row : _rows) {
        if (row.question == index)
            return row.node;
    }
    return nullptr;
}

void ClueList::Update() {
    Refresh();
}

void ClueList::Refresh() {
    if (!_region)
        return;
    const LineWord* selected = _region->SelectedLine();
    // The region's index starts at 0 even when no line is selected, so it counts only together
    // with a selected line; otherwise the first question would light up.
    const int selectedIndex = selected ? _region->SelectedIndex() : -1;
    std::vector<bool> answered;
    answered.reserve(_region->lines.size());
    for (LineWord* line : _region->lines)
        answered.push_back(line->IsShown());
    const Node* focused = nullptr;
    for (const Row& row : _rows) {
        if (auto* press = row.node->GetComponent<UiKit::PressScale>(); press && press->focused)
            focused = row.node;
    }
    if (selectedIndex == _shownSelected && answered == _shownAnswered && focused == _shownFocus)
        return;
    _shownSelected = selectedIndex;
    _shownAnswered = answered;
    _shownFocus = focused;
    // An answered row never shows the selection. For the selected row with focus, mixing 0.28 of
    // the opaque tint into the panel colour gives what kSelectedPlate's alpha of 0.28 gives over
    // the panel, so the two numbers belong together.
    for (const Row& row : _rows) {
        const bool done = row.question < static_cast<int>(answered.size()) &&
                          answered[static_cast<std::size_t>(row.question)];
        // The focused row's plate is opaque, so that the focus ring under it shows as a ring.
        if (auto* plate = row.node->Find("Plate")->GetComponent<engine::Image>())
            plate->color =
                row.question == selectedIndex && !done
                    ? (row.node == focused ? Lerp(Palette::Panel, kSelectedPlate.WithAlpha(1), 0.28f)
                                           : kSelectedPlate)
                : row.node == focused ? Palette::Panel
                                      : Color::White().WithAlpha(0);
        if (auto* text = row.node->Find("Text")->GetComponent<engine::Text>())
            text->color = done ? kAnsweredInk : Palette::Ink;
        if (auto* button = row.node->GetComponent<engine::Button>())
            button->interactable = !done;
    }
}

namespace ClueListDialog {

Node* Build(Node* parent) {
    Node* root = DialogTemplates::Root(parent, "ClueListDialog");
    auto* dialog = root->AddComponent<PelkDialog>();
    dialog->dialogType = DialogType::ClassicClues;
    dialog->enableAd = false;  // a look at the questions is part of play
    ClassicWordRegion* region = ClassicWordRegion::instance;
    Node* holder = Node::Create("Clues", root);
    auto* list = holder->AddComponent<ClueList>();
    list->width = 860;
    // The rows are built before the panel because the panel's height depends on theirs, and the
    // width must be set before Fill reads it. Without a region the list stays empty.
    const float height = region ? list->Fill(*region) : 0;
    const float panelHeight = height + 210;
    Node* panel = DialogTemplates::Frame(root, dialog, "Daftar Pertanyaan", {960, panelHeight});
    Node* close = DialogTemplates::CloseButton(panel, dialog);
    holder->SetParent(panel);
    // The clues come before the close button: Tab goes to them first, and the button is drawn over.
    holder->SetSiblingIndex(close->GetSiblingIndex());
    // The 210 extra units split into 150 above the list and 60 below. A list of 600 gives a panel
    // of 810: the list runs from 255 down to -345, and the panel ends at -405.
    holder->localPosition = {0, panelHeight / 2 - 150, 0};
    list->onPicked = [dialog] { dialog->Close(); };
    return root;
}

}  // namespace ClueListDialog
