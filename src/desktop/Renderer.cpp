#include "desktop/Renderer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::Affine2D;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;

namespace {

// Texts are rendered at the node's scale rounded up to a power of two, so that a text that grows or
// shrinks in a tween reuses one texture instead of rendering every frame.
float ScaleBucket(float scale) {
    if (!(scale > 0))
        return 1;
    float bucket = std::exp2(std::ceil(std::log2(scale) - 0.05f));
    return std::clamp(bucket, 1.f / 16, 8.f);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : _renderer(renderer), _texts(renderer, _fonts), _images(renderer), _metrics(_fonts) {}

void Renderer::Draw(const engine::DrawList& list) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _view = CanvasView::FitCanvas(width, height, list.canvasWidth, list.canvasHeight);
    _drawCalls = 0;

    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_Rect canvas{static_cast<int>(std::floor(_view.left)), static_cast<int>(std::floor(_view.top)),
                    static_cast<int>(std::ceil(list.canvasWidth * _view.scale)),
                    static_cast<int>(std::ceil(list.canvasHeight * _view.scale))};
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(_renderer, &canvas);
    SDL_RenderSetClipRect(_renderer, &canvas);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    Affine2D canvasToPixels = _view.ToPixels();
    for (const DrawCommand& command : list.commands) {
        if (command.color.a <= 0 && (!command.gradient || command.color2.a <= 0))
            continue;
        Affine2D toPixels = canvasToPixels * command.transform;
        switch (command.kind) {
            case DrawKind::Rect:
                UseTexture(nullptr);
                _mesh.AddRoundedRect(toPixels, command.size, command.cornerRadius, command.color,
                                     command.gradient ? command.color2 : command.color);
                break;
            case DrawKind::Circle:
                UseTexture(nullptr);
                _mesh.AddRoundedRect(toPixels, {command.size.x, command.size.x}, command.size.x / 2,
                                     command.color, command.color);
                break;
            case DrawKind::Ring:
                UseTexture(nullptr);
                _mesh.AddRoundedRectOutline(toPixels, {command.size.x, command.size.x}, command.size.x / 2,
                                            command.thickness, command.color);
                break;
            case DrawKind::Polyline:
                UseTexture(nullptr);
                _mesh.AddPolyline(toPixels, command.points, command.thickness, command.color);
                break;
            case DrawKind::Image:
                DrawImage(command, toPixels);
                break;
            case DrawKind::Text:
                DrawText(command, toPixels);
                break;
        }
    }
    Flush();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _texts.EndFrame();
}

void Renderer::DrawImage(const DrawCommand& command, const Affine2D& toPixels) {
    SDL_Texture* texture = _images.Get(command.image);
    UseTexture(texture);
    if (texture)
        _mesh.AddTexturedQuad(toPixels, command.size, command.color);
    else
        _mesh.AddRoundedRect(toPixels, command.size, 0, command.color, command.color);
}

void Renderer::DrawText(const DrawCommand& command, const Affine2D& toPixels) {
    if (command.text.empty())
        return;
    engine::TextStyle style = command.style;
    style.size = SaneFontSize(style.size);
    float renderScale = _view.scale * ScaleBucket(ScaleOf(command.transform));
    int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * renderScale)));
    int wrap = command.size.x > 0 ? static_cast<int>(std::lround(command.size.x * renderScale)) : 0;
    const TextTexture& text = _texts.Get(command.text, style, pixelSize, wrap);

    Vec2 block;
    if (text.texture) {
        block = {text.width / renderScale, text.height / renderScale};
    } else {
        // No font: a faint box where the text would be.
        block = _metrics.Measure(command.text, style);
    }
    float boxWidth = command.size.x > 0 ? command.size.x : block.x;
    float dx = 0;
    if (style.align == engine::TextAlign::Left)
        dx = (block.x - boxWidth) / 2;
    else if (style.align == engine::TextAlign::Right)
        dx = (boxWidth - block.x) / 2;
    Affine2D placed = toPixels * Affine2D::Translate(dx, 0);
    UseTexture(text.texture);
    if (text.texture)
        _mesh.AddTexturedQuad(placed, block, command.color);
    else
        _mesh.AddRoundedRect(placed, block, 0, command.color.WithAlpha(command.color.a * 0.25f),
                             command.color.WithAlpha(command.color.a * 0.25f));
}

void Renderer::UseTexture(SDL_Texture* texture) {
    if (texture != _batchTexture)
        Flush();
    _batchTexture = texture;
}

void Renderer::Flush() {
    if (!_mesh.Empty()) {
        _mesh.Draw(_renderer, _batchTexture);
        ++_drawCalls;
    }
}

}  // namespace desktop
