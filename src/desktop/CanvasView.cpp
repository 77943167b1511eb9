/*
 * Chooses a canvas size for the window, then scales and centres it. Fit picks the size and
 * FitCanvas computes the placement that ToPixels and ToCanvas use.
 */
#include "desktop/CanvasView.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace desktop {

CanvasView CanvasView::Fit(int pixelWidth, int pixelHeight) {
    const float aspect = static_cast<float>(std::max(pixelWidth, 1)) / std::max(pixelHeight, 1);
    if (aspect > engine::kWideAspect)
        return FitCanvas(pixelWidth, pixelHeight, engine::kWideCanvasHeight * aspect,
                         engine::kWideCanvasHeight);
    // Sizes below 1 count as 1, so neither division meets zero.
    float aspectHeight = kWidth * std::max(pixelHeight, 1) / std::max(pixelWidth, 1);
    return FitCanvas(pixelWidth, pixelHeight, kWidth, std::max(aspectHeight, kMinHeight));
}

CanvasView CanvasView::FitCanvas(int pixelWidth, int pixelHeight, float canvasWidth, float canvasHeight) {
    CanvasView view;
    view.pixelWidth = std::max(pixelWidth, 1);
    view.pixelHeight = std::max(pixelHeight, 1);
    view.canvasWidth = canvasWidth > 0 ? canvasWidth : kWidth;
    view.canvasHeight = canvasHeight > 0 ? canvasHeight : kMinHeight;
    // The smaller ratio lets both sides fit. A 1080 x 1350 canvas in 1000 x 1000 pixels gets scale
    // 0.74, left 100 and top 0.
    view.scale = std::min(view.pixelWidth / view.canvasWidth, view.pixelHeight / view.canvasHeight);
    view.left = (view.pixelWidth - view.canvasWidth * view.scale) / 2;
    view.top = (view.pixelHeight - view.canvasHeight * view.scale) / 2;
    return view;
}

engine::Affine2D CanvasView::ToPixels() const {
    return {scale, 0, 0, -scale, left + scale * canvasWidth / 2, top + scale * canvasHeight / 2};
}

engine::Vec2 CanvasView::ToCanvas(float x, float y) const {
    // Undoes ToPixels; in that example pixel (500, 500) gives (0, 0).
    return {(x - left) / scale - canvasWidth / 2, canvasHeight / 2 - (y - top) / scale};
}

}  // namespace desktop
