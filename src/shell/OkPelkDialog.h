#pragma once
// A message box with one button.
#include <functional>

#include "shell/PelkDialog.h"

class OkPelkDialog : public PelkDialog {
  public:
    std::function<void()> onOkClick;
    engine::Node* title = nullptr;
    engine::Node* message = nullptr;

    virtual void OnOkClick();
};
