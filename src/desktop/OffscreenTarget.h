#pragma once
// A software renderer drawing into memory: screenshots and renderer tests need no display at all.
#include <SDL.h>

#include <string>

#include "platform/Math.h"

namespace desktop {

class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Ok() const { return _renderer != nullptr; }
    SDL_Renderer* Renderer() const { return _renderer; }
    // The pixels the renderer draws into.
    SDL_Surface* Surface() const { return _surface; }
    int Width() const { return _surface ? _surface->w : 0; }
    int Height() const { return _surface ? _surface->h : 0; }
    // The colour at a pixel (0..255 per channel); black outside.
    SDL_Color Pixel(int x, int y) const;
    // Writes what was drawn as a PNG; false (logged) when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // The same for any opaque ARGB8888 picture (a window's, read back).
    static bool SavePng(const SDL_Surface* picture, const std::string& path);

  private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace desktop
