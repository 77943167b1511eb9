#pragma once
// Triangles in pixel space, built from the shapes of a draw list and drawn in one call. Edges get a
// one-pixel fringe that fades to transparent, which is how the shapes stay smooth without multisampling.
#include <SDL.h>

#include <vector>

#include "desktop/DiscMasks.h"
#include "platform/Math.h"

namespace desktop {

class Mesh {
  public:
    // Rectangle of `size` centred on the local origin, corners rounded by `radius` (local units),
    // coloured `top` to `bottom` (local y up). `toPixels` maps local units to pixels.
    void AddRoundedRect(const engine::Affine2D& toPixels, engine::Vec2 size, float radius, engine::Color top,
                        engine::Color bottom);
    // Outline of the same shape, `thickness` wide inside its edge.
    void AddRoundedRectOutline(const engine::Affine2D& toPixels, engine::Vec2 size, float radius,
                               float thickness, engine::Color color);
    // Polyline through `points` (local units), `thickness` wide, round joins and caps.
    void AddPolyline(const engine::Affine2D& toPixels, const std::vector<engine::Vec2>& points,
                     float thickness, engine::Color color);
    // The same shape as AddRoundedRect as nine quads, the corners quarters of a disc of `masks`, to be
    // drawn with masks.Texture(): 18 triangles for about 80. False, adding nothing, where the fan is
    // needed: a corner under a pixel or over the largest disc, or a transform stretching one way.
    bool AddRoundedRectOverDiscs(const engine::Affine2D& toPixels, engine::Vec2 size, float radius,
                                 engine::Color top, engine::Color bottom, const DiscMasks& masks);
    // The same line as AddPolyline, opaque, as quads over `masks`: a disc at every point and a band
    // along every segment, about 4 triangles a point for the mesh's 15 or more. False, adding nothing,
    // for a line under two pixels wide or over the largest disc, and for a see-through one, whose
    // overlapping quads would show.
    bool AddPolylineOverDiscs(const engine::Affine2D& toPixels, const std::vector<engine::Vec2>& points,
                              float thickness, engine::Color color, const DiscMasks& masks);
    // Textured quad of `size` centred on the origin, tinted by `color`: the part `uv` of the texture
    // (texture coordinates, 0 to 1), by default all of it.
    void AddTexturedQuad(const engine::Affine2D& toPixels, engine::Vec2 size, engine::Color color,
                         SDL_FRect uv = {0, 0, 1, 1});

    // Moves the triangles of the fading edges before the others, so that drawn without blending the
    // solid inside overwrites any edge that lies over it.
    void PutEdgesFirst();

    // The point of the batch's texture that shapes sample: a fully covered one, so that shapes and
    // quads over that texture share one draw call. Without a texture it is not looked at.
    void SetSolidUv(SDL_FPoint uv) { _solidUv = uv; }

    bool Empty() const { return _indices.empty(); }
    void Clear();
    // Draws and clears; `texture` may be null.
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture);

    const std::vector<SDL_Vertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }

  private:
    int Vertex(engine::Vec2 p, SDL_Color color);
    void Triangle(int a, int b, int c);
    // A line's points in pixels, each one that lies on the one before left out.
    const std::vector<engine::Vec2>& LinePixels(const engine::Affine2D& toPixels,
                                                const std::vector<engine::Vec2>& points);
    // Two triangles for each quad whose corners are vertices v, v + 1 and, a row of `rowLength` on,
    // the two below them, for each v of `firsts`. One half of every quad, then the other, since SDL's
    // software renderer would take two triangles in a row that make an upright rectangle for a copy
    // of the texture as if it were not turned.
    void Quads(const std::vector<int>& firsts, int rowLength);
    // Closed convex outline filled from its centre, with a fringe outside.
    void FillConvex(const std::vector<engine::Vec2>& outline, const std::vector<SDL_Color>& colors);
    // A band between two matching closed outlines, with fringes on both sides.
    void Band(const std::vector<engine::Vec2>& outer, const std::vector<engine::Vec2>& inner,
              SDL_Color color);
    // A fan of `radius` around vertex `centre`, from the given core and fringe vertices to the last ones.
    void Arc(int centre, engine::Vec2 at, float radius, SDL_Color color, float fromAngle, float sweep,
             int firstCore, int firstFringe, int lastCore, int lastFringe);
    void Disc(engine::Vec2 centre, float radius, SDL_Color color, float fromAngle, float toAngle,
              bool fringe);

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<engine::Vec2> _scratch;
    std::vector<int> _sorted;
    std::vector<int> _quads;
    SDL_FPoint _solidUv{0, 0};
};

SDL_Color ToSdl(engine::Color color);
// Outline of a rounded rectangle in local units, counter-clockwise from the right edge.
std::vector<engine::Vec2> RoundedRectOutline(engine::Vec2 size, float radius, int cornerSegments);
// How much `t` scales lengths on average.
float ScaleOf(const engine::Affine2D& t);

}  // namespace desktop
