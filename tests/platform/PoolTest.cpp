/*
 * Checks the block pool by filling blocks with known bytes and looking for damage after others
 * were freed and handed out anew. PoolAllocate gives memory of a requested size, and PoolFree
 * wants that same size back with the pointer, so whoever holds a block must remember its size. A
 * second test compares addresses to see that freed blocks are used again.
 */
#include "platform/scene/Pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Random.h"

namespace {

// Keeps the size next to the pointer, as it is needed both to check the block and to free it.
struct Block {
    unsigned char* memory;
    std::size_t bytes;
    unsigned char mark;
};

void Fill(const Block& b) {
    std::memset(b.memory, b.mark, b.bytes);
}

// A neighbour that wrote into this block leaves a byte other than the mark.
bool Intact(const Block& b) {
    return std::all_of(b.memory, b.memory + b.bytes, [&](unsigned char c) { return c == b.mark; });
}

// Sizes across every class, the edges of classes and past the largest pooled size.
std::vector<std::size_t> Sizes() {
    std::vector<std::size_t> sizes;
    for (std::size_t s = 1; s <= engine::kPoolLargest + 64; s += 7)
        sizes.push_back(s);
    for (std::size_t s : {15, 16, 17, 31, 32, 33, 1023, 1024, 1025, 4096})
        sizes.push_back(s);
    return sizes;
}

TEST(Pool, BlocksOfEverySizeAreAlignedNeverOverlapAndKeepWhatWasWritten) {
    engine::Random random(11);
    std::vector<Block> live;
    unsigned char mark = 1;
    auto take = [&](std::size_t bytes) {
        Block b{static_cast<unsigned char*>(engine::PoolAllocate(bytes)), bytes, mark++};
        // The mark is one byte and wraps after 255; it restarts at 1 so that no block is filled
        // with zeros, which fresh memory may hold anyway.
        if (mark == 0)
            mark = 1;
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b.memory) % alignof(std::max_align_t), 0u) << bytes;
        Fill(b);
        live.push_back(b);
    };
    // Three rounds of a screen switch: everything made, half given back in a scrambled order, made
    // again; the survivors must still read what was written into them.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t s : Sizes())
            take(s);
        // Scrambled with a fixed seed, so a failure happens again in the next run.
        random.Shuffle(live);
        for (std::size_t i = 0; i < live.size() / 2; ++i)
            engine::PoolFree(live[i].memory, live[i].bytes);
        live.erase(live.begin(), live.begin() + static_cast<long>(live.size() / 2));
        for (const Block& b : live)
            ASSERT_TRUE(Intact(b)) << "a block of " << b.bytes << " bytes was overwritten";
    }
    for (const Block& b : live)
        engine::PoolFree(b.memory, b.bytes);
}

TEST(Pool, AScreenBuiltAgainReusesTheBlocksTheLastOneGaveBack) {
    if (!engine::kPoolReuses)
        GTEST_SKIP() << "the sanitizer's own heap is used";
    const std::vector<std::size_t> sizes{24, 200, 200, 512, 1000};
    auto build = [&] {
        std::vector<void*> blocks;
        for (std::size_t s : sizes)
            blocks.push_back(engine::PoolAllocate(s));
        return blocks;
    };
    auto tearDown = [&](const std::vector<void*>& blocks) {
        for (std::size_t i = 0; i < sizes.size(); ++i)
            engine::PoolFree(blocks[i], sizes[i]);
    };
    std::vector<void*> first = build();
    tearDown(first);
    std::vector<void*> second = build();
    tearDown(second);
    // Sorted because the pool may hand the same blocks out in another order; what counts is that
    // the set of addresses is the same.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second);
}

}  // namespace
