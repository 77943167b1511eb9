#pragma once
// A message box with one button.
#include <functional>

#include "shell/PelkDialog.h"

class OkPelkDialog : public PelkDialog {
  public:
    std::function<void()> onOkClick;
    engine::Node* title = nullptr;
    engine::Node* message = nullptr;
    float messageRoom = 0;  // the height the message may take above the button; 0 = any

    virtual void OnOkClick();
    // A message too long for its room takes smaller letters, so that it never runs under the button
    // (on a wide window the letters are larger against the box).
    void FitMessage();
};
