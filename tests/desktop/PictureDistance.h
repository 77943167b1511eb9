#pragma once
// How far two pictures of one size are apart, for comparing two ways of drawing the same list.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "desktop/OffscreenTarget.h"

namespace desktop {

// The mean difference of a channel; how far a pixel lies outside the range of the other picture's
// pixels a step around it (an edge drawn smoother or moved by less than a pixel keeps that near 0, a
// shape in the wrong place or size does not); and how many pixels differ visibly at all.
struct PictureDistance {
    double mean = 0;
    int outsideNeighbours = 0;
    double shareOff = 0;  // of the pixels, those with a channel more than 8 apart
    int worstInside = 0;  // the largest difference where neither picture shows an edge a step around
};

// The lowest and highest value of a channel in the pixels a step around (x, y), edges clamped.
inline std::pair<int, int> NeighbourRange(const OffscreenTarget& in, int x, int y,
                                          Uint8 SDL_Color::*channel) {
    int low = 255, high = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int v = in.Pixel(std::clamp(x + dx, 0, in.Width() - 1), std::clamp(y + dy, 0, in.Height() - 1)).*
                    channel;
            low = std::min(low, v), high = std::max(high, v);
        }
    }
    return {low, high};
}

inline int OutsideNeighbours(const OffscreenTarget& from, const OffscreenTarget& in, int x, int y) {
    SDL_Color p = from.Pixel(x, y);
    int worst = 0;
    for (auto channel : {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b}) {
        auto [low, high] = NeighbourRange(in, x, y, channel);
        worst = std::max({worst, low - p.*channel, p.*channel - high});
    }
    return worst;
}

// How much a channel varies in the pixels a step around; small away from the edges of shapes.
inline int Spread(const OffscreenTarget& in, int x, int y) {
    int spread = 0;
    for (auto channel : {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b}) {
        auto [low, high] = NeighbourRange(in, x, y, channel);
        spread = std::max(spread, high - low);
    }
    return spread;
}

inline PictureDistance Compare(const OffscreenTarget& a, const OffscreenTarget& b) {
    PictureDistance d;
    long total = 0, off = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            SDL_Color p = a.Pixel(x, y), q = b.Pixel(x, y);
            total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            int diff = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            off += diff > 8;
            if (diff == 0)
                continue;
            d.outsideNeighbours =
                std::max({d.outsideNeighbours, OutsideNeighbours(a, b, x, y), OutsideNeighbours(b, a, x, y)});
            if (diff > d.worstInside && std::max(Spread(a, x, y), Spread(b, x, y)) <= 16)
                d.worstInside = diff;
        }
    }
    const double pixels = static_cast<double>(a.Width()) * a.Height();
    d.mean = static_cast<double>(total) / (3 * pixels);
    d.shareOff = static_cast<double>(off) / pixels;
    return d;
}

}  // namespace desktop
