/*
 * Builds triangles in pixel coordinates for rounded rectangles, outlines, lines and textured
 * quads, gathering them in _vertices and _indices until Draw submits the batch with one texture
 * and clears it. Plain shapes smooth their edges with geometry: solid vertices lie half a pixel
 * inside the true edge and transparent ones half a pixel outside, so alpha fades across one pixel.
 * The two OverDiscs methods read that fade from discs in a texture instead. They return false
 * before adding anything when no disc fits, so a caller can turn to the plain method.
 */
#include "desktop/Mesh.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::Affine2D;
using engine::Color;
using engine::kPi;
using engine::Vec2;

namespace {

constexpr float kFringe = 0.5f;  // half the width of the fading edge, in pixels

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
Vec2 Normalized(Vec2 v) {
    // Near-zero vectors give zero instead of a division by almost nothing.
    float len = v.Length();
    return len > 1e-6f ? v * (1 / len) : Vec2{0, 0};
}
SDL_Color Transparent(SDL_Color c) {
    return {c.r, c.g, c.b, 0};
}

// Segments for a full circle of `radius` pixels: about one every two pixels, within bounds.
int CircleSegments(float radius) {
    // Radius 20 gives 31 segments; radius 5 would give 7 and is raised to 12.
    return std::clamp(static_cast<int>(kPi * radius * 0.5f), 12, 96);
}

std::vector<Vec2> Transformed(const Affine2D& t, const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points)
        out.push_back(t.Apply(p));
    return out;
}

// Outward unit normals of a closed outline's vertices, lengthened at corners so that an offset edge
// stays parallel to the original.
std::vector<Vec2> OutwardNormals(const std::vector<Vec2>& outline) {
    size_t n = outline.size();
    float area = 0;
    for (size_t i = 0; i < n; ++i)
        area += Cross(outline[i], outline[(i + 1) % n]);
    // The sum is twice the signed area, and its sign tells which way the outline runs. Flipping by
    // it makes the normals point outward even after a transform that mirrors the shape.
    float side = area >= 0 ? 1.f : -1.f;
    std::vector<Vec2> edgeNormals(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = outline[(i + 1) % n] - outline[i];
        edgeNormals[i] = Normalized(Vec2{e.y, -e.x} * side);
    }
    std::vector<Vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 before = edgeNormals[(i + n - 1) % n], after = edgeNormals[i];
        Vec2 v = Normalized(before + after);
        // At a square corner the dot product is 0.707, so the normal grows to 1.414 and both edges
        // move by exactly 1. The floor of 0.25 limits the length to 4, or a very sharp corner
        // would throw out a long spike.
        float cosHalf = std::max(Dot(v, after), 0.25f);
        normals[i] = v * (1 / cosHalf);
    }
    return normals;
}

}  // namespace

SDL_Color ToSdl(Color color) {
    // Clamping first keeps the cast within a byte; 0.5 becomes 127.5 and rounds to 128.
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

float ScaleOf(const Affine2D& t) {
    // The root of the determinant is the geometric mean of the two scales: stretching by 2 and 8
    // gives 4. Turning or mirroring does not change it.
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

// Points run counter-clockwise with y up, starting at the right end of the top right corner's arc.
// A rounded corner has cornerSegments + 1 points, a sharp one just one, so two outlines made with
// the same segment count can still differ in length.
std::vector<Vec2> RoundedRectOutline(Vec2 size, float radius, int cornerSegments) {
    float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
    float r = std::clamp(radius, 0.f, std::min(hw, hh));
    std::vector<Vec2> out;
    if (r <= 0 || cornerSegments < 1) {
        out = {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}};
        return out;
    }
    const Vec2 centres[4] = {{hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}, {hw - r, -hh + r}};
    // Where the radius takes a whole side, neighbouring corners meet in one point; keep it once.
    bool sharedTopBottom = hw - r <= 1e-5f * hw, sharedSides = hh - r <= 1e-5f * hh;
    for (int corner = 0; corner < 4; ++corner) {
        // Odd corners follow the top or bottom side, even ones a vertical side. A full circle with
        // 4 segments a corner gets 5, 4, 4 and 3 points, 16 in all.
        bool shared = corner > 0 && ((corner % 2 == 1) ? sharedTopBottom : sharedSides);
        for (int s = (shared ? 1 : 0); s <= cornerSegments; ++s) {
            // This point would fall on the outline's very first one, which was already added by
            // corner 0.
            if (corner == 3 && s == cornerSegments && sharedSides)
                break;
            float angle = (corner + static_cast<float>(s) / cornerSegments) * kPi / 2;
            out.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * r);
        }
    }
    return out;
}

