#pragma once
// A piece of state or behaviour attached to a node. Plain components (Image, Text, Button...) only
// hold data; Behaviour adds the lifecycle the engine calls.
#include <cstdint>
#include <type_traits>

#include "platform/scene/Object.h"

namespace engine {

class Node;

// The engine's own component classes carry a tag, so that the frame's walks (drawing, hit testing,
// triggers) and GetComponent of those classes never need a dynamic_cast.
enum class ComponentKind : std::uint8_t {
    Other,
    Image,
    Text,
    Button,
    CanvasGroup,
    RectMask,
    Particles,
    LineRenderer,
    Trigger2D,
};

// The tag of exactly class T (a class derived from a tagged one is Other and found by dynamic_cast).
template <class T>
inline constexpr ComponentKind kKindOf = ComponentKind::Other;

class Component : public Object {
  public:
    Node* GetNode() const { return _node; }
    ComponentKind GetKind() const { return _kind; }

    bool IsEnabled() const { return _enabled; }
    virtual void SetEnabled(bool enabled) { _enabled = enabled; }

    // Shorthands for the node's own lookups.
    template <class T>
    T* GetComponent() const;

  protected:
    explicit Component(ComponentKind kind = ComponentKind::Other) : _kind(kind) {}
    bool _enabled = true;

  private:
    friend class Node;
    friend class Engine;
    friend class Behaviour;
    friend class SceneRenderer;
    Node* _node = nullptr;
    ComponentKind _kind;
    bool _isBehaviour = false;
};

// `component` as a T, or nullptr when it is not one.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else if constexpr (kKindOf<std::remove_cv_t<T>> != ComponentKind::Other) {
        return component && component->GetKind() == kKindOf<std::remove_cv_t<T>> ? static_cast<T*>(component)
                                                                                 : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine
