#include "desktop/ShapeFill.h"

#include <algorithm>
#include <cmath>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

#include "desktop/Mesh.h"

namespace desktop {

using engine::Affine2D;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kFringe = 0.5f;     // half the width of the fading edge, as in the mesh
constexpr float kSnapShift = 0.5f;  // how far SDL's rounding moves a turned mesh, on average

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

// `colour` into a run of pixels, eight at a time where the processor can: at -O2 the compiler keeps
// std::fill a loop of single stores.
void FillRun(Uint32* pixels, int count, Uint32 colour) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i wide = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 8 <= count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), wide);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i + 4), wide);
    }
#endif
    for (; i < count; ++i)
        pixels[i] = colour;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The blend of Paint::OverRun eight pixels at a time, on processors that have the wider registers;
// the same sums as the four-pixel loop, so the same pixels. Returns how many pixels it blended.
__attribute__((target("avx2"))) inline __m256i BlendEight(__m256i wide, __m256i keep, __m256i add) {
    __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(wide, keep), add);
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

__attribute__((target("avx2"))) int OverRunEight(Uint32* pixels, int count, __m128i keep4, __m128i add4) {
    const __m256i zero = _mm256_setzero_si256(), keep = _mm256_broadcastsi128_si256(keep4),
                  add = _mm256_broadcastsi128_si256(add4);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
        __m256i low = BlendEight(_mm256_unpacklo_epi8(under, zero), keep, add),
                high = BlendEight(_mm256_unpackhi_epi8(under, zero), keep, add);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), _mm256_packus_epi16(low, high));
    }
    return i;
}

bool HasEightWide() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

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
#if defined(__x86_64__) && defined(__GNUC__)
        if (count >= 16 && HasEightWide())
            i = OverRunEight(pixels, count, keep, add);
#endif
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

// Where a row of pixels meets a convex shape, gathered from the parts the shape is the union of.
struct RowHull {
    float yc;  // the row's centre line
    float lo = 1e30f, hi = -1e30f;

    bool Empty() const { return !(lo < hi); }
    void Disc(Vec2 c, float radius) {
        float dy = yc - c.y;
        if (std::fabs(dy) < radius) {
            float w = std::sqrt(radius * radius - dy * dy);
            lo = std::min(lo, c.x - w), hi = std::max(hi, c.x + w);
        }
    }
    // A turned box: the points within [low0, high0] along `axis0` from `origin` and within
    // [low1, high1] along `axis1` (unit vectors); each bound is linear in x along the row.
    void Box(Vec2 origin, Vec2 axis0, float low0, float high0, Vec2 axis1, float low1, float high1) {
        float from = -1e30f, to = 1e30f;
        auto within = [&](Vec2 axis, float low, float high) {
            const float coef = axis.x, offset = (yc - origin.y) * axis.y - origin.x * axis.x;
            if (std::fabs(coef) < 1e-6f) {
                if (offset < low || offset > high)
                    from = 1e30f, to = -1e30f;
                return;
            }
            float x0 = (low - offset) / coef, x1 = (high - offset) / coef;
            from = std::max(from, std::min(x0, x1)), to = std::min(to, std::max(x0, x1));
        };
        within(axis0, low0, high0);
        within(axis1, low1, high1);
        if (from < to)
            lo = std::min(lo, from), hi = std::max(hi, to);
    }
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
            FillRun(row + x0, x1 - x0, _colour);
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

// A rounded box of one colour turned by any angle, in pixels: `u` and `v` its unit axes, `hw` and
// `hh` its half size along them, `r` its corner radius.
class TurnedBox {
  public:
    TurnedBox(const PixelTarget& target, Vec2 centre, Vec2 u, Vec2 v, float hw, float hh, float r,
              SDL_Color colour)
        : _c(centre), _u(u), _v(v), _hw(hw), _hh(hh), _r(r), _colour(Pack(colour)), _alpha(colour.a) {
        SDL_Rect all{0, 0, target.surface->w, target.surface->h};
        if (!SDL_IntersectRect(&all, &target.clip, &_clip))
            _clip = {0, 0, 0, 0};
        _pixels = static_cast<Uint8*>(target.surface->pixels);
        _pitch = target.surface->pitch;
    }

    void Draw() {
        const float extent = std::fabs(_u.y) * _hw + std::fabs(_v.y) * _hh + kFringe;
        int first = std::max(static_cast<int>(std::floor(_c.y - extent)), _clip.y);
        int end = std::min(static_cast<int>(std::ceil(_c.y + extent)) + 1, _clip.y + _clip.h);
        for (int y = first; y < end; ++y)
            Row(y);
    }

  private:
    // The row's pixels within `grow` of the outline (inside it when negative).
    bool Reach(float yc, float grow, int& x0, int& x1) const {
        float ax = _hw - _r, ay = _hh - _r, radius = _r + grow;
        if (radius < 0)
            ax += radius, ay += radius, radius = 0;
        if (ax < 0 || ay < 0)
            return false;
        RowHull hull{yc};
        hull.Box(_c, _u, -(ax + radius), ax + radius, _v, -ay, ay);
        hull.Box(_c, _u, -ax, ax, _v, -(ay + radius), ay + radius);
        for (float sx : {-1.f, 1.f}) {
            for (float sy : {-1.f, 1.f})
                hull.Disc(_c + _u * (sx * ax) + _v * (sy * ay), radius);
        }
        if (hull.Empty())
            return false;
        SpanOf((hull.lo + hull.hi) / 2, (hull.hi - hull.lo) / 2, x0, x1);
        x0 = std::max(x0, _clip.x), x1 = std::min(x1, _clip.x + _clip.w);
        return x0 < x1;
    }

    float Distance(float x, float y) const {
        Vec2 d{x - _c.x, y - _c.y};
        float qx = std::fabs(d.x * _u.x + d.y * _u.y) - (_hw - _r);
        float qy = std::fabs(d.x * _v.x + d.y * _v.y) - (_hh - _r);
        return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - _r;
    }

    void Row(int y) {
        const float yc = static_cast<float>(y) + 0.5f;
        int o0, o1;
        if (!Reach(yc, kFringe, o0, o1))
            return;
        auto* row = reinterpret_cast<Uint32*>(_pixels + static_cast<std::ptrdiff_t>(y) * _pitch);
        int i0 = o1, i1 = o1;
        if (!Reach(yc, -kFringe, i0, i1))
            i0 = i1 = o1;
        i0 = std::max(i0, o0), i1 = std::max(i1, i0);
        Edge(row, yc, o0, i0);
        if (_alpha == 255)
            FillRun(row + i0, i1 - i0, _colour);
        else if (i1 > i0)
            Paint(_colour, _alpha).OverRun(row + i0, i1 - i0);
        Edge(row, yc, i1, o1);
    }

    void Edge(Uint32* row, float yc, int x0, int x1) const {
        for (int x = x0; x < x1; ++x) {
            float cover = Coverage(Distance(static_cast<float>(x) + 0.5f, yc));
            auto alpha = static_cast<Uint32>(cover * static_cast<float>(_alpha) + 0.5f);
            if (alpha == 255)
                row[x] = _colour;
            else if (alpha > 0)
                row[x] = Paint(_colour, alpha).Over(row[x]);
        }
    }

    Vec2 _c, _u, _v;
    float _hw, _hh, _r;
    Uint32 _colour, _alpha;
    SDL_Rect _clip{};
    Uint8* _pixels = nullptr;
    int _pitch = 0;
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

// The scale of a `toPixels` that turns (or mirrors) without shearing and scales evenly, which leaves a
// circle the same circle; false otherwise.
bool EvenTurn(const Affine2D& toPixels, float& scaleX, float& scaleY) {
    scaleX = Length(toPixels.a, toPixels.b), scaleY = Length(toPixels.c, toPixels.d);
    return scaleX > 0 && scaleY > 0 && Even(scaleX, scaleY) &&
           std::fabs(toPixels.a * toPixels.c + toPixels.b * toPixels.d) <= 1e-4f * scaleX * scaleY;
}

void Draw(const PixelTarget& target, const Shape& shape) {
    if (SDL_MUSTLOCK(target.surface) && SDL_LockSurface(target.surface) != 0)
        return;
    Rows(target, Snapped(shape)).Draw();
    if (SDL_MUSTLOCK(target.surface))
        SDL_UnlockSurface(target.surface);
}

// A polyline in pixels as segments with round ends: the union of the discs swept along it. Each
// pixel takes the coverage of the segment nearest to it, so that where the line overlaps itself it
// is drawn once, as the layer of a translucent mesh line shows it.
class Strokes {
  public:
    Strokes(const PixelTarget& target, const std::vector<Vec2>& points, float half, SDL_Color colour)
        : _colour(Pack(colour)), _alpha(colour.a) {
        SDL_Rect all{0, 0, target.surface->w, target.surface->h};
        if (!SDL_IntersectRect(&all, &target.clip, &_clip))
            _clip = {0, 0, 0, 0};
        _pixels = static_cast<Uint8*>(target.surface->pixels);
        _pitch = target.surface->pitch;
        // As the mesh's: solid out to `core`, fading to nothing at `half` + the fringe.
        const float core = std::max(half - kFringe, 0.f);
        _outer = half + kFringe;
        _ramp = _outer - core;
        _inner = half >= kFringe ? core : -1;
        if (points.size() == 1)
            _segments.push_back(MakeSegment(points[0], points[0]));  // a dot
        for (size_t i = 0; i + 1 < points.size(); ++i)
            _segments.push_back(MakeSegment(points[i], points[i + 1]));
    }