int Mesh::Vertex(Vec2 p, SDL_Color color) {
    // The texture coordinate does not depend on the position, so a solid shape can share a batch
    // with textured ones.
    _vertices.push_back({{p.x, p.y}, color, _solidUv});
    return static_cast<int>(_vertices.size()) - 1;
}

void Mesh::Triangle(int a, int b, int c) {
    _indices.insert(_indices.end(), {a, b, c});
}

void Mesh::Clear() {
    _vertices.clear();
    _indices.clear();
}

// Moves the triangles with a fully transparent vertex to the front, keeping the order within both
// groups. It works across the whole batch, so shapes that overlap may blend in another order than
// they were added. _sorted is a member so that its memory is reused.
void Mesh::PutEdgesFirst() {
    auto isEdge = [&](size_t t) {
        for (size_t k = 0; k < 3; ++k) {
            if (_vertices[_indices[t + k]].color.a == 0)
                return true;
        }
        return false;
    };
    _sorted.clear();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t t = 0; t + 2 < _indices.size(); t += 3) {
            if (isEdge(t) == (pass == 0))
                _sorted.insert(_sorted.end(), _indices.begin() + t, _indices.begin() + t + 3);
        }
    }
    _indices.swap(_sorted);
}

void Mesh::Draw(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!Empty()) {
        SDL_RenderGeometry(renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
    }
    // Clearing keeps the vectors' capacity, so later batches of similar size need no new memory.
    Clear();
}

// Fills with a fan around the mean of the points, which needs a convex outline, and adds a ring of
// two triangles per edge for the fade. `colors` must have an entry for each outline point.
void Mesh::FillConvex(const std::vector<Vec2>& outline, const std::vector<SDL_Color>& colors) {
    size_t n = outline.size();
    if (n < 3)
        return;
    std::vector<Vec2> normals = OutwardNormals(outline);
    Vec2 centre;
    int r = 0, g = 0, b = 0, a = 0;
    for (size_t i = 0; i < n; ++i) {
        centre = centre + outline[i] * (1.f / n);
        r += colors[i].r, g += colors[i].g, b += colors[i].b, a += colors[i].a;
    }
    int count = static_cast<int>(n);
    // The channels are summed as ints because a byte would overflow; the middle gets their
    // average, so a gradient runs on through the fan.
    SDL_Color mid{static_cast<Uint8>(r / count), static_cast<Uint8>(g / count), static_cast<Uint8>(b / count),
                  static_cast<Uint8>(a / count)};
    int c = Vertex(centre, mid);
    // From here the vertices come in pairs, solid then transparent: point i has first + 2i and
    // first + 2i + 1. The modulo below joins the last point to the first.
    int first = static_cast<int>(_vertices.size());
    for (size_t i = 0; i < n; ++i) {
        Vertex(outline[i] - normals[i] * kFringe, colors[i]);
        Vertex(outline[i] + normals[i] * kFringe, Transparent(colors[i]));
    }
    for (int i = 0; i < count; ++i) {
        int in0 = first + 2 * i, out0 = in0 + 1;
        int in1 = first + 2 * ((i + 1) % count), out1 = in1 + 1;
        Triangle(c, in0, in1);
        Triangle(in0, out0, out1);
        Triangle(in0, out1, in1);
    }
}

// Fills the ring between two outlines, pairing their points by index; hence both need the same
// count and starting corner.
void Mesh::Band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, SDL_Color color) {
    size_t n = outer.size();
    if (n < 3 || inner.size() != n)
        return;
    std::vector<Vec2> outerNormals = OutwardNormals(outer), innerNormals = OutwardNormals(inner);
    int first = static_cast<int>(_vertices.size());
    for (size_t i = 0; i < n; ++i) {
        Vertex(outer[i] + outerNormals[i] * kFringe, Transparent(color));
        Vertex(outer[i] - outerNormals[i] * kFringe, color);
        // The inner outline's normals point into the band, so its solid vertex lies on the plus
        // side and its transparent one towards the hole.
        Vertex(inner[i] + innerNormals[i] * kFringe, color);
        Vertex(inner[i] - innerNormals[i] * kFringe, Transparent(color));
    }
    int count = static_cast<int>(n);
    for (int i = 0; i < count; ++i) {
        int a = first + 4 * i, b = first + 4 * ((i + 1) % count);
        // The four vertices per point make three strips: the outer fade, the solid middle and the
        // inner fade.
        for (int k = 0; k < 3; ++k) {
            Triangle(a + k, b + k, b + k + 1);
            Triangle(a + k, b + k + 1, a + k + 1);
        }
    }
}

