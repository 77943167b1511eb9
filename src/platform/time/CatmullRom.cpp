/*
 * Evaluates smooth curves through control points, either at a plain parameter or at a fraction of
 * the curve's length. Smooth samples the plain parameter, so its points crowd where control points
 * lie close together. Path instead builds a table of parameters and cumulative lengths once, then
 * inverts it on lookup to give even speed.
 */
#include "platform/time/CatmullRom.h"

#include <algorithm>
#include <cfloat>

namespace engine {
namespace {

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents, such as (p2 -
// p0) / 2 at p1.
Vec3 Segment(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f *
               (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

}  // namespace

Vec3 CatmullRom::Evaluate(const std::vector<Vec3>& points, float t) {
    if (points.empty())
        return {};
    std::size_t n = points.size();
    if (n == 1 || t <= 0)
        return points.front();
    if (t >= 1)
        return points.back();
    std::size_t segments = n - 1;
    float u = t * static_cast<float>(segments);
    // With 4 points and t = 0.5, u is 1.5, giving segment 1 and local 0.5. The min keeps points[i
    // + 1] in range if u rounds up to the segment count.
    std::size_t i = std::min(static_cast<std::size_t>(u), segments - 1);
    float local = u - static_cast<float>(i);
    Vec3 p1 = points[i], p2 = points[i + 1];
    Vec3 p0 = i == 0 ? p1 * 2 - p2 : points[i - 1];
    Vec3 p3 = i + 2 < n ? points[i + 2] : p2 * 2 - p1;
    return Segment(p0, p1, p2, p3, local);
}

void CatmullRom::Smooth(const std::vector<Vec3>& points, std::vector<Vec3>& out, int samplesPerPoint) {
    // Clearing comes before points is read, so out must not be the same vector.
    out.clear();
    if (points.size() < 2) {
        out.insert(out.end(), points.begin(), points.end());
        return;
    }
    int count = static_cast<int>(points.size() + 2) * samplesPerPoint;
    out.reserve(count);
    for (int k = 1; k <= count; ++k)
        out.push_back(Evaluate(points, static_cast<float>(k) / static_cast<float>(count)));
}

CatmullRom::Path::Path(std::vector<Vec3> points, int samplesPerSegment) : _points(std::move(points)) {
    // At least one sample even for an empty or single-point list, so the division below is
    // defined.
    int samples = std::max<int>(1, static_cast<int>(_points.size()) - 1) * std::max(1, samplesPerSegment);
    float total = 0;
    Vec3 previous = Evaluate(_points, 0);
    for (int i = 0; i <= samples; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(samples);
        Vec3 p = Evaluate(_points, t);
        total += Vec3::Distance(previous, p);
        previous = p;
        _params.push_back(t);
        _lengths.push_back(total);
    }
}

Vec3 CatmullRom::Path::AtDistanceFraction(float s) const {
    if (_points.empty())
        return {};
    float length = Length();
    if (length <= 0 || s <= 0)
        return s >= 1 ? _points.back() : _points.front();
    if (s >= 1)
        return _points.back();
    float target = s * length;
    // Lengths never decrease, so the search is valid. With lengths 0, 1, 3, params 0, 0.5, 1 and s
    // = 0.5, the target 1.5 lands at i = 2, f = 0.25 and t = 0.625.
    auto it = std::lower_bound(_lengths.begin(), _lengths.end(), target);
    std::size_t i = static_cast<std::size_t>(it - _lengths.begin());
    if (i == 0)
        return _points.front();
    float span = _lengths[i] - _lengths[i - 1];
    float f = span > 0 ? (target - _lengths[i - 1]) / span : 0;
    return Evaluate(_points, _params[i - 1] + (_params[i] - _params[i - 1]) * f);
}

int NearestPointIndex(Vec3 point, const std::vector<Vec3>& points) {
    int best = -1;
    float bestDistance = FLT_MAX;
    for (std::size_t i = 0; i < points.size(); ++i) {
        float d = Vec3::Distance(point, points[i]);
        // A NaN or infinite distance fails this test, so -1 can also come back for a non-empty
        // list.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace engine
