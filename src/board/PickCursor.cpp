#include "board/PickCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "board/Cell.h"
#include "board/GameState.h"
#include "board/LineDrawer.h"
#include "platform/input/Input.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "shell/DialogController.h"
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
    const engine::Vec3 origin = from->GetNode()->GetWorldPosition();
    const float wx = key == engine::kKeyLeft ? -1.f : key == engine::kKeyRight ? 1.f : 0.f;
    const float wy = key == engine::kKeyUp ? 1.f : key == engine::kKeyDown ? -1.f : 0.f;
    Cell* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Cell* cell : hidden) {
        const engine::Vec3 p = cell->GetNode()->GetWorldPosition();
        const float dx = p.x - origin.x, dy = p.y - origin.y;
        const float along = dx * wx + dy * wy, across = std::fabs(dx * wy - dy * wx);
        if (cell == from || along <= 1e-4f)
            continue;
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = cell;
        }
    }
    return best;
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
