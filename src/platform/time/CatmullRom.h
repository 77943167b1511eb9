#pragma once
// Catmull-Rom curves through a list of points. Each end gets one extra control point mirrored
// beyond it (2·p0 − p1 and 2·pn − pn−1), and the curve parameter t in [0, 1] spreads evenly over
// the segments: segment i covers t in [i / (n − 1), (i + 1) / (n − 1)].
#include <vector>

#include "platform/Math.h"

namespace engine {

class CatmullRom {
  public:
    // The point at t; the first point for t <= 0, the last for t >= 1. A single point is itself.
    static Vec3 Evaluate(const std::vector<Vec3>& points, float t);

    // The swipe trail: N = (points + 2) × samplesPerPoint samples at t = k / N for k = 1 .. N, into
    // `out` (its storage is reused). The last sample is the last point; the first point itself is
    // not repeated. Fewer than two points are copied as they are.
    static void Smooth(const std::vector<Vec3>& points, std::vector<Vec3>& out, int samplesPerPoint = 8);

    // Arc-length lookup, so that a path tween moves at an even speed.
    class Path {
      public:
        explicit Path(std::vector<Vec3> points, int samplesPerSegment = 16);
        // The point at the fraction `s` of the curve's length.
        Vec3 AtDistanceFraction(float s) const;
        float Length() const { return _lengths.empty() ? 0 : _lengths.back(); }

      private:
        std::vector<Vec3> _points;
        std::vector<float> _lengths;  // cumulative length at sample i of _params
        std::vector<float> _params;
    };
};

// Index of the point nearest to `point` (3-D distance); the lowest index wins a tie; -1 when empty.
int NearestPointIndex(Vec3 point, const std::vector<Vec3>& points);

}  // namespace engine
