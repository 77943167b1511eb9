#pragma once
// Small blocks for the scene's own short-lived storage (nodes, components, their child and
// component lists, weak-reference blocks): hundreds are made and freed on every screen switch, and
// size classes that are reused cost far less than the general heap. Blocks over kPoolLargest bytes
// go to the general heap. Under AddressSanitizer everything goes to the general heap, so that its
// use-after-free checks keep seeing scene objects.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define SARUMPA_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SARUMPA_POOL 0
#endif
#endif
#ifndef SARUMPA_POOL
#define SARUMPA_POOL 1
#endif

namespace engine {

inline constexpr std::size_t kPoolLargest = 1024;
// False under AddressSanitizer.
inline constexpr bool kPoolReuses = SARUMPA_POOL != 0;

void* PoolAllocate(std::size_t bytes);
// `bytes` must be the size given to PoolAllocate.
void PoolFree(void* memory, std::size_t bytes) noexcept;

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT implicit, as allocators rebind
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
