#pragma once
// The TTS win dialog: says which level was won (the screen already recorded it), leads to the next
// TTS level, to the level map, or to the store page (the word-wheel win dialog's menu and rate).
#include "platform/scene/Text.h"
#include "shell/PelkDialog.h"

namespace engine {
class Node;
}

class ClassicWinPelkDialog : public PelkDialog {
  public:
    engine::Text* title = nullptr;

    ClassicWinPelkDialog() { dialogType = DialogType::ClassicWin; }
    void Start() override;
    void NextClick();

    // The dialog's template (registered as DialogType::ClassicWin by the TTS screen).
    static engine::Node* Build(engine::Node* parent);
    // The TTS how-to dialog (DialogType::ClassicHowTo): choose a question, swipe its answer, get help.
    static engine::Node* BuildHowTo(engine::Node* parent);
};
