#pragma once
// The win dialog: unlocks the next level when it opens; next, menu and rate buttons.
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Text.h"
#include "shell/PelkDialog.h"

namespace engine {
class Node;
}

class WinPelkDialog : public PelkDialog {
  public:
    engine::Text* title = nullptr;
    std::vector<engine::Node*> stars;  // left to right; lit by StarsFor
    engine::Text* subtitle = nullptr;

    // Three stars for a level solved without help, two with one or two hints or picks, one with more.
    static int StarsFor(int helpsUsed);
    static inline const engine::Color kStarLit = engine::Color::Hex(0xffcd3c);
    static inline const engine::Color kStarDim = engine::Color::Hex(0xe8dcc4);

    void Start() override;
    void NextClick();
    // The level is solved: back goes on to the next one, as "Lanjut" does.
    void OnBackKey() override { NextClick(); }

    // The dialog's template (registered as DialogType::Win by the level screen).
    static engine::Node* Build(engine::Node* parent);
};
