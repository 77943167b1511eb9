#pragma once
// Buttons of the game: MyButton plays the click; TButton is a two-state switch; MusicToggle and
// SoundToggle switch the settings (ads are muted only when both are off).
#include "platform/scene/Behaviour.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class MyButton : public engine::Behaviour {
  public:
    void Start() override;
    virtual void OnClick();

  protected:
    engine::Button* button = nullptr;
};

class TButton : public MyButton {
  public:
    bool isOn = true;
    engine::Node* on = nullptr;   // shown while on
    engine::Node* off = nullptr;  // shown while off
    void OnClick() override;
    void UpdateSprite();
};

class MusicToggle : public TButton {
  public:
    void Start() override;
    void OnClick() override;
};

class SoundToggle : public TButton {
  public:
    void Start() override;
    void OnClick() override;
};

// The sounds (ads follow them) are on: music or effects.
void SetAdsSound(bool on);
