#pragma once
// A question box with two buttons; without callbacks the buttons only close it.
#include <functional>

#include "shell/PelkDialog.h"

class YesNoPelkDialog : public PelkDialog {
  public:
    std::function<void()> onYesClick;
    std::function<void()> onNoClick;
    engine::Node* title = nullptr;
    engine::Node* message = nullptr;

    virtual void OnYesClick();
    virtual void OnNoClick();
};

// "Keluar dari permainan?": yes quits the application.
class QuitGamePelkDialog : public YesNoPelkDialog {
  public:
    void Start() override;
    void Quit();
};

// The rating prompt: yes opens the store and remembers the player agreed; no just closes.
class RatePelkDialog : public YesNoPelkDialog {
  public:
    void OnYesClick() override;
    void OnNoClick() override;
};
