#pragma once
// The swipe over the TTS tray: the word-wheel swipe, with the slots of the TTS tray and the answer
// going to the TTS board.
#include "board/LineDrawer.h"

class ClassicLineDrawer : public LineDrawer {
  public:
    static inline ClassicLineDrawer* instance = nullptr;

    ClassicLineDrawer() { instance = this; }
    ~ClassicLineDrawer() override;
};
