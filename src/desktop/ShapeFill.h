#pragma once
// Upright rounded rectangles and discs, and rings and lines at any turn, written straight into the
// software renderer's pixels.
// That renderer draws a blended triangle through a temporary surface as large as the triangle's
// bounding box, so a shape filled as a fan from its centre costs many times its own area. Here each
// row is a solid span (copied when opaque) plus the few pixels of the fading edge, whose coverage
// falls from 1 to 0 over the pixel either side of the outline as the mesh's fringe does. The pixels
// match the mesh's within that edge.
#include <SDL.h>

#include <vector>

#include "platform/Math.h"

namespace desktop {

// A 32-bit surface (ARGB8888 or XRGB8888) and the part of it that may be drawn.
struct PixelTarget {
    SDL_Surface* surface = nullptr;
    SDL_Rect clip{};

    // Whether shapes can be written into `surface`.
    static bool Supports(const SDL_Surface* surface);
};

// A rectangle of `size` centred on the local origin, corners rounded by `radius` (local units),
// coloured `top` to `bottom` (local y up). Draws nothing and returns false when `toPixels` shears the
// shape, scales it unevenly with rounded corners or turns a gradient, or the shape is too small to
// gain; the caller then draws it as a mesh.
bool FillRoundedRect(const PixelTarget& target, const engine::Affine2D& toPixels, engine::Vec2 size,
                     float radius, engine::Color top, engine::Color bottom);

// A circle outline of `diameter`, `thickness` wide inside its edge (local units), at any turn (turned, it
// is the same ring); false as above when `toPixels` shears it or scales it unevenly.
bool FillRing(const PixelTarget& target, const engine::Affine2D& toPixels, float diameter, float thickness,
              engine::Color color);

// A polyline through `points` (local units), `thickness` wide with round joins and ends, as the mesh
// draws it but written at once at any turn; drawn once where it overlaps itself, so a translucent
// line needs no layer. False when `target` cannot take it.
bool FillPolyline(const PixelTarget& target, const engine::Affine2D& toPixels,
                  const std::vector<engine::Vec2>& points, float thickness, engine::Color color);

}  // namespace desktop
