#pragma once
// Darkens the screen before a scene switch and brightens the new scene after it, swallowing taps
// while dark. One per scene, the last child of the scene so that it covers everything.
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Event.h"

namespace engine {
class Animator;
class Image;
class Node;
}  // namespace engine

class ScreenFader : public engine::Behaviour {
  public:
    static constexpr float DURATION = 0.37f;
    static constexpr const char* kOutState = "ScreenFader_Out";
    static inline ScreenFader* instance = nullptr;

    engine::Animator* anim = nullptr;  // triggers "fade_out", "fade_in"; state "ScreenFader_Out"
    engine::Image* blocker = nullptr;  // the dark image; enabled = taps are swallowed
    engine::Node* cover = nullptr;     // first child: fully covers the screen while dark

    ScreenFader();
    ~ScreenFader() override;
    void OnEnable() override;
    void OnDisable() override;

    // Fades out and loads the scene; ignored while a switch is already under way.
    void GotoScene(int sceneIndex);
    void FadeOut(std::function<void()> onComplete);
    void FadeIn(std::function<void()> onComplete = {});
    bool IsBusy() const { return _switching; }

    static engine::Node* Build(engine::Node* parent);

  private:
    void OnSceneLoaded(int index);
    engine::Event<int>::Id _sceneLoadedId = 0;
    bool _switching = false;
    // Set when a scene is left dark, so that the next scene's fader starts dark and fades in.
    static inline bool _leftDark = false;
};
