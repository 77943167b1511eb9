#include "wordwheel/BoardLetters.h"

namespace {
// A level's board holds a few dozen cells; this fits them without growing.
constexpr size_t kInitialSlots = 128;
}  // namespace

BoardLetters::BoardLetters() : _slots(kInitialSlots) {}

size_t BoardLetters::SlotIndex(Position position) const {
    const size_t mask = _slots.size() - 1;
    size_t i = position.Hash() & mask;
    while (_slots[i].used && !(_slots[i].position == position))
        i = (i + 1) & mask;
    return i;
}

const char16_t* BoardLetters::Find(Position position) const {
    const Slot& slot = _slots[SlotIndex(position)];
    return slot.used ? &slot.letter : nullptr;
}

bool BoardLetters::Add(Position position, char16_t letter) {
    // Keep the table at most half full so probes stay short.
    if ((_count + 1) * 2 > _slots.size())
        Grow();
    Slot& slot = _slots[SlotIndex(position)];
    if (slot.used)
        return false;
    slot = {position, letter, true};
    ++_count;
    return true;
}

void BoardLetters::clear() {
    for (Slot& slot : _slots)
        slot.used = false;
    _count = 0;
}

void BoardLetters::Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    for (const Slot& slot : old)
        if (slot.used)
            _slots[SlotIndex(slot.position)] = slot;
}
