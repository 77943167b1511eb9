#include "desktop/DiscMasks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace desktop {
namespace {

// Texels per pixel: at two, the fading edge's ends fall on texel centres along the axes, so that
// linear filtering gives the straight sides the mesh's one-pixel ramp and not a two-pixel one.
constexpr int kDetail = DiscMasks::kTexelsPerPixel;

// Texels from a disc's centre texel to the edge of its square, where its fading edge has ended.
int ReachOf(int radius) {
    return kDetail * (radius + 1);
}

}  // namespace

float DiscMasks::Coverage(float radius, float distance) {
    return std::clamp(radius + 0.5f - distance, 0.f, 1.f);
}

DiscMasks::DiscMasks(SDL_Renderer* renderer, int spareRows) {
    // Rows of squares, smallest first; a clear texel between them keeps neighbours apart under
    // linear filtering.
    int x = 1, y = 1, rowHeight = 0;
    for (int r = 1; r <= kLargestRadius; ++r) {
        const int side = 2 * ReachOf(r) + 1;
        if (x + side + 1 > kWidth)
            x = 1, y += rowHeight + 1, rowHeight = 0;
        _centres[r] = {x + ReachOf(r), y + ReachOf(r)};
        x += side + 1;
        rowHeight = std::max(rowHeight, side);
    }
    _discRows = y + rowHeight + 1;
    _height = _discRows + std::max(spareRows, 0);

    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, kWidth, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) {
        engine::Log::Error(std::string("No disc masks: ") + SDL_GetError());
        return;
    }
    SDL_FillRect(pixels, nullptr, 0x00ffffff);
    for (int r = 1; r <= kLargestRadius; ++r) {
        const SDL_Point c = _centres[r];
        const int reach = ReachOf(r);
        for (int dy = -reach; dy <= reach; ++dy) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + (c.y + dy) * pixels->pitch);
            for (int dx = -reach; dx <= reach; ++dx) {
                float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy)) / kDetail;
                float cover = Coverage(static_cast<float>(r), distance);
                auto alpha = static_cast<Uint32>(std::lround(cover * 255));
                row[c.x + dx] = (alpha << 24) | 0x00ffffff;
            }
        }
    }
    _texture = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_FreeSurface(pixels);
    if (!_texture) {
        engine::Log::Error(std::string("No disc masks: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
}

DiscMasks::~DiscMasks() {
    if (_texture)
        SDL_DestroyTexture(_texture);
}

SDL_FPoint DiscMasks::Centre(int radius) const {
    const SDL_Point c = _centres[std::clamp(radius, 1, kLargestRadius)];
    return {(c.x + 0.5f) / kWidth, (c.y + 0.5f) / _height};
}

}  // namespace desktop