void Mesh::Disc(Vec2 centre, float radius, SDL_Color color, float fromAngle, float sweep, bool fringe) {
    int segments =
        std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * CircleSegments(radius))));
    // Below half a pixel of radius the solid part shrinks to the centre and only the fade is left.
    float core = fringe ? std::max(radius - kFringe, 0.f) : radius;
    int c = Vertex(centre, color);
    int first = static_cast<int>(_vertices.size());
    // One more rim point than segments, since the sweep may stop short of a full circle; in a full
    // one the last point lies on the first. The straight sides of a partial disc get no fade.
    for (int s = 0; s <= segments; ++s) {
        float angle = fromAngle + sweep * s / segments;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        Vertex(centre + dir * core, color);
        if (fringe)
            Vertex(centre + dir * (radius + kFringe), Transparent(color));
    }
    int stride = fringe ? 2 : 1;
    for (int s = 0; s < segments; ++s) {
        int in0 = first + stride * s, in1 = in0 + stride;
        Triangle(c, in0, in1);
        if (fringe) {
            Triangle(in0, in0 + 1, in1 + 1);
            Triangle(in0, in1 + 1, in1);
        }
    }
}

void Mesh::AddRoundedRect(const Affine2D& toPixels, Vec2 size, float radius, Color top, Color bottom) {
    float scale = ScaleOf(toPixels);
    // The segment count follows the radius on screen, while the outline itself is built in local
    // units. A quarter of the circle goes to each corner.
    int segments = std::max(1, CircleSegments(radius * scale) / 4);
    std::vector<Vec2> local = RoundedRectOutline(size, radius, segments);
    std::vector<SDL_Color> colors;
    colors.reserve(local.size());
    float hh = std::fabs(size.y) / 2;
    // Colours are taken from the local height before the transform, so the gradient turns with the
    // shape: y = hh gives `top`, y = -hh gives `bottom`.
    for (Vec2 p : local)
        colors.push_back(ToSdl(hh > 0 ? Lerp(top, bottom, (hh - p.y) / (2 * hh)) : top));
    // The fade is added after the transform, so it stays one pixel wide at any scale.
    FillConvex(Transformed(toPixels, local), colors);
}

bool Mesh::AddRoundedRectOverDiscs(const Affine2D& toPixels, Vec2 size, float radius, Color top, Color bottom,
                                   const DiscMasks& masks) {
    // Turned or mirrored is fine; stretched one way, the corners would be ellipses with a fading
    // edge wider one way than the other.
    const float sx = std::hypot(toPixels.a, toPixels.b), sy = std::hypot(toPixels.c, toPixels.d);
    // Both axes must be equally long to a thousandth and at right angles; the negated test also
    // turns away NaN.
    if (!(sx > 0) || std::fabs(sx - sy) > 1e-3f * sx ||
        std::fabs(toPixels.a * toPixels.c + toPixels.b * toPixels.d) > 1e-3f * sx * sy)
        return false;
    const float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
    const float r = std::clamp(radius, 0.f, std::min(hw, hh));
    const int discRadius = static_cast<int>(std::lround(r * sx));
    if (!masks.Has(discRadius))
        return false;
    // A disc pixel in local units: the corner's radius over the disc's, about one screen pixel.
    const float k = r / discRadius;
    // Four columns and rows cut the shape into nine cells, of which the corners keep their size.
    // At scale 1, a 100 by 40 box with radius 10 has k = 1, columns at -51, -40, 40, 51 and rows
    // at -21, -10, 10, 21.
    const float xs[4] = {-hw - k, -hw + r, hw - r, hw + k}, ys[4] = {-hh - k, -hh + r, hh - r, hh + k};
    // Texture offsets from the disc's centre, in disc pixels: its edge and one pixel beyond on the
    // outside, its centre line along the straight sides and over the middle.
    const float reach = static_cast<float>(discRadius + 1);
    const float offsets[4] = {-reach, 0, 0, reach};
    const SDL_FPoint centre = masks.Centre(discRadius), pixel = masks.Pixel();
    int first = static_cast<int>(_vertices.size());
    for (int j = 0; j < 4; ++j) {
        // The outermost rows lie k beyond the shape, so the clamp keeps them at the pure end
        // colours.
        const float t = hh > 0 ? std::clamp((hh - ys[j]) / (2 * hh), 0.f, 1.f) : 0.f;
        const SDL_Color c = ToSdl(Lerp(top, bottom, t));
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = toPixels.Apply({xs[i], ys[j]});
            _vertices.push_back(
                {{p.x, p.y}, c, {centre.x + offsets[i] * pixel.x, centre.y + offsets[j] * pixel.y}});
        }
    }
    _quads.clear();
    for (int j = 0; j < 3; ++j) {
        if (!(ys[j + 1] > ys[j]))
            continue;  // the corners meet: no straight side between them
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] > xs[i])
                _quads.push_back(first + 4 * j + i);
        }
    }
    Quads(_quads, 4);
    return true;
}

