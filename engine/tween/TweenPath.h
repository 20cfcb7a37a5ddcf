#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// The geometry of a path tween: a line through points (the first one is the
// start), walked at constant speed. Each segment is measured with a fixed
// number of subdivisions; positions are always exact points of the curve.
//   Linear       straight segments between the points;
//   CatmullRom   a smooth curve through every point (the ends mirrored);
//   CubicBezier  after the start, groups of three: first control point,
//                second control point, end point of the segment.
class TweenPath {
public:
    static constexpr int kDefaultSubdivisions = 10;

    TweenPath() = default;
    // Points that do not fill whole Bézier groups are dropped at the end.
    TweenPath(PathType type, std::vector<Vector3> points, int subdivisionsPerSegment = kDefaultSubdivisions);

    PathType type() const { return _type; }
    int segmentCount() const { return _segments; }
    float length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    const std::vector<Vector3>& points() const { return _points; }

    // The point at `percent` (0..1, clamped) of the path's length.
    Vector3 PointAt(float percent) const;
    // The point at parameter u of a segment (0..1 over that segment).
    Vector3 SegmentPoint(int segment, float u) const;

private:
    PathType _type = PathType::Linear;
    std::vector<Vector3> _points;
    int _segments = 0;
    int _subdivisions = kDefaultSubdivisions;
    std::vector<float> _lengths;  // cumulative length at each subdivision, from 0
};

} // namespace engine
