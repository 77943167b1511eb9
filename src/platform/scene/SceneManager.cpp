/*
 * Keeps the registered builders and the one live scene tree. LoadScene only records an index;
 * ApplyPendingLoad consumes it, either at once or when the engine gets to it, and Switch tears
 * down the old tree before building the new one.
 */
#include "platform/scene/SceneManager.h"

#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    _builders[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int buildIndex) const {
    return _builders.count(buildIndex) > 0;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    // A second request made before the switch overwrites the first, so the last one wins.
    _pendingIndex = buildIndex;
    if (!_engine.DefersSceneLoads())
        ApplyPendingLoad();
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (_pendingIndex < 0)
        return;
    int index = _pendingIndex;
    // Cleared before the switch, so that a load requested while the new scene is being built stays
    // pending instead of being wiped.
    _pendingIndex = -1;
    Switch(index);
}

void SceneManager::Switch(int buildIndex) {
    if (_root) {
        _engine.TearDown(_root.get());
        _root.reset();
    }
    _root.reset(Node::CreateRoot("Scene"));
    _root->size = {_engine.CanvasWidth(), _engine.CanvasHeight()};
    _activeIndex = buildIndex;
    auto it = _builders.find(buildIndex);
    _activeName = it != _builders.end() ? it->second.name : std::string();
    if (it != _builders.end() && it->second.builder) {
        SceneBuilder builder = it->second.builder;  // a builder may register scenes
        // The scope closes with this block, before sceneLoaded is raised, so listeners run after
        // the build has ended.
        Engine::BuildScope scope(_engine);
        builder(_root.get());
    }
    sceneLoaded.Invoke(buildIndex);
}

}  // namespace engine