// Each entry is the first vertex of a cell, whose next row starts rowLength later. With two or
// more cells, the separate loops keep the halves of one cell from following each other, the
// pairing that `strip` in AddPolyline avoids too.
void Mesh::Quads(const std::vector<int>& firsts, int rowLength) {
    for (int v : firsts)
        Triangle(v, v + 1, v + rowLength + 1);
    for (int v : firsts)
        Triangle(v, v + rowLength + 1, v + rowLength);
}

void Mesh::AddRoundedRectOutline(const Affine2D& toPixels, Vec2 size, float radius, float thickness,
                                 Color color) {
    // At half the shorter side the hole closes, so a greater thickness changes nothing.
    float t = std::clamp(thickness, 0.f, std::min(std::fabs(size.x), std::fabs(size.y)) / 2);
    if (t <= 0)
        return;
    float scale = ScaleOf(toPixels);
    int segments = std::max(1, CircleSegments(radius * scale) / 4);
    Vec2 innerSize{std::fabs(size.x) - 2 * t, std::fabs(size.y) - 2 * t};
    // Taking the thickness off the radius keeps both arcs on one centre and the band evenly wide:
    // radius 10 and thickness 3 leave 7. Radius 2 and thickness 3 leave 0, a sharp inner corner.
    float innerRadius = std::max(radius - t, 0.f);
    std::vector<Vec2> outer = RoundedRectOutline(size, radius, segments);
    std::vector<Vec2> inner = RoundedRectOutline(innerSize, innerRadius, segments);
    if (inner.size() != outer.size()) {
        // Sharp inner corners: repeat each corner point so the two outlines pair up.
        inner = RoundedRectOutline(innerSize, std::max(innerRadius, 1e-3f), segments);
    }
    Band(Transformed(toPixels, outer), Transformed(toPixels, inner), ToSdl(color));
}

// Fills a fading wedge around an existing centre vertex. The caller passes the vertices at both
// ends and only those between are created, so the wedge shares its sides with the neighbouring
// strips. With a single segment it adds no vertex.
void Mesh::Arc(int centre, Vec2 at, float radius, SDL_Color color, float fromAngle, float sweep,
               int firstCore, int firstFringe, int lastCore, int lastFringe) {
    int segments =
        std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * CircleSegments(radius))));
    float core = std::max(radius - kFringe, 0.f);
    int prevCore = firstCore, prevFringe = firstFringe;
    for (int s = 1; s <= segments; ++s) {
        int nextCore = lastCore, nextFringe = lastFringe;
        if (s < segments) {
            float angle = fromAngle + sweep * s / segments;
            Vec2 dir{std::cos(angle), std::sin(angle)};
            nextCore = Vertex(at + dir * core, color);
            nextFringe = Vertex(at + dir * (radius + kFringe), Transparent(color));
        }
        Triangle(centre, prevCore, nextCore);
        Triangle(prevCore, prevFringe, nextFringe);
        Triangle(prevCore, nextFringe, nextCore);
        prevCore = nextCore, prevFringe = nextFringe;
    }
}

// Returns _scratch, so the result holds only until the next call. Points within a hundredth of a
// pixel of the last kept one are dropped; every remaining pair then has a usable direction.
const std::vector<Vec2>& Mesh::LinePixels(const Affine2D& toPixels, const std::vector<Vec2>& points) {
    _scratch.clear();
    for (Vec2 p : points) {
        Vec2 q = toPixels.Apply(p);
        if (_scratch.empty() || (q - _scratch.back()).Length() > 0.01f)
            _scratch.push_back(q);
    }
    return _scratch;
}

