#pragma once
// Where the canvas sits in the window's pixels. The canvas is 1080 units wide and as tall as the
// window's aspect makes it; a window between 4:5 and the wide aspect keeps the canvas at 1080 x 1350
// and shows bars on the sides, so that a portrait game stays whole; a wider window gets a canvas 1350
// tall and as wide as the window, for the side-by-side layouts.
#include "platform/Math.h"

namespace desktop {

struct CanvasView {
    static constexpr float kWidth = 1080;
    static constexpr float kMinHeight = 1350;

    float canvasWidth = kWidth, canvasHeight = 1920;
    float scale = 0.5f;                       // pixels per canvas unit
    float left = 0, top = 0;                  // the canvas's top-left corner in pixels
    int pixelWidth = 540, pixelHeight = 960;  // the whole output

    static CanvasView Fit(int pixelWidth, int pixelHeight);
    // A canvas of a given size, as large as fits and centred.
    static CanvasView FitCanvas(int pixelWidth, int pixelHeight, float canvasWidth, float canvasHeight);
    // Local units of a canvas transform to pixels (y down, origin top-left).
    engine::Affine2D ToPixels() const;
    // A pixel of the output to canvas units (origin centre, y up).
    engine::Vec2 ToCanvas(float x, float y) const;
};

}  // namespace desktop
