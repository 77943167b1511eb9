#pragma once
// Clips drawing and taps of the node's descendants to the node's rect (its axis-aligned bounds on
// the canvas), e.g. for a scroll view.
#include "platform/scene/Component.h"

namespace engine {

class RectMask : public Component {
  public:
    RectMask() : Component(ComponentKind::RectMask) {}
};

template <>
inline constexpr ComponentKind kKindOf<RectMask> = ComponentKind::RectMask;

}  // namespace engine
