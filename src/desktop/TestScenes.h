#pragma once
// Scenes that exercise the renderer; they are not part of the game. 100 shows every kind of shape at
// known places (the renderer tests check its pixels), 101 is a busy frame for measuring (200 shapes,
// 40 texts, a 30-point trail).
#include <vector>

#include "desktop/FrameSource.h"

namespace desktop {

constexpr int kShapesScene = 100;
constexpr int kBusyScene = 101;

class ShapesScene final : public FrameSource {
  public:
    void OnPointer(const PointerEvent& event) override;
    void Frame(float dt, engine::DrawList& list) override;

    // Known places in canvas units, for a canvas `height` units tall.
    struct Layout {
        engine::Vec2 title, redBox, image, wheel;
        float trailY;
    };
    static Layout LayoutFor(float height);
    static constexpr float kTitleSize = 110;
    static constexpr float kRedBoxSize = 180;
    static constexpr float kImageSize = 180;
    static constexpr float kImageDegrees = 30;
    static constexpr float kTrailThickness = 36;
    static const char* const kImageName;

  private:
    float _time = 0;
    std::vector<engine::Vec2> _swipe;
    bool _swiping = false;
};

class BusyScene final : public FrameSource {
  public:
    void Frame(float dt, engine::DrawList& list) override;

  private:
    float _time = 0;
};

}  // namespace desktop
