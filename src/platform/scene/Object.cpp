#include "platform/scene/Object.h"

namespace engine {
namespace {
std::uint64_t gNextId = 1;
}

Object::Object() : _id(gNextId++) {}

Object::~Object() {
    if (_life)
        *_life = nullptr;
}

}  // namespace engine
