/*
 * Gives scene objects their ids and pooled storage, plus a lazily made shared cell through which
 * Weak references learn of deletion.
 */
#include "platform/scene/Object.h"

#include "platform/scene/Pool.h"

namespace engine {
namespace {
std::uint64_t gNextId = 1;
}

Object::Object() : _id(gNextId++) {}

Object::~Object() {
    // Weak copies share this cell and may outlive the object, so nulling it here reaches them all.
    if (_life)
        *_life = nullptr;
}

void* Object::operator new(std::size_t size) {
    return PoolAllocate(size);
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
    PoolFree(memory, size);
}

const std::shared_ptr<Object*>& Object::Life() const {
    if (!_life)
        _life = std::allocate_shared<Object*>(PoolAllocator<Object*>(), const_cast<Object*>(this));
    return _life;
}

}  // namespace engine
