#pragma once
// Occupied cells of a board and their letters (UTF-16 units): a small open-addressing hash table, so that the
// layout generator's many lookups neither allocate nor chase pointers.
#include <cstddef>
#include <vector>

#include "board/Position.h"

class BoardLetters {
  public:
    BoardLetters();

    // The letter at `position`, or nullptr when the cell is empty.
    const char16_t* Find(Position position) const;
    bool Contains(Position position) const { return Find(position) != nullptr; }
    // Adds the cell unless it is already occupied (a crossing keeps its letter). Returns whether added.
    bool Add(Position position, char16_t letter);
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    void clear();

    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Slot& slot : _slots)
            if (slot.used)
                visit(slot.position, slot.letter);
    }

  private:
    struct Slot {
        Position position;
        char16_t letter = 0;
        bool used = false;
    };
    size_t SlotIndex(Position position) const;
    void Grow();

    std::vector<Slot> _slots;
    size_t _count = 0;
};