void Mesh::AddPolyline(const Affine2D& toPixels, const std::vector<Vec2>& points, float thickness,
                       Color color) {
    const std::vector<Vec2>& px = LinePixels(toPixels, points);
    float half = thickness * ScaleOf(toPixels) / 2;
    if (px.empty() || half <= 0)
        return;
    // Lines thinner than the fringe fade instead of vanishing.
    SDL_Color c = ToSdl(color.WithAlpha(color.a * std::min(1.f, 2 * half)));
    // A line whose points all fall together also ends up here and is drawn as a dot.
    if (px.size() == 1) {
        Disc(px[0], half, c, 0, 2 * kPi, true);
        return;
    }
    float core = std::max(half - kFringe, 0.f);
    // Each end of a segment has five vertices across: fringe, core, centre, core, fringe. Neighbouring
    // segments share the centre, and joins and caps reuse the segments' own vertices, so that no seam
    // between triangles can let the background through.
    struct End {
        int fringe[2], core[2], centre;
    };
    auto makeEnd = [&](Vec2 p, Vec2 n, int centre) {
        End e;
        // A centre of -1 asks for a new vertex; at a join the existing one is passed in and
        // shared.
        e.centre = centre >= 0 ? centre : Vertex(p, c);
        for (int side = 0; side < 2; ++side) {
            float sign = side == 0 ? 1.f : -1.f;
            e.core[side] = Vertex(p + n * (core * sign), c);
            e.fringe[side] = Vertex(p + n * ((half + kFringe) * sign), Transparent(c));
        }
        return e;
    };
    auto strip = [&](const End& a, const End& b) {
        const int across[2][5] = {{a.fringe[0], a.core[0], a.centre, a.core[1], a.fringe[1]},
                                  {b.fringe[0], b.core[0], b.centre, b.core[1], b.fringe[1]}};
        // No two triangles in a row share an edge: SDL's software renderer takes such a pair for a
        // rectangle when it looks axis-aligned and one colour, draws it as one and rounds it unlike
        // its neighbours, which leaves gaps. The solid halves come first, then the fading edges.
        const int order[8][2] = {{2, 1}, {2, 2}, {1, 1}, {1, 2}, {1, 0}, {1, 3}, {2, 0}, {2, 3}};
        // k counts the four cells across the line from side 0 to side 1, and the first number
        // picks which half of that cell is drawn.
        for (const auto& [triangleHalf, k] : order) {
            if (triangleHalf == 1)
                Triangle(across[0][k], across[1][k], across[1][k + 1]);
            else
                Triangle(across[0][k], across[1][k + 1], across[0][k + 1]);
        }
    };
    auto angleOf = [](Vec2 v) { return std::atan2(v.y, v.x); };

    Vec2 d = Normalized(px[1] - px[0]);
    Vec2 n{-d.y, d.x};
    End first = makeEnd(px[0], n, -1);
    // The cap starts at n and sweeps half a turn through -d, so it bulges backwards, away from the
    // line.
    Arc(first.centre, px[0], half, c, angleOf(n), kPi, first.core[0], first.fringe[0], first.core[1],
        first.fringe[1]);
    End start = first;
    for (size_t i = 0; i + 1 < px.size(); ++i) {
        End end = makeEnd(px[i + 1], n, -1);
        strip(start, end);
        if (i + 2 == px.size()) {
            // Starting from -n makes the same half turn pass through d, beyond the end; that is
            // why side 1 comes first here.
            Arc(end.centre, px[i + 1], half, c, angleOf(n * -1), kPi, end.core[1], end.fringe[1], end.core[0],
                end.fringe[0]);
            break;
        }
        Vec2 next = Normalized(px[i + 2] - px[i + 1]);
        Vec2 n2{-next.y, next.x};
        End following = makeEnd(px[i + 1], n2, end.centre);
        // Round join on the outer side of the turn; on the inner side the segments overlap.
        float turn = Cross(d, next);
        // A positive cross product turns towards n, so the outside is side 1. Going from (1, 0) to
        // (0, 1), a is (0, -1) and b is (1, 0), which gives a sweep of a quarter turn.
        int side = turn > 0 ? 1 : 0;
        Vec2 a = side == 0 ? n : n * -1, b = side == 0 ? n2 : n2 * -1;
        float sweep = std::atan2(Cross(a, b), Dot(a, b));
        Arc(end.centre, px[i + 1], half, c, angleOf(a), sweep, end.core[side], end.fringe[side],
            following.core[side], following.fringe[side]);
        // The next segment must start from `following`, whose vertices stand square to the new
        // direction, not from `end`.
        d = next, n = n2, start = following;
    }
}

