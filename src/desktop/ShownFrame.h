#pragma once
// What the window shows, so that a frame with nothing new (no input, no tween, no particle, no text
// changing) is neither drawn nor presented and a game at rest leaves the processor alone.
#include "platform/scene/DrawList.h"

namespace desktop {

class ShownFrame {
  public:
    // Whether `next` differs from what is on screen (always, after Invalidate or before the first).
    bool IsNew(const engine::DrawList& next) const { return !_valid || !(next == _shown); }
    // `list` is now on screen. It is swapped with the list shown before, which the next frame
    // refills, so that keeping a picture copies nothing.
    void Shown(engine::DrawList& list);
    // The window lost its picture (exposed, resized, restored): the next frame is drawn.
    void Invalidate() { _valid = false; }
    int Presents() const { return _presents; }

  private:
    engine::DrawList _shown;
    bool _valid = false;
    int _presents = 0;
};

}  // namespace desktop
