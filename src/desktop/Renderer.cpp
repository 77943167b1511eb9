/*
 * Turns a draw list into SDL calls. Draw fits the canvas into the output, renders texts ahead
 * where they share the disc texture, then walks the commands in order, setting the clip and trying
 * direct pixel writes or a texture copy before adding triangles to _mesh. The mesh is one pending
 * batch with one texture and one clip, so whatever changes either, or draws past the batch, has to
 * call Flush first, or shapes come out in the wrong order. _batchTexture and _clip must stay in
 * step with it.
 */
#include "desktop/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/Log.h"

namespace desktop {

using engine::Affine2D;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;

namespace {

// Texts are rendered at the node's scale rounded up to a power of two, so that a text that grows or
// shrinks in a tween reuses one texture instead of rendering every frame.
float ScaleBucket(float scale) {
    // Written as a negation so that NaN ends here too, along with zero and negative scales, which
    // have no usable logarithm.
    if (!(scale > 0))
        return 1;
    // The 0.05 lets a text be stretched by up to about 3.5% before the next bucket is taken: 1.03
    // still gives 1, 1.1 gives 2, and 0.3 gives 0.5.
    float bucket = std::exp2(std::ceil(std::log2(scale) - 0.05f));
    return std::clamp(bucket, 1.f / 16, 8.f);
}

// Rows for texts below the discs in their texture: a screen's worth at 1080 x 1920.
constexpr int kTextRows = 1024;

// The pixels the vertices touch, one more on every side for the fading edge.
SDL_Rect BoundsOf(const std::vector<SDL_Vertex>& vertices) {
    // Reads the first vertex unchecked, so the caller has to rule out an empty mesh.
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    int left = static_cast<int>(std::floor(minX)) - 1, top = static_cast<int>(std::floor(minY)) - 1;
    return {left, top, static_cast<int>(std::ceil(maxX)) + 1 - left,
            static_cast<int>(std::ceil(maxY)) + 1 - top};
}

}  // namespace

// _fonts is declared before _texts and _metrics, which take it here, so it is built before them
// and destroyed after them.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* pixels)
    : _renderer(renderer), _texts(renderer, _fonts), _images(renderer), _metrics(_fonts), _pixels(pixels) {
    SDL_RendererInfo info{};
    // A renderer whose info cannot be read counts as a GPU one and gets the discs.
    _software =
        SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    SetDiscCorners(!_software);
}

void Renderer::SetDiscCorners(bool on) {
    // The pending vertices carry coordinates into the old texture, so they are drawn before it is
    // replaced. Forgetting _batchTexture then leaves no pointer to a texture that may go away
    // below.
    Flush();
    _batchTexture = nullptr;
    if (on && !_discs)
        _discs = std::make_unique<DiscMasks>(_renderer, kTextRows);
    _shapeTexture = on && _discs ? _discs->Texture() : nullptr;
    // The texts share the texture with the shapes.
    _textAtlas = _shapeTexture ? std::make_unique<TextAtlas>(_discs->Spare()) : nullptr;
    // The cache gets the new texture and atlas, or two nulls, before the discs are released below.
    // The callback lets it have the pending batch drawn.
    _texts.UseAtlas(_shapeTexture, _textAtlas.get(), [this] { Flush(); });
    if (!on)
        _discs.reset();
    // Plain shapes in a batch with the discs need a texture coordinate as well, and take this one;
    // without discs it falls back to 0, 0.
    _mesh.SetSolidUv(_discs && _shapeTexture ? _discs->Solid() : SDL_FPoint{0, 0});
}

void Renderer::AddRoundedRect(const Affine2D& toPixels, Vec2 size, float radius, engine::Color top,
                              engine::Color bottom) {
    // The texture is chosen before any vertex is added, since choosing may flush. When the disc
    // version declines a shape, the plain mesh goes into the same batch.
    UseTexture(_shapeTexture);
    if (_shapeTexture && _mesh.AddRoundedRectOverDiscs(toPixels, size, radius, top, bottom, *_discs))
        return;
    _mesh.AddRoundedRect(toPixels, size, radius, top, bottom);
}

Renderer::~Renderer() {
    if (_layer)
        SDL_DestroyTexture(_layer);
}

void Renderer::Draw(const engine::DrawList& list) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _view = CanvasView::FitCanvas(width, height, list.canvasWidth, list.canvasHeight);
    _drawCalls = 0;