bool Mesh::AddPolylineOverDiscs(const Affine2D& toPixels, const std::vector<Vec2>& points, float thickness,
                                Color color, const DiscMasks& masks) {
    const float half = thickness * ScaleOf(toPixels) / 2;
    // A half width of 5.2 takes the disc of radius 5 and stretches it a little: reach is 6 * 5.2 /
    // 5 = 6.24 pixels.
    const int discRadius = static_cast<int>(std::lround(half));
    // The discs and segments overlap, so a translucent colour would be blended twice there and
    // show darker or denser spots.
    if (color.a < 1 || !(half >= 1) || !masks.Has(discRadius))
        return false;
    const std::vector<Vec2>& px = LinePixels(toPixels, points);
    const SDL_Color c = ToSdl(color);
    // Out to the end of the fading edge, in pixels and in the texture.
    const float reach = (discRadius + 1) * half / discRadius;
    const SDL_FPoint centre = masks.Centre(discRadius), pixel = masks.Pixel();
    const float u = (discRadius + 1) * pixel.x, v = (discRadius + 1) * pixel.y;
    _quads.clear();
    // Corners round the quad; kept as two rows of two.
    auto quad = [&](const Vec2 at[4], const SDL_FPoint uv[4]) {
        _quads.push_back(static_cast<int>(_vertices.size()));
        // Corners 0, 1, 3, 2 become the rows that Quads expects with a row length of 2.
        for (int k : {0, 1, 3, 2})
            _vertices.push_back({{at[k].x, at[k].y}, c, uv[k]});
    };
    // A whole disc at each point gives the round joins and caps without working out any turn.
    for (Vec2 p : px) {
        const Vec2 at[4] = {{p.x - reach, p.y - reach},
                            {p.x + reach, p.y - reach},
                            {p.x + reach, p.y + reach},
                            {p.x - reach, p.y + reach}};
        const SDL_FPoint uv[4] = {{centre.x - u, centre.y - v},
                                  {centre.x + u, centre.y - v},
                                  {centre.x + u, centre.y + v},
                                  {centre.x - u, centre.y + v}};
        quad(at, uv);
    }
    // Along a segment the texture is read down the disc's middle column: there it fades with the
    // distance from the line alone.
    for (size_t i = 0; i + 1 < px.size(); ++i) {
        // n is already as long as `reach`, so adding and subtracting it gives the strip's two
        // outer edges, fade included.
        const Vec2 d = Normalized(px[i + 1] - px[i]), n{-d.y * reach, d.x * reach};
        const Vec2 at[4] = {px[i] + n, px[i + 1] + n, px[i + 1] - n, px[i] - n};
        const SDL_FPoint uv[4] = {{centre.x, centre.y - v},
                                  {centre.x, centre.y - v},
                                  {centre.x, centre.y + v},
                                  {centre.x, centre.y + v}};
        quad(at, uv);
    }
    Quads(_quads, 2);
    return true;
}

// The colour tints the texture, and the quad has no fading edge of its own.
void Mesh::AddTexturedQuad(const Affine2D& toPixels, Vec2 size, Color color, SDL_FRect uv) {
    SDL_Color c = ToSdl(color);
    // The sign of the size is kept here, so a negative width or height mirrors the picture.
    float hw = size.x / 2, hh = size.y / 2;
    const Vec2 corners[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    const float right = uv.x + uv.w, bottom = uv.y + uv.h;
    // Corners run from the top left with y up, while the texture's v grows downwards, so uv.y
    // belongs to the upper edge.
    const SDL_FPoint uvs[4] = {{uv.x, uv.y}, {right, uv.y}, {right, bottom}, {uv.x, bottom}};
    int first = static_cast<int>(_vertices.size());
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels.Apply(corners[i]);
        _vertices.push_back({{p.x, p.y}, c, uvs[i]});
    }
    Triangle(first, first + 1, first + 2);
    Triangle(first, first + 2, first + 3);
}

}  // namespace desktop
