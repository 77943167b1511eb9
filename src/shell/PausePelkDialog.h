#pragma once
// The pause dialog of the level screens: continue, how to play, menu, quit, and the sound switches.
#include "shell/PelkDialog.h"

class PausePelkDialog : public PelkDialog {
  public:
    void Start() override;
    void OnContinueClick();
    void OnQuitClick();
    void OnMenuClick();
    void OnShareClick();
    void OnHowToPlayClick();
};