    // The bars beside the canvas and the canvas itself take the background colour.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(_renderer);
    _outputWidth = width, _outputHeight = height;
    // The corner is rounded down and the size up, so a canvas at a fractional position still gets
    // whole pixels: left 10.5 becomes 10, and a width of 300.2 becomes 301.
    _canvasRect = {static_cast<int>(std::floor(_view.left)), static_cast<int>(std::floor(_view.top)),
                   static_cast<int>(std::ceil(list.canvasWidth * _view.scale)),
                   static_cast<int>(std::ceil(list.canvasHeight * _view.scale))};
    // UseClip tells SDL only about changes from _clip, so both start the frame with the same
    // rectangle.
    _clip = _canvasRect;
    SDL_RenderSetClipRect(_renderer, &_clip);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    // Chosen anew each frame, and after the output size is stored, which ShapeFillTarget compares
    // the surface with. RenderTexts likewise needs _view to be set already.
    _fillTarget = ShapeFillTarget();
    if (_textAtlas)
        RenderTexts(list);
    Affine2D canvasToPixels = _view.ToPixels();
    for (const DrawCommand& command : list.commands) {
        // A gradient is skipped only when both of its ends are invisible; one from alpha 0 to 0.5
        // is still drawn.
        if (command.color.a <= 0 && (!command.gradient || command.color2.a <= 0))
            continue;
        if (!UseClip(ClipOf(command, canvasToPixels)))
            continue;  // masked out entirely
        // The command's own transform applies first, then the canvas placement; the factors cannot
        // be swapped.
        Affine2D toPixels = canvasToPixels * command.transform;
        switch (command.kind) {
            case DrawKind::Rect:
                // FillShape returns false when there is no pixel target or the fill declines this
                // shape; the same shape then goes into the mesh. The other shape kinds follow this
                // pattern.
                if (FillShape([&](const PixelTarget& target) {
                        return FillRoundedRect(target, toPixels, command.size, command.cornerRadius,
                                               command.color,
                                               command.gradient ? command.color2 : command.color);
                    }))
                    break;
                AddRoundedRect(toPixels, command.size, command.cornerRadius, command.color,
                               command.gradient ? command.color2 : command.color);
                break;
            case DrawKind::Circle:
                // A disc is a square box with side size.x, its diameter, and a corner radius of
                // half that; size.y is ignored.
                if (FillShape([&](const PixelTarget& target) {
                        return FillRoundedRect(target, toPixels, {command.size.x, command.size.x},
                                               command.size.x / 2, command.color, command.color);
                    }))
                    break;
                AddRoundedRect(toPixels, {command.size.x, command.size.x}, command.size.x / 2, command.color,
                               command.color);
                break;
            case DrawKind::Ring:
                if (FillShape([&](const PixelTarget& target) {
                        return FillRing(target, toPixels, command.size.x, command.thickness, command.color);
                    }))
                    break;
                UseTexture(_shapeTexture);
                _mesh.AddRoundedRectOutline(toPixels, {command.size.x, command.size.x}, command.size.x / 2,
                                            command.thickness, command.color);
                break;
            case DrawKind::Polyline:
                DrawPolyline(command, toPixels);
                break;
            case DrawKind::Image:
                DrawImage(command, toPixels);
                break;
            case DrawKind::Text:
                DrawText(command, toPixels);
                break;
        }
    }
    // The last batch is drawn while its clip is still set, and before the text cache ends its
    // frame, as it may use a cached text's texture.
    Flush();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _texts.EndFrame();
}

