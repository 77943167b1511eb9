#pragma once
// A key that presses a button: the same click as a tap, with its sound and its checks (a screen
// button's action already waits while a dialog is up). Only while the button is shown and can be
// pressed.
#include <string>

#include "platform/scene/Behaviour.h"

class KeyShortcut : public engine::Behaviour {
  public:
    int key = 0;

    void Update() override;

    // Adds the shortcut to the button node; nullptr when the node has no button.
    static KeyShortcut* Add(engine::Node* button, int key);
    // The key's name as the hover label and the how-to show it ("Spasi", "1").
    static std::string KeyName(int key);
};
