#pragma once
// What the window runs: something that takes the player's input and fills one draw list a frame.
#include <functional>
#include <memory>
#include <optional>

#include "platform/Math.h"
#include "platform/scene/DrawList.h"

namespace engine {
class Engine;
}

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
    // Any other key the game reads (engine::kKey..., letters as 'a' to 'z').
    virtual void OnKey(int key) {}
    // A mouse resting over the window (canvas units), or leaving it (nullopt). Only looks change.
    virtual void OnHover(std::optional<engine::Vec2> canvas) {}
    // The application goes to the background (true) or comes back (false).
    virtual void OnPause(bool paused) {}
    // Advances `dt` seconds and draws into `list`, whose canvas size is set by the caller.
    virtual void Frame(float dt, engine::DrawList& list) = 0;
    // The mouse rests on something that can be clicked: the window shows the hand.
    virtual bool WantsHandCursor() const { return false; }
    // The game asked to quit (the quit dialog).
    virtual bool WantsToQuit() const { return false; }
};

// Registers the game's scenes with the engine; start-up sets it.
using SceneRegistry = std::function<void(engine::Engine&)>;
// The game's scene of build index `index` on a fresh engine. Without game scenes, or for the
// renderer's own test scenes (100 and up), a test scene.
std::unique_ptr<FrameSource> MakeScene(int index, const SceneRegistry& registerScenes);

}  // namespace desktop