SDL_Surface* Renderer::ShapeFillTarget() const {
    // With a render target set, SDL draws into that texture and not into the surface, so writing
    // to the surface would put shapes in the wrong picture.
    if (!_shapeFills || !_software || SDL_GetRenderTarget(_renderer))
        return nullptr;
    SDL_Surface* surface = _pixels;
    if (!surface) {
        // A software renderer on a window draws into the window's surface.
        SDL_Window* window = SDL_RenderGetWindow(_renderer);
        surface = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    // The transforms are worked out for the output size, so a surface of another size would
    // receive shapes at the wrong place or scale.
    if (!PixelTarget::Supports(surface) || surface->w != _outputWidth || surface->h != _outputHeight)
        return nullptr;
    return surface;
}

bool Renderer::FillShape(const std::function<bool(const PixelTarget&)>& fill) {
    if (!_fillTarget)
        return false;
    // What came before is drawn first.
    Flush();
    // Flush only hands the batch to SDL, which may queue it. The queue has to be carried out
    // before pixels are written directly, or earlier shapes would land on top of this one.
    SDL_RenderFlush(_renderer);
    // The fill is given _clip because it goes round SDL and its clip rectangle. If it declines,
    // the batch is already drawn, which costs a call but keeps the order.
    if (!fill(PixelTarget{_fillTarget, _clip}))
        return false;
    ++_drawCalls;
    return true;
}

void Renderer::DrawImage(const DrawCommand& command, const Affine2D& toPixels) {
    SDL_Texture* texture = _images.Get(command.image);
    if (texture && CopyUpright(texture, toPixels, command.size, command.color))
        return;
    // Reached by a turned image, which becomes a quad, or by one without a texture, which shows as
    // a plain box in the command's colour.
    UseTexture(texture);
    if (texture)
        _mesh.AddTexturedQuad(toPixels, command.size, command.color);
    else
        _mesh.AddRoundedRect(toPixels, command.size, 0, command.color, command.color);
}

void Renderer::DrawPolyline(const DrawCommand& command, const Affine2D& toPixels) {
    if (FillShape([&](const PixelTarget& target) {
            return FillPolyline(target, toPixels, command.points, command.thickness, command.color);
        }))
        return;
    UseTexture(_shapeTexture);
    if (_shapeTexture &&
        _mesh.AddPolylineOverDiscs(toPixels, command.points, command.thickness, command.color, *_discs))
        return;
    // An opaque line shows no overlap, and a straight one has none: it joins the batch like any
    // other shape.
    const bool overlaps = command.color.a < 1 && command.points.size() > 2;
    // Without the layer, two segments at alpha 0.5 would cover 0.75 where they cross, as 1 - 0.5 *
    // 0.5.
    SDL_Texture* layer = overlaps ? Layer() : nullptr;
    // Also the way out when no layer can be made: the line is then blended straight from the
    // batch.
    if (!layer) {
        _mesh.AddPolyline(toPixels, command.points, command.thickness, command.color);
        return;
    }
    // The line has to be alone in the mesh, as its bounds are measured and it is drawn into
    // another target without a texture.
    Flush();
    _mesh.AddPolyline(toPixels, command.points, command.thickness, command.color.WithAlpha(1));
    // An empty mesh gets an empty box, which intersects nothing, so BoundsOf is not called without
    // vertices.
    SDL_Rect bounds = _mesh.Empty() ? SDL_Rect{} : BoundsOf(_mesh.Vertices()), box;
    if (!SDL_IntersectRect(&_clip, &bounds, &box)) {
        _mesh.Clear();
        return;
    }
    // Remembered so that drawing goes back to wherever it went before, be it the output or a
    // texture.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, layer);
    // The layer is cleared to the line's own colour, so that its fading edge loses only alpha.
    SDL_Color c = ToSdl(command.color);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 0);
    // Only the part of the layer this line can touch is cleared and later copied; what older lines
    // left elsewhere does no harm.
    SDL_RenderFillRect(_renderer, &box);
    // Without blending, each pixel keeps the last coverage written; the solid inside comes last.
    _mesh.PutEdgesFirst();
    _mesh.Draw(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(_renderer, target);
    // Set again after the change of target, because UseClip would see an unchanged _clip and leave
    // it out for the commands that follow.
    SDL_RenderSetClipRect(_renderer, &_clip);
    // The layer's alpha holds the line's coverage, and the line's own alpha comes in here, once
    // for the whole line. Crossing segments at 0.5 thus stay at 0.5.
    SDL_SetTextureAlphaMod(layer, c.a);
    SDL_RenderCopy(_renderer, layer, &box, &box);
    // The clear, the mesh and the copy.
    _drawCalls += 3;
}

SDL_Rect Renderer::ClipOf(const DrawCommand& command, const Affine2D& canvasToPixels) const {
    if (!command.clipped)
        return _canvasRect;
    // The mask's box is in canvas units with y up; pixels have y down.
    Vec2 a = canvasToPixels.Apply(command.clipMin), b = canvasToPixels.Apply(command.clipMax);
    // The flip of y makes clipMin the lower edge on the screen, hence min and max over both
    // corners. Rounding outwards keeps pixels that the mask covers only partly: 10.3 to 20.2
    // becomes 10 to 21.
    int left = static_cast<int>(std::floor(std::min(a.x, b.x)));
    int top = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int right = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    int bottom = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    SDL_Rect mask{left, top, right - left, bottom - top}, clip{};
    if (!SDL_IntersectRect(&_canvasRect, &mask, &clip))
        return SDL_Rect{0, 0, 0, 0};
    return clip;
}

// An empty clip returns before anything changes, so a command that is masked out neither breaks
// the batch nor alters _clip.
bool Renderer::UseClip(const SDL_Rect& clip) {
    if (clip.w <= 0 || clip.h <= 0)
        return false;
    if (!SDL_RectEquals(&clip, &_clip)) {
        Flush();  // the batch so far belongs to the old clip
        _clip = clip;
        SDL_RenderSetClipRect(_renderer, &_clip);
    }
    return true;
}

SDL_Texture* Renderer::Layer() {
    if (_layer && _layerWidth == _outputWidth && _layerHeight == _outputHeight)
        return _layer;
    // A failure is remembered for the renderer's lifetime, so it is logged once and not tried
    // again for each line.
    if (_layerFailed)
        return nullptr;
    // Reached with a layer only when the output size has changed; the old one is replaced.
    if (_layer)
        SDL_DestroyTexture(_layer);
    _layer = SDL_RenderTargetSupported(_renderer)
                 ? SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     _outputWidth, _outputHeight)
                 : nullptr;
    if (!_layer) {
        // Still drawn, only darker where the line overlaps itself.
        engine::Log::Error(std::string("No layer for translucent lines: ") + SDL_GetError());
        _layerFailed = true;
        return nullptr;
    }
    // Blending applies when the layer is laid over the picture. That copy is pixel for pixel, so
    // nearest sampling keeps it exact.
    SDL_SetTextureBlendMode(_layer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_layer, SDL_ScaleModeNearest);
    _layerWidth = _outputWidth, _layerHeight = _outputHeight;
    return _layer;
}

