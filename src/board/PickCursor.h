#pragma once
// The box pick by keys: while a bought pick is armed, the arrow keys move a cursor over the hidden
// boxes and Enter opens the one under it, by the same rule as a tap on it.
#include "platform/scene/Behaviour.h"

namespace engine {
class Node;
}
class Cell;

class PickCursor : public engine::Behaviour {
  public:
    void Update() override;
    // The box under the cursor, nullptr while no pick is armed.
    const Cell* Current() const { return _at; }

  private:
    void MoveTo(Cell* cell);
    Cell* _at = nullptr;
    engine::Node* _mark = nullptr;
};
