#pragma once
// The win dialog: unlocks the next level when it opens; next, menu and rate buttons.
#include <functional>

#include "platform/scene/Text.h"
#include "wordwheel/ShellLink.h"

class WinPelkDialog : public LevelDialog {
  public:
    engine::Text* title = nullptr;

    // The store's rating flow; set by the shell.
    static inline std::function<void(bool)> rateGame;

    void Start() override;
    void NextClick();
    void MenuClick();
    void RateClick();

  private:
    bool _leaving = false;
};
