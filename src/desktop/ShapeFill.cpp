#include "desktop/ShapeFill.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "desktop/Mesh.h"

namespace desktop {

using engine::Affine2D;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kFringe = 0.5f;  // half the width of the fading edge, as in the mesh

// An upright shape in pixels: a rounded box, or a ring when `hole` is set.
struct Shape {
    float cx, cy, hw, hh;  // centre and half size
    float r;               // corner radius
    float hole = -1;       // a ring's inner edge, from the centre; < 0: solid
    Color top, bottom;     // colours at the top and bottom edges on screen
};

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Distance from the pixel point to the outline, positive outside.
float Distance(const Shape& s, float x, float y) {
    float qx = std::fabs(x - s.cx) - (s.hw - s.r), qy = std::fabs(y - s.cy) - (s.hh - s.r);
    float d = s.r > 0 ? Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - s.r
                      : std::max(qx, qy);
    if (s.hole >= 0)
        d = std::max(d, s.hole - Length(x - s.cx, y - s.cy));
    return d;
}

// How much of the pixel centred there the shape covers: the mesh's fringe, a ramp one pixel wide.
float Coverage(float distance) {
    return std::clamp(kFringe - distance, 0.f, 1.f);
}

// Half the width of the row at `qy` (its distance in from the corners' centres, see Distance) where
// the distance to the outline is below `limit`; negative when nowhere.
float Reach(const Shape& s, float qy, float limit) {
    float edge = s.r + limit;
    if (qy >= edge)
        return -1;
    if (qy > 0 && s.r > 0)
        return s.hw - s.r + std::sqrt(edge * edge - qy * qy);
    return s.hw + limit;
}

// Pixels whose centres lie strictly within `reach` of the centre.
void SpanOf(float cx, float reach, int& x0, int& x1) {
    x0 = static_cast<int>(std::floor(cx - reach - 0.5f)) + 1;
    x1 = static_cast<int>(std::ceil(cx + reach - 0.5f));
}

Uint32 Pack(SDL_Color c) {
    return 0xff000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
}

// `colour` (alpha 255) at `alpha` of 255 over other pixels, two channels at a time; the rounding is
// the renderer's own to within one step.
class Paint {
  public:
    Paint(Uint32 colour, Uint32 alpha)
        : _colour(colour),
          _alpha(alpha),
          _rb((colour & 0xff00ff) * alpha + 0x800080),
          _ag(((colour >> 8) & 0xff00ff) * alpha + 0x800080),
          _keep(255 - alpha) {}
    Uint32 Over(Uint32 under) const {
        Uint32 rb = (under & 0xff00ff) * _keep + _rb;
        rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
        Uint32 ag = ((under >> 8) & 0xff00ff) * _keep + _ag;
        ag = (ag + ((ag >> 8) & 0xff00ff)) & 0xff00ff00;
        return rb | ag;
    }
    // Over() on a run of pixels, four at a time where the processor can.
    void OverRun(Uint32* pixels, int count) const {
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(static_cast<short>(_keep));
        auto lane = [&](int shift) { return static_cast<short>(((_colour >> shift) & 0xff) * _alpha + 128); };
        const __m128i add =
            _mm_set_epi16(lane(24), lane(16), lane(8), lane(0), lane(24), lane(16), lane(8), lane(0));
        auto blend = [&](__m128i wide) {
            __m128i v = _mm_add_epi16(_mm_mullo_epi16(wide, keep), add);
            return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
        };
        for (; i + 4 <= count; i += 4) {
            __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
            __m128i low = blend(_mm_unpacklo_epi8(under, zero)), high = blend(_mm_unpackhi_epi8(under, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
        }
#endif
        for (; i < count; ++i)
            pixels[i] = Over(pixels[i]);
    }

  private:
    Uint32 _colour, _alpha, _rb, _ag, _keep;
};

class Rows {
  public:
    Rows(const PixelTarget& target, const Shape& shape) : _shape(shape) {
        SDL_Rect all{0, 0, target.surface->w, target.surface->h};
        if (!SDL_IntersectRect(&all, &target.clip, &_clip))
            _clip = {0, 0, 0, 0};
        _pixels = static_cast<Uint8*>(target.surface->pixels);
        _pitch = target.surface->pitch;
    }

    void Draw() {
        const Shape& s = _shape;
        int first = std::max(static_cast<int>(std::floor(s.cy - s.hh - kFringe)), _clip.y);
        int end = std::min(static_cast<int>(std::ceil(s.cy + s.hh + kFringe)), _clip.y + _clip.h);
        for (int y = first; y < end; ++y)
            Row(y);
    }

  private:
    void Row(int y) {
        const Shape& s = _shape;
        const float yc = static_cast<float>(y) + 0.5f;
        const float qy = std::fabs(yc - s.cy) - (s.hh - s.r);
        const float outer = Reach(s, qy, kFringe);
        if (outer < 0)
            return;
        SetColour(yc);
        if (_alpha == 0)
            return;
        auto* row = reinterpret_cast<Uint32*>(_pixels + static_cast<std::ptrdiff_t>(y) * _pitch);
        int o0, o1;
        SpanOf(s.cx, outer, o0, o1);
        if (s.hole >= 0) {
            // A ring is drawn pixel by pixel, all but its hole.
            int h0 = o1, h1 = o1;
            float dy = yc - s.cy, clear = s.hole - kFringe;
            if (clear > std::fabs(dy))
                SpanOf(s.cx, std::sqrt(clear * clear - dy * dy), h0, h1);
            Edge(row, yc, o0, std::min(h0, o1));
            Edge(row, yc, std::max(h1, o0), o1);
            return;
        }
        int i0 = o1, i1 = o1;
        if (float inner = Reach(s, qy, -kFringe); inner >= 0)
            SpanOf(s.cx, inner, i0, i1);
        Edge(row, yc, o0, i0);
        Solid(row, i0, i1);
        Edge(row, yc, i1, o1);
    }

    void SetColour(float yc) {
        const Shape& s = _shape;
        Color c = s.top;
        if (!(s.top == s.bottom)) {
            float t = std::clamp((yc - (s.cy - s.hh)) / (2 * s.hh), 0.f, 1.f);
            c = {s.top.r + (s.bottom.r - s.top.r) * t, s.top.g + (s.bottom.g - s.top.g) * t,
                 s.top.b + (s.bottom.b - s.top.b) * t, s.top.a + (s.bottom.a - s.top.a) * t};
        }
        SDL_Color sdl = ToSdl(c);
        _colour = Pack(sdl);
        _alpha = sdl.a;
    }

    void Solid(Uint32* row, int x0, int x1) {
        x0 = std::max(x0, _clip.x), x1 = std::min(x1, _clip.x + _clip.w);
        if (x1 <= x0)
            return;
        if (_alpha == 255) {
            std::fill(row + x0, row + x1, _colour);
            return;
        }
        Paint(_colour, _alpha).OverRun(row + x0, x1 - x0);
    }

    void Edge(Uint32* row, float yc, int x0, int x1) {
        x0 = std::max(x0, _clip.x), x1 = std::min(x1, _clip.x + _clip.w);
        for (int x = x0; x < x1; ++x) {
            float cover = Coverage(Distance(_shape, static_cast<float>(x) + 0.5f, yc));
            auto alpha = static_cast<Uint32>(cover * static_cast<float>(_alpha) + 0.5f);
            if (alpha == 255)
                row[x] = _colour;
            else if (alpha > 0)
                row[x] = Paint(_colour, alpha).Over(row[x]);
        }
    }

    Shape _shape;
    SDL_Rect _clip{};
    Uint8* _pixels = nullptr;
    int _pitch = 0;
    Uint32 _colour = 0, _alpha = 0;
};

// SDL draws a triangle with its corners moved down to whole pixels, so the mesh's fading edge always
// centres on a pixel's centre; the outline is moved the same way to draw the same pixels. An edge on
// the boundary goes the way the mesh's rounding errors take it: inwards.
float Snap(float edge, float inwards) {
    return std::floor(edge - kFringe + inwards * 1e-3f) + kFringe;
}

// `shape`'s box with its edges snapped as the mesh's are.
Shape Snapped(Shape shape) {
    float left = Snap(shape.cx - shape.hw, 1), right = Snap(shape.cx + shape.hw, -1);
    float top = Snap(shape.cy - shape.hh, 1), bottom = Snap(shape.cy + shape.hh, -1);
    float hole = shape.hole >= 0 ? std::max(shape.r - shape.hole, 0.f) : -1;
    shape.cx = (left + right) / 2, shape.cy = (top + bottom) / 2;
    shape.hw = (right - left) / 2, shape.hh = (bottom - top) / 2;
    shape.r = std::min(shape.r, std::min(shape.hw, shape.hh));
    if (hole >= 0)
        shape.hole = std::max(shape.r - hole, 0.f);
    return shape;
}

// The scale of an upright `toPixels`, or false when it turns or shears.
bool Upright(const Affine2D& toPixels, float& scaleX, float& scaleY) {
    scaleX = std::fabs(toPixels.a), scaleY = std::fabs(toPixels.d);
    return std::fabs(toPixels.b) <= 1e-4f * scaleX && std::fabs(toPixels.c) <= 1e-4f * scaleY && scaleX > 0 &&
           scaleY > 0;
}

bool Even(float scaleX, float scaleY) {
    return std::fabs(scaleX - scaleY) <= 1e-3f * std::max(scaleX, scaleY);
}

void Draw(const PixelTarget& target, const Shape& shape) {
    if (SDL_MUSTLOCK(target.surface) && SDL_LockSurface(target.surface) != 0)
        return;
    Rows(target, Snapped(shape)).Draw();
    if (SDL_MUSTLOCK(target.surface))
        SDL_UnlockSurface(target.surface);
}

}  // namespace

bool PixelTarget::Supports(const SDL_Surface* surface) {
    return surface && surface->pixels &&
           (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
            surface->format->format == SDL_PIXELFORMAT_RGB888);
}

bool FillRoundedRect(const PixelTarget& target, const Affine2D& toPixels, Vec2 size, float radius, Color top,
                     Color bottom) {
    float scaleX, scaleY;
    if (!PixelTarget::Supports(target.surface) || !Upright(toPixels, scaleX, scaleY))
        return false;
    const float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
    const float r = std::clamp(radius, 0.f, std::min(hw, hh));
    if (r > 0 && !Even(scaleX, scaleY))
        return false;
    Vec2 centre = toPixels.Apply({0, 0});
    // Local y is up; on screen the local top is at the top unless the transform flips it.
    const bool flipped = toPixels.d > 0;
    Shape shape{centre.x,
                centre.y,
                hw * scaleX,
                hh * scaleY,
                r * scaleX,
                -1,
                flipped ? bottom : top,
                flipped ? top : bottom};
    if (shape.hw < 1 || shape.hh < 1)
        return false;
    Draw(target, shape);
    return true;
}

bool FillRing(const PixelTarget& target, const Affine2D& toPixels, float diameter, float thickness,
              Color color) {
    float scaleX, scaleY;
    if (!PixelTarget::Supports(target.surface) || !Upright(toPixels, scaleX, scaleY) || !Even(scaleX, scaleY))
        return false;
    const float radius = std::fabs(diameter) / 2 * scaleX;
    const float band = std::clamp(thickness, 0.f, std::fabs(diameter) / 2) * scaleX;
    if (radius < 1)
        return false;
    if (band <= 0)
        return true;  // nothing to see, as with the mesh
    Vec2 centre = toPixels.Apply({0, 0});
    Draw(target, Shape{centre.x, centre.y, radius, radius, radius, radius - band, color, color});
    return true;
}

}  // namespace desktop
