#include "board/PickCursor.h"

#include <algorithm>
#include <vector>

#include "board/Cell.h"
#include "board/GameState.h"
#include "board/LineDrawer.h"
#include "platform/input/Input.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "shell/DialogController.h"
#include "shell/KeyFocus.h"
#include "shell/UiKit.h"

namespace {

// The hidden boxes, in reading order (top row first, left to right).
std::vector<Cell*> HiddenBoxes() {
    std::vector<Cell*> hidden;
    for (const auto& [position, cell] : GameState::mainCells) {
        if (cell && !cell->IsShown() && cell->GetNode()->IsActiveInHierarchy())
            hidden.push_back(cell);
    }
    std::sort(hidden.begin(), hidden.end(), [](const Cell* a, const Cell* b) {
        const engine::Vec3 pa = a->GetNode()->GetWorldPosition(), pb = b->GetNode()->GetWorldPosition();
        return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
    });
    return hidden;
}

// The hidden box nearest to `from` the way of the arrow `key`, straight on first.
Cell* Toward(const std::vector<Cell*>& hidden, const Cell* from, int key) {
    std::vector<const engine::Node*> nodes;
    for (const Cell* cell : hidden)
        nodes.push_back(cell->GetNode());
    const int next = KeyFocus::NearestAhead(nodes, from->GetNode(), key);
    return next >= 0 ? hidden[next] : nullptr;
}

}  // namespace

void PickCursor::MoveTo(Cell* cell) {
    _at = cell;
    if (!cell) {
        if (_mark)
            _mark->SetActive(false);
        return;
    }
    const engine::Vec2 box = cell->cellUi ? cell->cellUi->GetNode()->size : cell->GetNode()->size;
    if (!_mark) {
        engine::Image* ring = UiKit::MakeShape(cell->GetNode(), "PickCursor", engine::ImageShape::RoundedRect,
                                               {}, box, UiKit::Palette::Focus, 16);
        ring->raycastTarget = false;
        _mark = ring->GetNode();
    }
    // A halo round the box, under it.
    _mark->SetParent(cell->GetNode());
    _mark->size = {box.x + 24, box.y + 24};
    _mark->localPosition = {};
    _mark->SetSiblingIndex(0);
    _mark->SetActive(true);
}

void PickCursor::Update() {
    if (!GameState::enablePickBox || DialogController::IsDialogOnScreen()) {
        if (_at)
            MoveTo(nullptr);
        return;
    }
    const std::vector<Cell*> hidden = HiddenBoxes();
    if (hidden.empty())
        return;
    if (std::find(hidden.begin(), hidden.end(), _at) == hidden.end())
        MoveTo(hidden.front());
    engine::Input& input = engine::Input::Get();
    for (int key : {engine::kKeyLeft, engine::kKeyRight, engine::kKeyUp, engine::kKeyDown}) {
        if (!input.GetKeyDown(key))
            continue;
        input.UseKey(key);
        if (Cell* next = Toward(hidden, _at, key))
            MoveTo(next);
    }
    // Enter over a typed word judges the word.
    if (input.GetKeyDown(engine::kKeyEnter) && !(LineDrawer::instance && LineDrawer::instance->IsTyping())) {
        input.UseKey(engine::kKeyEnter);
        Cell* picked = _at;
        MoveTo(nullptr);
        // A tap's rule, without the finger: the box is the one under the cursor.
        picked->OnCellClick();
    }
}
