/*
 * Turns a fraction of a path's length into a point on it. The constructor walks the curve once
 * through SegmentPoint and stores the running sum of the chord lengths; PointAt searches that
 * table and calls SegmentPoint again with the parameter it finds. The type, points and segment
 * count must therefore be settled before measuring. More subdivisions make the speed more even,
 * but don't change the curve.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

TweenPath::TweenPath(PathType type, std::vector<Vector3> points, int subdivisionsPerSegment)
    : _type(type), _points(std::move(points)), _subdivisions(std::max(1, subdivisionsPerSegment)) {
    const int count = static_cast<int>(_points.size());
    if (count < 2) {
        _segments = 0;
    } else if (_type == PathType::CubicBezier) {
        // One start plus groups of three: 9 points give (9 - 1) / 3 = 2 segments and are cut to 7.
        // With 2 or 3 points there is no segment and only the start stays.
        _segments = (count - 1) / 3;
        _points.resize(static_cast<size_t>(_segments * 3 + 1));
    } else {
        _segments = count - 1;
    }
    // The leading 0 gives each subdivision an entry at both its ends.
    _lengths.assign(1, 0.0f);
    _lengths.reserve(static_cast<size_t>(_segments * _subdivisions + 1));
    for (int s = 0; s < _segments; ++s) {
        Vector3 previous = SegmentPoint(s, 0.0f);
        for (int i = 1; i <= _subdivisions; ++i) {
            const Vector3 next = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(_subdivisions));
            _lengths.push_back(_lengths.back() + Vector3::Distance(previous, next));
            previous = next;
        }
    }
}

Vector3 TweenPath::SegmentPoint(int segment, float u) const {
    if (_segments == 0) return _points.empty() ? Vector3::zero : _points.front();
    segment = Mathf::Clamp(segment, 0, _segments - 1);
    switch (_type) {
        case PathType::Linear: {
            const Vector3 a = _points[static_cast<size_t>(segment)];
            const Vector3 b = _points[static_cast<size_t>(segment) + 1];
            // Returning the stored points at the ends avoids rounding, so neighbouring segments
            // meet exactly.
            if (u <= 0.0f) return a;
            if (u >= 1.0f) return b;
            return Vector3::LerpUnclamped(a, b, u);
        }
        case PathType::CatmullRom: {
            const int last = static_cast<int>(_points.size()) - 1;
            const Vector3 p1 = _points[static_cast<size_t>(segment)];
            const Vector3 p2 = _points[static_cast<size_t>(segment) + 1];
            if (u <= 0.0f) return p1;
            if (u >= 1.0f) return p2;
            // The ends have no neighbour: mirror the next point through them.
            const Vector3 p0 = segment > 0 ? _points[static_cast<size_t>(segment) - 1] : p1 + (p1 - p2);
            const Vector3 p3 = segment + 2 <= last ? _points[static_cast<size_t>(segment) + 2] : p2 + (p2 - p1);
            const float u2 = u * u;
            const float u3 = u2 * u;
            // Runs from p1 to p2; p0 and p3 only bend it. The slope at p1 is (p2 - p0) / 2.
            return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                           (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
        }
        case PathType::CubicBezier: {
            const size_t i = static_cast<size_t>(segment) * 3;
            const Vector3 p0 = _points[i];
            const Vector3 c1 = _points[i + 1];
            const Vector3 c2 = _points[i + 2];
            const Vector3 p1 = _points[i + 3];
            if (u <= 0.0f) return p0;
            if (u >= 1.0f) return p1;
            const float v = 1.0f - u;
            return (v * v * v) * p0 + (3.0f * v * v * u) * c1 + (3.0f * v * u * u) * c2 + (u * u * u) * p1;
        }
    }
    return _points.front();
}

Vector3 TweenPath::PointAt(float percent) const {
    if (_segments == 0) return SegmentPoint(0, 0.0f);
    percent = Mathf::Clamp01(percent);
    if (percent >= 1.0f) return _points.back();
    const float total = length();
    // All points coincide, so any of them will do.
    if (total <= 0.0f) return _points.front();
    const float distance = percent * total;
    // The subdivision the distance falls in, then the parameter inside it.
    const auto upper = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    // Steps back from the first entry beyond the distance. With lengths 0, 1, 3 and distance 2,
    // the sample is 1 and inside is (2 - 1) / (3 - 1) = 0.5.
    const size_t index = static_cast<size_t>(std::max<std::ptrdiff_t>(1, upper - _lengths.begin())) - 1;
    // Keeps sample + 1 within the table.
    const size_t sample = std::min(index, _lengths.size() - 2);
    const float from = _lengths[sample];
    const float to = _lengths[sample + 1];
    const float inside = to > from ? (distance - from) / (to - from) : 0.0f;
    // Counted in segments: sample 1 and inside 0.5 with 2 subdivisions give 0.75, which is segment
    // 0 at u = 0.75.
    const float global = (static_cast<float>(sample) + Mathf::Clamp01(inside)) / static_cast<float>(_subdivisions);
    const int segment = std::min(static_cast<int>(global), _segments - 1);
    return SegmentPoint(segment, global - static_cast<float>(segment));
}

} // namespace engine
