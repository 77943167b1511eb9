#pragma once
// Pseudo-random numbers with an output fixed by this code alone, so a seeded sequence (a level's
// first wheel order is seeded with its index) is the same on every build and platform.
//
// Generator: PCG32 (XSH-RR, 64-bit state, multiplier 6364136223846793005). Seed(s, stream):
// state = 0, inc = 2·stream + 1, step, state += s, step. Each Next() steps the state and outputs
// the permuted 32 bits of the old state.
// Range(min, max): Lemire's multiply-and-shift of Next() by n = max − min, rejecting the low-part
// values below 2^32 mod n so every result is equally likely.
// NextFloat(): the top 24 bits of Next() times 2^−24, in [0, 1).
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
  public:
    static constexpr std::uint64_t kDefaultStream = 54;

    explicit Random(std::uint64_t seed, std::uint64_t stream = kDefaultStream) { Seed(seed, stream); }
    // Seeded from the clock.
    static Random FromClock();
    // The process-wide generator (clock-seeded at first use; tests and replays Seed it).
    static Random& Shared();
    // A generator of its own, seeded from the shared one: a replay that seeds the shared generator
    // gets the same draws from it (the prize wheel's spin, a shuffle).
    static Random Fork();

    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);
    std::uint32_t Next();
    // Uniform in [0, bound); 0 when bound is 0.
    std::uint32_t NextBelow(std::uint32_t bound);
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max).
    float Range(float min, float max) { return min + (max - min) * NextFloat(); }
    float NextFloat();

    // For n from the count down to 2: k = Range(0, n), swap elements k and n − 1.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t n = items.size(); n >= 2; --n) {
            std::size_t k = static_cast<std::size_t>(Range(0, static_cast<int>(n)));
            std::swap(items[k], items[n - 1]);
        }
    }

  private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 1;
};

}  // namespace engine