const TextTexture& Renderer::RenderedText(const DrawCommand& command, float& renderScale) {
    engine::TextStyle style = command.style;
    style.size = SaneFontSize(style.size);
    // With a view scale of 0.5 and a node scale of 1.5 the bucket is 2 and renderScale 1, so a
    // size of 40 is rendered at 40 pixels and shown at 30. DrawText divides by the same
    // renderScale to get back to canvas units.
    renderScale = _view.scale * ScaleBucket(ScaleOf(command.transform));
    int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * renderScale)));
    // The wrap width is in the texture's pixels, as the font size is; 0 stands for a command
    // without a width.
    int wrap = command.size.x > 0 ? static_cast<int>(std::lround(command.size.x * renderScale)) : 0;
    return _texts.Get(command.text, style, pixelSize, wrap);
}

void Renderer::RenderTexts(const engine::DrawList& list) {
    float renderScale = 1;
    for (const DrawCommand& command : list.commands) {
        // Goes through the same function as DrawText, so both ask the cache for the same text,
        // size and wrap width. Only the rendering matters here, and the result is dropped.
        if (command.kind == DrawKind::Text && !command.text.empty())
            RenderedText(command, renderScale);
    }
}

void Renderer::DrawText(const DrawCommand& command, const Affine2D& toPixels) {
    if (command.text.empty())
        return;
    float renderScale = 1;
    const TextTexture& text = RenderedText(command, renderScale);
    engine::TextStyle style = command.style;
    style.size = SaneFontSize(style.size);

    Vec2 block;
    if (text.texture) {
        // Back from texture pixels to canvas units; the transform then applies the node's real
        // scale, not its bucket.
        block = {text.width / renderScale, text.height / renderScale};
    } else {
        // No font: a faint box where the text would be.
        block = _metrics.Measure(command.text, style);
    }
    // The block is centred on the node's origin, so alignment is a shift by half the spare width:
    // a block of 200 in a box of 300 moves by -50 for left and by 50 for right. Without a width
    // the spare room is 0 and nothing moves.
    float boxWidth = command.size.x > 0 ? command.size.x : block.x;
    float dx = 0;
    if (style.align == engine::TextAlign::Left)
        dx = (block.x - boxWidth) / 2;
    else if (style.align == engine::TextAlign::Right)
        dx = (boxWidth - block.x) / 2;
    Affine2D placed = toPixels * Affine2D::Translate(dx, 0);
    if (text.shared) {
        // Batched with the shapes around it.
        UseTexture(_shapeTexture);
        // The quad wants the text's place as fractions of the whole texture: source.x 256 in a
        // texture 1024 wide becomes 0.25.
        const SDL_Point size = _discs->Size();
        const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
        _mesh.AddTexturedQuad(placed, block, command.color,
                              {text.source.x / w, text.source.y / h, text.source.w / w, text.source.h / h});
        return;
    }
    if (text.texture && (CopyUpright(text.texture, placed, block, command.color) ||
                         CopyTurned(text.texture, placed, block, command.color)))
        return;
    // Left for texts that are neither upright nor copied turned, and for the placeholder, which
    // has no texture and a quarter of the text's alpha.
    UseTexture(text.texture);
    if (text.texture)
        _mesh.AddTexturedQuad(placed, block, command.color);
    else
        _mesh.AddRoundedRect(placed, block, 0, command.color.WithAlpha(command.color.a * 0.25f),
                             command.color.WithAlpha(command.color.a * 0.25f));
}

