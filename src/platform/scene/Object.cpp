#include "platform/scene/Object.h"

namespace engine {
namespace {
std::uint64_t gNextId = 1;
}

Object::Object() : _id(gNextId++), _life(std::make_shared<Object*>(this)) {}

Object::~Object() {
    *_life = nullptr;
}

}  // namespace engine
