#pragma once
// The pause dialog of the level screens: continue, how to play, menu, quit, and the sound switches.
#include "shell/PelkDialog.h"

class PausePelkDialog : public PelkDialog {
  public:
    void Start() override;
    virtual void OnContinueClick();
    virtual void OnQuitClick();
    virtual void OnMenuClick();
    virtual void OnShareClick();
    virtual void OnHowToPlayClick();
    // The settings open over the pause.
    void OnSettingsClick();
};