// The tolerance of 1e-4 lets a rectangle 1000 pixels wide drift by 0.1 pixel at most before it
// counts as turned. The negated comparisons also send NaN to the mesh.
bool Renderer::CopyUpright(SDL_Texture* texture, const Affine2D& toPixels, Vec2 size, engine::Color color) {
    // Canvas y is up and pixel y down: upright is a > 0, d < 0 and nothing turned or sheared.
    if (!(toPixels.a > 0) || !(toPixels.d < 0) || std::fabs(toPixels.b) > 1e-4f * toPixels.a ||
        std::fabs(toPixels.c) > -1e-4f * toPixels.d)
        return false;
    // The rectangle is centred on the local origin, so its corner lies half the scaled size away.
    Vec2 centre = toPixels.Apply({0, 0});
    const float w = std::fabs(size.x) * toPixels.a, h = std::fabs(size.y) * -toPixels.d;
    Copy(texture, {centre.x - w / 2, centre.y - h / 2, w, h}, 0, color);
    return true;
}

bool Renderer::CopyTurned(SDL_Texture* texture, const Affine2D& toPixels, Vec2 size, engine::Color color) {
    if (!_software || !_shapeFills)
        return false;
    // A turn without shear: the local axes stay square to each other, and y stays a quarter turn
    // back from x on the screen as it is upright (not mirrored).
    const float lengthX = std::hypot(toPixels.a, toPixels.b), lengthY = std::hypot(toPixels.c, toPixels.d);
    // The dot product of the two axes is near 0 when they are square to each other. Upright has a
    // > 0 and d < 0, so its determinant is negative, and a positive one means mirrored.
    if (!(lengthX > 0) || !(lengthY > 0) ||
        std::fabs(toPixels.a * toPixels.c + toPixels.b * toPixels.d) > 1e-4f * lengthX * lengthY ||
        toPixels.a * toPixels.d - toPixels.b * toPixels.c > 0)
        return false;
    Vec2 centre = toPixels.Apply({0, 0});
    const float w = std::fabs(size.x) * lengthX, h = std::fabs(size.y) * lengthY;
    // Pixel y points down, so the angle grows clockwise, as SDL expects: an x axis pointing
    // straight down (a = 0, b = 1) gives 90.
    const double degrees = std::atan2(toPixels.b, toPixels.a) * 180 / engine::kPi;
    Copy(texture, {centre.x - w / 2, centre.y - h / 2, w, h}, degrees, color);
    return true;
}

void Renderer::Copy(SDL_Texture* texture, const SDL_FRect& box, double degrees, engine::Color color) {
    // The copy bypasses the mesh, so what was batched before it is drawn first to stay underneath.
    Flush();
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (degrees == 0)
        SDL_RenderCopyF(_renderer, texture, nullptr, &box);
    else
        SDL_RenderCopyExF(_renderer, texture, nullptr, &box, degrees, nullptr, SDL_FLIP_NONE);
    // The texture is shared: the next user finds it untinted.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++_drawCalls;
}

void Renderer::UseTexture(SDL_Texture* texture) {
    // Call this before adding vertices: a batch is drawn with a single texture, and vertices added
    // earlier would otherwise be drawn with the wrong one.
    if (texture != _batchTexture)
        Flush();
    _batchTexture = texture;
}

void Renderer::Flush() {
    // An empty batch costs no call, so callers may flush freely.
    if (!_mesh.Empty()) {
        _mesh.Draw(_renderer, _batchTexture);
        ++_drawCalls;
    }
}

}  // namespace desktop
