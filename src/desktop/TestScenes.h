#pragma once
// Scenes that exercise the renderer; they are not part of the game. 100 shows every kind of shape at
// known places through the engine's scene tree (the renderer tests check its pixels), 101 is a busy
// draw list for measuring the renderer alone (200 shapes, 40 texts, a 30-point trail).
#include <vector>

#include "desktop/FrameSource.h"

namespace engine {
class Node;
}

namespace desktop {

constexpr int kShapesScene = 100;
constexpr int kBusyScene = 101;

// Scene 100: a node tree on the engine with every kind of component the renderer draws: texts, a
// solid box, an image turned 30 degrees, a translucent group (the panel), a line renderer, a
// particle burst, the wheel, and the swipe trail (the player's own, or a wave when nobody swipes).
struct ShapesScene {
    // Known places in canvas units, for a canvas `height` units tall.
    struct Layout {
        engine::Vec2 title, redBox, image, wheel;
        float trailY;
    };
    static Layout LayoutFor(float height);
    static void Build(engine::Node* root);

    static constexpr float kTitleSize = 110;
    static constexpr float kRedBoxSize = 180;
    static constexpr float kImageSize = 180;
    static constexpr float kImageDegrees = 30;
    static constexpr float kTrailThickness = 36;
    static constexpr float kPanelAlpha = 0.9f;
    static const char* const kImageName;
};

class BusyScene final : public FrameSource {
  public:
    void Frame(float dt, engine::DrawList& list) override;

  private:
    float _time = 0;
};

}  // namespace desktop
