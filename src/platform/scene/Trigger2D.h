#pragma once
// A 2-D trigger area (circle or box, in the node's local canvas units, turning and scaling with it).
// The engine checks overlaps after every fixed step and raises enter / exit on both triggers.
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace engine {

class Trigger2D : public Component {
  public:
    Trigger2D() : Component(ComponentKind::Trigger2D) { ++_existing; }
    ~Trigger2D() override { --_existing; }
    enum class Shape { Circle, Box };
    Shape shape = Shape::Circle;
    float radius = 50;
    Vec2 boxSize{100, 100};
    Vec2 offset;

    Event<Trigger2D*> onTriggerEnter;
    Event<Trigger2D*> onTriggerExit;

    // Whether the two areas overlap now (touching counts).
    static bool Overlaps(const Trigger2D& a, const Trigger2D& b);
    // How many triggers exist, in any engine: with none, the fixed step needs no search for them.
    static int Existing() { return _existing; }

  private:
    static inline int _existing = 0;
};

template <>
inline constexpr ComponentKind kKindOf<Trigger2D> = ComponentKind::Trigger2D;

}  // namespace engine
