#include "desktop/OffscreenTarget.h"

#include <SDL_image.h>

#include "platform/Log.h"

namespace desktop {

OffscreenTarget::OffscreenTarget(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface)
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer)
        engine::Log::Error(std::string("Offscreen renderer unavailable: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
}

SDL_Color OffscreenTarget::Pixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
        return {0, 0, 0, 255};
    auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c;
    SDL_GetRGBA(value, _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenTarget::SavePng(const std::string& path) const {
    if (!_surface || IMG_SavePNG(_surface, path.c_str()) != 0) {
        engine::Log::Error("Could not write \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace desktop