    void Draw() {
        float top = 1e30f, bottom = -1e30f;
        for (const Segment& s : _segments)
            top = std::min(top, s.minY), bottom = std::max(bottom, s.maxY);
        int first = std::max(static_cast<int>(std::floor(top - _outer)), _clip.y);
        int end = std::min(static_cast<int>(std::ceil(bottom + _outer)) + 1, _clip.y + _clip.h);
        for (int y = first; y < end; ++y)
            Row(y);
    }

  private:
    struct Segment {
        Vec2 a, dir;  // start and unit direction (zero for a dot)
        float length;
        float minY, maxY;
    };
    struct Span {
        int x0, x1;  // pixels [x0, x1)
        const Segment* segment;
    };

    static Segment MakeSegment(Vec2 a, Vec2 b) {
        Vec2 d = b - a;
        float length = d.Length();
        Vec2 dir = length > 1e-6f ? d * (1 / length) : Vec2{0, 0};
        return {a, dir, length, std::min(a.y, b.y), std::max(a.y, b.y)};
    }

    static float DistanceTo(const Segment& s, float x, float y) {
        Vec2 p{x - s.a.x, y - s.a.y};
        float t = std::clamp(p.x * s.dir.x + p.y * s.dir.y, 0.f, s.length);
        return Length(p.x - s.dir.x * t, p.y - s.dir.y * t);
    }

    // Where the row at `yc` lies within `radius` of the segment: the ends' discs and the band
    // between them, one interval as the shape is convex. False when the row misses it.
    static bool Reach(const Segment& s, float yc, float radius, float& lo, float& hi) {
        RowHull hull{yc};
        hull.Disc(s.a, radius);
        hull.Disc(s.a + s.dir * s.length, radius);
        if (s.length > 0)
            hull.Box(s.a, s.dir, 0, s.length, Vec2{-s.dir.y, s.dir.x}, -radius, radius);
        lo = hull.lo, hi = hull.hi;
        return !hull.Empty();
    }

    void Row(int y) {
        const float yc = static_cast<float>(y) + 0.5f;
        _outerSpans.clear(), _innerSpans.clear();
        for (const Segment& s : _segments) {
            if (yc <= s.minY - _outer || yc >= s.maxY + _outer)
                continue;
            float lo, hi;
            if (!Reach(s, yc, _outer, lo, hi))
                continue;
            int x0, x1;
            SpanOf((lo + hi) / 2, (hi - lo) / 2, x0, x1);
            _outerSpans.push_back({x0, x1, &s});
            if (_inner > 0 && Reach(s, yc, _inner, lo, hi)) {
                SpanOf((lo + hi) / 2, (hi - lo) / 2, x0, x1);
                _innerSpans.push_back({x0, x1, &s});
            }
        }
        if (_outerSpans.empty())
            return;
        auto* row = reinterpret_cast<Uint32*>(_pixels + static_cast<std::ptrdiff_t>(y) * _pitch);
        Merge(_innerSpans);
        // Walk the outer spans' union; solid runs inside, the fading edge pixel by pixel.
        _runs = _outerSpans;
        Merge(_runs);
        size_t solid = 0;
        for (const Span& run : _runs) {
            int x = std::max(run.x0, _clip.x);
            const int end = std::min(run.x1, _clip.x + _clip.w);
            while (x < end) {
                while (solid < _innerSpans.size() && _innerSpans[solid].x1 <= x)
                    ++solid;
                if (solid < _innerSpans.size() && _innerSpans[solid].x0 <= x) {
                    int to = std::min(_innerSpans[solid].x1, end);
                    Solid(row, x, to);
                    x = to;
                    continue;
                }
                int to = solid < _innerSpans.size() ? std::min(_innerSpans[solid].x0, end) : end;
                for (; x < to; ++x)
                    EdgePixel(row, x, yc);
            }
        }
    }

    // Sorts spans and joins those that touch; the joined span keeps no segment.
    static void Merge(std::vector<Span>& spans) {
        if (spans.size() == 1 && spans[0].x0 < spans[0].x1)
            return;  // a lone segment, as most lines are
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
        size_t out = 0;
        for (const Span& s : spans) {
            if (s.x1 <= s.x0)
                continue;
            if (out > 0 && s.x0 <= spans[out - 1].x1) {
                spans[out - 1].x1 = std::max(spans[out - 1].x1, s.x1);
                spans[out - 1].segment = nullptr;
            } else {
                spans[out++] = s;
            }
        }
        spans.resize(out);
    }

