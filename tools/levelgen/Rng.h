#pragma once
// A small fixed-seed generator (splitmix64) with its own range mapping, so that the levels come out
// the same with every compiler and standard library.
#include <cstdint>

class Rng {
  public:
    explicit Rng(uint64_t seed) : _state(seed) {}

    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. bound-1; bound must be positive. The bias of the remainder is far below anything visible.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<uint64_t>(bound)); }

  private:
    uint64_t _state;
};
