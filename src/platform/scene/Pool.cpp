#include "platform/scene/Pool.h"

#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

#if SARUMPA_POOL
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kPoolLargest / kGrain;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

// Per thread, so no lock on the way; a slot freed on another thread simply joins that thread's
// lists. Blocks are never given back: the pool grows to what the busiest screen needed.
struct Pool {
    FreeSlot* free[kClasses];
    char* cursor;
    char* end;
};
thread_local Pool tPool;

// Keeps every block reachable (for leak checkers); only touched when a block is added.
std::mutex gBlocksMutex;
std::vector<void*>& Blocks() {
    static auto* blocks = new std::vector<void*>();
    return *blocks;
}

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain - 1;
}

// Off the fast path, so that taking a free slot stays a few instructions.
[[gnu::noinline]] void* Carve(Pool& pool, std::size_t bytes) {
    if (static_cast<std::size_t>(pool.end - pool.cursor) < bytes) {
        // What is left of the old block is too small for this class and stays unused.
        char* block = static_cast<char*>(::operator new(kBlockBytes));
        {
            std::lock_guard<std::mutex> lock(gBlocksMutex);
            Blocks().push_back(block);
        }
        pool.cursor = block;
        pool.end = block + kBlockBytes;
    }
    void* slot = pool.cursor;
    pool.cursor += bytes;
    return slot;
}
#endif

}  // namespace

void* PoolAllocate(std::size_t bytes) {
#if SARUMPA_POOL
    if (bytes != 0 && bytes <= kPoolLargest) {
        Pool& pool = tPool;
        const std::size_t index = ClassOf(bytes);
        if (FreeSlot* slot = pool.free[index]) {
            pool.free[index] = slot->next;
            return slot;
        }
        return Carve(pool, (index + 1) * kGrain);
    }
#endif
    return ::operator new(bytes);
}

void PoolFree(void* memory, std::size_t bytes) noexcept {
    if (!memory)
        return;
#if SARUMPA_POOL
    if (bytes != 0 && bytes <= kPoolLargest) {
        Pool& pool = tPool;
        const std::size_t index = ClassOf(bytes);
        auto* slot = static_cast<FreeSlot*>(memory);
        slot->next = pool.free[index];
        pool.free[index] = slot;
        return;
    }
#endif
    ::operator delete(memory);  // unsized: clang leaves sized deallocation off by default
}

}  // namespace engine
