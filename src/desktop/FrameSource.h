#pragma once
// What the window runs: something that takes the player's input and fills one draw list a frame.
#include <memory>

#include "platform/Math.h"
#include "platform/scene/DrawList.h"

namespace desktop {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    engine::Vec2 canvas;  // canvas units, origin centre, y up
};

class FrameSource {
  public:
    virtual ~FrameSource() = default;
    virtual void OnPointer(const PointerEvent& event) {}
    virtual void OnBackKey() {}
    // The application goes to the background (true) or comes back (false).
    virtual void OnPause(bool paused) {}
    // Advances `dt` seconds and draws into `list`, whose canvas size is set by the caller.
    virtual void Frame(float dt, engine::DrawList& list) = 0;
};

// The scene of build index `index`; an index without a scene gives the first one that exists.
std::unique_ptr<FrameSource> MakeScene(int index);

}  // namespace desktop
