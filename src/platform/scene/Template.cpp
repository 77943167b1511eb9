/*
 * Runs a template under a parent on the current engine, turning away an empty one before the
 * engine is needed.
 */
#include "platform/scene/Template.h"

#include "platform/scene/Engine.h"

namespace engine {

Node* Instantiate(const Template& prefab, Node* parent) {
    if (!prefab)
        return nullptr;
    Engine& engine = Engine::Current();
    if (!parent)
        parent = engine.GetSceneRoot();
    Engine::BuildScope scope(engine);
    return prefab(parent);
}

}  // namespace engine
