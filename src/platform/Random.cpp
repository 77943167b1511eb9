/*
 * Produces repeatable random numbers: every draw goes through Next(), which moves the state on by
 * one step. The number and order of draws are therefore part of a seeded sequence, and an added or
 * dropped draw shifts all that follow.
 */
#include "platform/Random.h"

#include <chrono>

namespace engine {

Random Random::FromClock() {
    // SplitMix64 spreads the clock's few changing bits over the whole seed.
    std::uint64_t z =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return Random(z ^ (z >> 31));
}

Random& Random::Shared() {
    static Random shared = FromClock();
    return shared;
}

Random Random::Fork() {
    // Drawn in its own statement because the operands of | have no fixed order of evaluation.
    std::uint64_t high = Shared().Next();
    return Random(high << 32 | Shared().Next());
}

void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
    _state = 0;
    _inc = (stream << 1u) | 1u;
    Next();
    _state += seed;
    Next();
}

std::uint32_t Random::Next() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ull + _inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined when rot is 0, into a shift of 0.
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

std::uint32_t Random::NextBelow(std::uint32_t bound) {
    if (bound == 0)
        return 0;
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    // The threshold is always below bound, so the division is skipped for most draws. With bound 6
    // it is 4, and low parts 0 to 3 are drawn again.
    if (low < bound) {
        std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Subtracted in 64 bits, as INT_MIN to INT_MAX would overflow an int.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + NextBelow(span));
}

float Random::NextFloat() {
    // A float holds 24 bits exactly, so the result cannot round up to 1.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
