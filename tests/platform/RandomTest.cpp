/*
 * Pins down the random generator: its exact output for given seeds, the bounds of its ranges, its
 * shuffle, and the forks drawn from the shared generator. Exact numbers are compared because the
 * same seed must lead to the same game everywhere. A change to how many values a range or a
 * shuffle draws would therefore fail here even if the results were just as random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>

#include "platform/Random.h"

using engine::Random;

TEST(RandomGenerator, MatchesThePublishedPcg32Sequence) {
    // The reference sequence of PCG32 for seed 42 on stream 54.
    Random random(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected)
        EXPECT_EQ(random.Next(), value);
}

TEST(RandomGenerator, RangesAreInBoundsAndCoverThem) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        // The upper bound is left out, so the values run from -7 to 6, which are the 14 counted
        // after the loop.
        int r = random.Range(-7, 7);
        ASSERT_GE(r, -7);
        ASSERT_LE(r, 6);
        seen.insert(r);
        float f = random.NextFloat();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
    }
    EXPECT_EQ(seen.size(), 14u);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.NextBelow(0), 0u);
    // The width of this range, 2^32 - 1, does not fit in a signed int, so it must be worked out
    // unsigned.
    int extreme = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(extreme, INT32_MAX);
}

TEST(RandomGenerator, SeededShuffleIsPinned) {
    // A level's first wheel order: the same on every build and platform.
    struct Case {
        std::uint64_t seed;
        std::vector<int> order;
    };
    for (const Case& c :
         {Case{0, {0, 5, 6, 3, 2, 4, 1}}, Case{5, {5, 0, 2, 1, 3, 6, 4}}, Case{899, {6, 0, 4, 2, 5, 3, 1}}}) {
        std::vector<int> order(7);
        std::iota(order.begin(), order.end(), 0);
        Random(c.seed).Shuffle(order);
        EXPECT_EQ(order, c.order) << c.seed;
    }
    Random random(2024);
    EXPECT_EQ(random.Range(0, 100), 68);
    EXPECT_EQ(random.Range(0, 100), 36);
}

TEST(RandomGenerator, ShuffleIsAPermutationAndSeedsDiffer) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    Random(1).Shuffle(a);
    Random(2).Shuffle(b);
    EXPECT_NE(a, b);
    std::sort(a.begin(), a.end());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a[i], i);
    std::vector<int> one{4};
    Random(3).Shuffle(one);
    EXPECT_EQ(one, (std::vector<int>{4}));
}

namespace engine {
namespace {

TEST(RandomFork, ForksFollowTheSharedSeedSoThatAReplayDrawsTheSame) {
    // Reseeds before forking, and forks in a fixed order: which fork gets which sequence depends
    // on that order.
    auto draws = [] {
        Random::Shared().Seed(7);
        Random wheel = Random::Fork(), shuffle = Random::Fork();
        return std::vector<std::uint32_t>{wheel.Next(), wheel.Next(), shuffle.Next()};
    };
    const std::vector<std::uint32_t> first = draws();
    EXPECT_EQ(draws(), first);
    EXPECT_NE(first[0], first[2]) << "two forks are two generators";
    Random::Shared().Seed(8);
    EXPECT_NE(Random::Fork().Next(), first[0]);
}

}  // namespace
}  // namespace engine
