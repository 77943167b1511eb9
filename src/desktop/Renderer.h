#pragma once
// Draws a draw list with an SDL renderer: shapes become anti-aliased triangles batched into few calls,
// images and texts become rectangles copied upright or textured quads (any rotation or scale), texts
// come from a texture cache.
// A translucent polyline is drawn once where its segments overlap (sharp turns, crossings), so that
// it is no darker there: written into the pixels so, or drawn opaque into a layer of its own and laid
// over the picture once with its alpha.
#include <SDL.h>

#include <functional>
#include <memory>

#include "desktop/CanvasView.h"
#include "desktop/DiscMasks.h"
#include "desktop/FontLibrary.h"
#include "desktop/ImageCache.h"
#include "desktop/Mesh.h"
#include "desktop/ShapeFill.h"
#include "desktop/TextCache.h"
#include "platform/scene/DrawList.h"

namespace desktop {

class Renderer {
  public:
    // `pixels`: the surface a software `renderer` made with SDL_CreateSoftwareRenderer draws into
    // (one on a window finds its own).
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output and draws `list` fitted into it. Does not present.
    void Draw(const engine::DrawList& list);

    // The canvas placement of the last drawn list (for mapping the pointer).
    const CanvasView& View() const { return _view; }
    engine::TextMetrics& Metrics() { return _metrics; }
    TextCache& Texts() { return _texts; }
    int DrawCalls() const { return _drawCalls; }
    // With SDL's software renderer, where a large blended triangle is slow, upright boxes, discs,
    // rings and lines are written straight into its pixels and turned texts are copied turned (on by
    // default); off draws every shape and turned text as a mesh.
    void SetShapeFills(bool on) { _shapeFills = on; }
    // Rounded boxes and discs as quads over a texture of discs, batched with the other shapes in one
    // texture: on by default where a GPU draws (there each thin triangle of a fan costs the driver
    // more than the quads' texture look-ups), off on the software renderer.
    void SetDiscCorners(bool on);

  private:
    void DrawText(const engine::DrawCommand& command, const engine::Affine2D& toPixels);
    // The text of `command` rendered, and the scale from canvas units to its pixels.
    const TextTexture& RenderedText(const engine::DrawCommand& command, float& renderScale);
    // Renders every text of `list` that is not yet, before anything is drawn: a text written into the
    // shared texture in the middle of a frame makes the driver finish what came before.
    void RenderTexts(const engine::DrawList& list);
    void DrawImage(const engine::DrawCommand& command, const engine::Affine2D& toPixels);
    // Copies `texture` as a rectangle when `toPixels` keeps it upright (a blit, where the triangles
    // of a quad cost twice their pixels); false when it turns.
    bool CopyUpright(SDL_Texture* texture, const engine::Affine2D& toPixels, engine::Vec2 size,
                     engine::Color color);
    // On the software renderer, copies a text's `texture` turned when `toPixels` turns it without
    // shear or mirror: SDL turns the picture once, where each triangle of a quad blends through a
    // surface as large as its bounding box. Its soft letters come out the same up to their edges; an
    // image's hard border would move by a pixel, so images stay quads. False elsewhere (a GPU draws
    // the quad in its batch).
    bool CopyTurned(SDL_Texture* texture, const engine::Affine2D& toPixels, engine::Vec2 size,
                    engine::Color color);
    // `texture` tinted by `color` over `box`, turned `degrees` clockwise about its centre.
    void Copy(SDL_Texture* texture, const SDL_FRect& box, double degrees, engine::Color color);
    // The pixels shapes are written into this frame; null when they are drawn as meshes.
    SDL_Surface* ShapeFillTarget() const;
    // Draws a shape at once with `fill`; false when it needs the mesh.
    bool FillShape(const std::function<bool(const PixelTarget&)>& fill);
    void DrawPolyline(const engine::DrawCommand& command, const engine::Affine2D& toPixels);
    // The layer texture, as large as the output; null when the renderer has no render targets.
    SDL_Texture* Layer();
    // Adds a rounded box (or a disc) to the batch of shapes.
    void AddRoundedRect(const engine::Affine2D& toPixels, engine::Vec2 size, float radius, engine::Color top,
                        engine::Color bottom);
    // Draws what is batched if the next shape needs another texture.
    void UseTexture(SDL_Texture* texture);
    // The pixels a command may touch: the canvas, or its mask's box inside it (empty: none).
    SDL_Rect ClipOf(const engine::DrawCommand& command, const engine::Affine2D& canvasToPixels) const;
    // Switches the clip, drawing what was batched under the old one; false for an empty clip.
    bool UseClip(const SDL_Rect& clip);
    void Flush();

    SDL_Renderer* _renderer;
    FontLibrary _fonts;
    TextCache _texts;
    ImageCache _images;
    SdlTextMetrics _metrics;
    Mesh _mesh;
    SDL_Surface* _pixels;
    SDL_Surface* _fillTarget = nullptr;
    bool _software = false;
    bool _shapeFills = true;
    SDL_Texture* _batchTexture = nullptr;
    std::unique_ptr<DiscMasks> _discs;
    std::unique_ptr<TextAtlas> _textAtlas;  // the texts' room in the discs' texture
    SDL_Texture* _shapeTexture = nullptr;   // what shapes are drawn with: the discs, or none
    SDL_Texture* _layer = nullptr;
    int _layerWidth = 0, _layerHeight = 0;
    int _outputWidth = 0, _outputHeight = 0;
    bool _layerFailed = false;
    SDL_Rect _canvasRect{};
    SDL_Rect _clip{};
    CanvasView _view;
    int _drawCalls = 0;
};

}  // namespace desktop
