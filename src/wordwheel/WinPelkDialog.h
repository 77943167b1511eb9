#pragma once
// The win dialog: unlocks the next level when it opens; next, menu and rate buttons.
#include "platform/scene/Text.h"
#include "shell/PelkDialog.h"

namespace engine {
class Node;
}

class WinPelkDialog : public PelkDialog {
  public:
    engine::Text* title = nullptr;

    void Start() override;
    void NextClick();
    void MenuClick();
    void RateClick();
    // The level is solved: back goes on to the next one, as "Lanjut" does.
    void OnBackKey() override { NextClick(); }

    // The dialog's template (registered as DialogType::Win by the level screen).
    static engine::Node* Build(engine::Node* parent);
};
