#pragma once
// Scripted play for tests: feeds pointer and key events in canvas units and runs the frames a player's
// gesture takes (60 fps), so a test reads like the player's actions.
//
//   InputScript play(engine);
//   play.Tap(hintButton);
//   play.Swipe({a, b, c}, 0.3);
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Engine;
class Node;

class InputScript {
  public:
    explicit InputScript(Engine& engine) : _engine(engine) {}

    // Each runs one frame after feeding its event.
    void PointerDown(Vec2 canvas);
    void PointerMove(Vec2 canvas);
    void PointerUp(Vec2 canvas);
    void Back();
    // A key press (engine::kKey..., or a letter 'a' to 'z'), then a frame.
    void Key(int key);
    // Each letter as its key, a frame each.
    void Type(std::string_view letters);
    // Down, a frame, up, a frame.
    void Tap(Vec2 canvas);
    // At the centre of the node's rect.
    void Tap(const Node* node);
    // Down on the first point, moving along the points over `seconds` (a frame each 1/60 s), up on
    // the last one.
    void Swipe(const std::vector<Vec2>& canvasPoints, double seconds);
    // The canvas point of a node's origin.
    static Vec2 CanvasPointOf(const Node* node);

  private:
    Vec2 ToScreen(Vec2 canvas) const;
    Engine& _engine;
};

}  // namespace engine
