#pragma once
// A piece of state or behaviour attached to a node. Plain components (Image, Text, Button...) only
// hold data; Behaviour adds the lifecycle the engine calls.
#include "platform/scene/Object.h"

namespace engine {

class Node;

class Component : public Object {
  public:
    Node* GetNode() const { return _node; }

    bool IsEnabled() const { return _enabled; }
    virtual void SetEnabled(bool enabled) { _enabled = enabled; }

    // Shorthands for the node's own lookups.
    template <class T>
    T* GetComponent() const;

  protected:
    bool _enabled = true;

  private:
    friend class Node;
    friend class Engine;
    friend class Behaviour;
    friend class SceneRenderer;
    Node* _node = nullptr;
    bool _isBehaviour = false;
};

}  // namespace engine