    void Solid(Uint32* row, int x0, int x1) {
        if (x1 <= x0)
            return;
        if (_alpha == 255)
            FillRun(row + x0, x1 - x0, _colour);
        else
            Paint(_colour, _alpha).OverRun(row + x0, x1 - x0);
    }

    void EdgePixel(Uint32* row, int x, float yc) {
        const float xc = static_cast<float>(x) + 0.5f;
        float nearest = 1e30f;
        for (const Span& s : _outerSpans) {
            if (x >= s.x0 && x < s.x1)
                nearest = std::min(nearest, DistanceTo(*s.segment, xc, yc));
        }
        float cover = std::clamp((_outer - nearest) / _ramp, 0.f, 1.f);
        auto alpha = static_cast<Uint32>(cover * static_cast<float>(_alpha) + 0.5f);
        if (alpha == 255)
            row[x] = _colour;
        else if (alpha > 0)
            row[x] = Paint(_colour, alpha).Over(row[x]);
    }

    Uint32 _colour, _alpha;
    SDL_Rect _clip{};
    Uint8* _pixels = nullptr;
    int _pitch = 0;
    float _outer = 0, _inner = 0, _ramp = 1;
    std::vector<Segment> _segments;
    std::vector<Span> _outerSpans, _innerSpans, _runs;
};

// A box of one colour under a turn (not a shear, nor an uneven scale with rounded corners).
bool FillTurned(const PixelTarget& target, const Affine2D& toPixels, float hw, float hh, float r,
                Color colour) {
    const float lengthU = Length(toPixels.a, toPixels.b), lengthV = Length(toPixels.c, toPixels.d);
    if (!(lengthU > 0) || !(lengthV > 0))
        return false;
    const Vec2 u{toPixels.a / lengthU, toPixels.b / lengthU}, v{toPixels.c / lengthV, toPixels.d / lengthV};
    if (std::fabs(u.x * v.x + u.y * v.y) > 1e-4f || (r > 0 && !Even(lengthU, lengthV)))
        return false;
    if (hw * lengthU < 1 || hh * lengthV < 1)
        return false;
    SDL_Color sdl = ToSdl(colour);
    if (sdl.a == 0)
        return true;
    if (SDL_MUSTLOCK(target.surface) && SDL_LockSurface(target.surface) != 0)
        return true;
    // Moved as SDL's rounding moves the mesh, on average.
    const Vec2 centre = toPixels.Apply({0, 0}) - Vec2{kSnapShift, kSnapShift};
    TurnedBox(target, centre, u, v, hw * lengthU, hh * lengthV, r * lengthU, sdl).Draw();
    if (SDL_MUSTLOCK(target.surface))
        SDL_UnlockSurface(target.surface);
    return true;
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
    if (!PixelTarget::Supports(target.surface))
        return false;
    const float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
    const float r = std::clamp(radius, 0.f, std::min(hw, hh));
    if (!Upright(toPixels, scaleX, scaleY))
        return top == bottom && FillTurned(target, toPixels, hw, hh, r, top);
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
    if (!PixelTarget::Supports(target.surface) || !EvenTurn(toPixels, scaleX, scaleY))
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

bool FillPolyline(const PixelTarget& target, const Affine2D& toPixels, const std::vector<Vec2>& points,
                  float thickness, Color color) {
    if (!PixelTarget::Supports(target.surface))
        return false;
    // The points as the mesh takes them: in pixels, without repeats.
    std::vector<Vec2> px;
    px.reserve(points.size());
    for (Vec2 p : points) {
        Vec2 q = toPixels.Apply(p);
        if (px.empty() || (q - px.back()).Length() > 0.01f)
            px.push_back(q);
    }
    const float half = thickness * ScaleOf(toPixels) / 2;
    if (px.empty() || !(half > 0))
        return true;  // nothing to see, as with the mesh
    // The mesh draws hairlines with gaps where its thin triangles miss pixel centres; they stay
    // meshes, as they are cheap, so that they look as they did.
    if (half < 1)
        return false;
    // SDL moves a triangle's corners down to whole pixels: half a pixel up and left on average.
    for (Vec2& p : px)
        p = p - Vec2{kSnapShift, kSnapShift};
    // Lines thinner than the fringe fade instead of vanishing.
    SDL_Color colour = ToSdl(color.WithAlpha(color.a * std::min(1.f, 2 * half)));
    if (colour.a == 0)
        return true;
    if (SDL_MUSTLOCK(target.surface) && SDL_LockSurface(target.surface) != 0)
        return true;
    Strokes(target, px, half, colour).Draw();
    if (SDL_MUSTLOCK(target.surface))
        SDL_UnlockSurface(target.surface);
    return true;
}

}  // namespace desktop
