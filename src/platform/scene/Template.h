#pragma once
// A template is a builder function that creates a node subtree under a parent and returns its top
// node; Instantiate runs it inside a build scope, so the new components wake (Awake, OnEnable)
// after the builder has set them up.
#include <functional>

#include "platform/scene/Node.h"

namespace engine {

using Template = std::function<Node*(Node* parent)>;

// nullptr when the template is empty or builds nothing. A null parent means the scene's top.
Node* Instantiate(const Template& prefab, Node* parent = nullptr);

}  // namespace engine
