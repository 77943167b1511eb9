#pragma once
// Holder of optional hooks run by the shell (entering a screen, opening the store). One per scene;
// no screen sets a hook yet.
#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"

class JobWorker : public engine::Behaviour {
  public:
    static inline JobWorker* instance = nullptr;
    std::function<void(const std::string& sceneName)> onEnterScene;
    std::function<void()> onLink2Store;

    JobWorker() { instance = this; }
    ~JobWorker() override {
        if (instance == this)
            instance = nullptr;
    }
};
