#pragma once
// Scenes by build index. A scene is a tree built by its registered builder under a fresh root the
// size of the canvas. LoadScene replaces the current scene at the end of the frame (at once when
// called between frames, outside a pause delivery or a build), then raises sceneLoaded with the index. Nodes
// marked DontDestroyOnLoad live on.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/Event.h"

namespace engine {

class Engine;
class Node;

using SceneBuilder = std::function<void(Node* root)>;

class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const;
    // False (and logged, nothing changes) when no builder is registered for the index.
    bool LoadScene(int buildIndex);
    // -1 before any scene was loaded.
    int GetActiveSceneIndex() const { return _activeIndex; }
    const std::string& GetActiveSceneName() const { return _activeName; }
    bool IsLoadPending() const { return _pendingIndex >= 0; }
    Node* GetRoot() const { return _root.get(); }

    Event<int> sceneLoaded;

  private:
    friend class Engine;
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    void ApplyPendingLoad();
    void Switch(int buildIndex);

    Engine& _engine;
    std::map<int, Entry> _builders;
    std::unique_ptr<Node> _root;
    int _activeIndex = -1;
    std::string _activeName;
    int _pendingIndex = -1;
};

}  // namespace engine
