#pragma once
// The dim backdrop behind dialogs: drawn while any dialog is open, and as a tap target it keeps taps
// from reaching the screen beneath. Off after every scene load until a dialog opens.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Event.h"

namespace engine {
class Image;
}

class DialogOverlay : public engine::Behaviour {
  public:
    engine::Image* overlay = nullptr;  // enabled = drawn

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnDialogOpened();
    void OnDialogClosed();

  private:
    void FadeIn();
    engine::Event<>::Id _openedId = 0, _closedId = 0;
    engine::Event<int>::Id _sceneLoadedId = 0;
    float _fullAlpha = 1;
};
