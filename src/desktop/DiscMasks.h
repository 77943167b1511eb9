#pragma once
// Anti-aliased discs of whole-pixel radii in one texture (white, coverage in alpha), with the same
// one-pixel fading edge as the mesh. On a GPU renderer, where every thin triangle costs the driver
// work, a rounded corner drawn as a quad over a quarter of a disc replaces a fan of triangles.
#include <SDL.h>

namespace desktop {

class DiscMasks {
  public:
    static constexpr int kLargestRadius = 48;
    static constexpr int kTexelsPerPixel = 2;

    // `spareRows`: clear rows below the discs, for the texts that share the texture.
    explicit DiscMasks(SDL_Renderer* renderer, int spareRows = 0);
    ~DiscMasks();
    DiscMasks(const DiscMasks&) = delete;
    DiscMasks& operator=(const DiscMasks&) = delete;

    // Null when the texture could not be made (then every shape stays a mesh).
    SDL_Texture* Texture() const { return _texture; }
    bool Has(int radius) const { return _texture && radius >= 1 && radius <= kLargestRadius; }
    // Texture coordinates (0..1) of the centre of the disc of `radius` pixels; 1 <= radius <= largest.
    SDL_FPoint Centre(int radius) const;
    // One pixel of a disc in texture coordinates.
    SDL_FPoint Pixel() const {
        return {static_cast<float>(kTexelsPerPixel) / kWidth, static_cast<float>(kTexelsPerPixel) / _height};
    }
    // A point well inside a disc: fully covered, whatever the filtering.
    SDL_FPoint Solid() const { return Centre(kLargestRadius); }

    // The clear rows below the discs.
    SDL_Rect Spare() const { return {0, _discRows, kWidth, _height - _discRows}; }
    SDL_Point Size() const { return {kWidth, _height}; }

    // The coverage the mesh's fading edge gives a pixel `distance` pixels from the centre of a disc
    // of `radius` pixels.
    static float Coverage(float radius, float distance);

  private:
    static constexpr int kWidth = 1024;
    SDL_Texture* _texture = nullptr;
    int _height = 0;
    int _discRows = 0;
    SDL_Point _centres[kLargestRadius + 1]{};  // texel of each disc's centre
};

}  // namespace desktop
