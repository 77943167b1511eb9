/*
 * Decides whether two trigger areas overlap by carrying both into canvas space through their
 * nodes' matrices and comparing them there. Two circles compare centre distance, two boxes look
 * for a separating axis, and a mixed pair measures from the circle's centre to the box. Touching
 * counts as overlap in each test.
 */
#include "platform/scene/Trigger2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/scene/Node.h"

namespace engine {
namespace {

struct Circle {
    Vec2 centre;
    float radius;
};
using Quad = std::array<Vec2, 4>;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

Circle CircleOf(const Trigger2D& t, const Affine2D& m) {
    // The root of the determinant is the geometric mean of the axis scales, so a stretched circle
    // stays a circle: scales 4 and 1 give 2. The absolute value admits mirrored matrices.
    float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    return {m.Apply(t.offset), t.radius * scale};
}

// Corners go round the box in order, as the edge loops below rely on.
Quad QuadOf(const Trigger2D& t, const Affine2D& m) {
    Vec2 h = t.boxSize * 0.5f;
    return {m.Apply(t.offset + Vec2{-h.x, -h.y}), m.Apply(t.offset + Vec2{h.x, -h.y}),
            m.Apply(t.offset + Vec2{h.x, h.y}), m.Apply(t.offset + Vec2{-h.x, h.y})};
}

bool Separated(const Quad& a, const Quad& b, Vec2 axis) {
    float aMin = Dot(a[0], axis), aMax = aMin, bMin = Dot(b[0], axis), bMax = bMin;
    for (int i = 1; i < 4; ++i) {
        aMin = std::min(aMin, Dot(a[i], axis));
        aMax = std::max(aMax, Dot(a[i], axis));
        bMin = std::min(bMin, Dot(b[i], axis));
        bMax = std::max(bMax, Dot(b[i], axis));
    }
    // Strict comparisons, so boxes that only touch are not separated.
    return aMax < bMin || bMax < aMin;
}

bool QuadsOverlap(const Quad& a, const Quad& b) {
    for (const Quad* q : {&a, &b}) {
        // Two edges per box are enough: an affine matrix keeps opposite edges parallel.
        for (int i = 0; i < 2; ++i) {
            Vec2 edge = (*q)[i + 1] - (*q)[i];
            if (Separated(a, b, {-edge.y, edge.x}))
                return false;
        }
    }
    return true;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Dot(ab, ab);
    // Clamping keeps the nearest point on the segment: from (0,0) to (10,0) with p (13,4), t falls
    // from 1.3 to 1 and the distance is 5.
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return (p - (a + ab * t)).Length();
}

// Looks for the same side of every edge, whichever side that is, because a mirrored matrix
// reverses the winding.
bool Inside(Vec2 p, const Quad& q) {
    bool positive = false, negative = false;
    for (int i = 0; i < 4; ++i) {
        Vec2 e = q[(i + 1) % 4] - q[i];
        float cross = e.x * (p.y - q[i].y) - e.y * (p.x - q[i].x);
        positive |= cross > 0;
        negative |= cross < 0;
    }
    return !(positive && negative);
}

bool CircleQuad(const Circle& c, const Quad& q) {
    // A small circle deep inside a large box reaches no edge, so the loop alone would miss it.
    if (Inside(c.centre, q))
        return true;
    for (int i = 0; i < 4; ++i) {
        if (DistanceToSegment(c.centre, q[i], q[(i + 1) % 4]) <= c.radius)
            return true;
    }
    return false;
}

}  // namespace

bool Trigger2D::Overlaps(const Trigger2D& a, const Trigger2D& b) {
    if (!a.GetNode() || !b.GetNode())
        return false;
    Affine2D ma = a.GetNode()->GetCanvasMatrix(), mb = b.GetNode()->GetCanvasMatrix();
    if (a.shape == Shape::Circle && b.shape == Shape::Circle) {
        Circle ca = CircleOf(a, ma), cb = CircleOf(b, mb);
        return (ca.centre - cb.centre).Length() <= ca.radius + cb.radius;
    }
    if (a.shape == Shape::Box && b.shape == Shape::Box)
        return QuadsOverlap(QuadOf(a, ma), QuadOf(b, mb));
    if (a.shape == Shape::Circle)
        return CircleQuad(CircleOf(a, ma), QuadOf(b, mb));
    return CircleQuad(CircleOf(b, mb), QuadOf(a, ma));
}

}  // namespace engine
