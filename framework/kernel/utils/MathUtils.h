#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Kivo {

// Geometry and number helpers: arcs, Bezier and Catmull-Rom curves, angles
// and directions, 2D rotation, smoothed look-at rotations and number texts.
// Arithmetic is in single precision and angles are in degrees. A normalised
// vector is the zero vector when its length is 0.00001 or less.
class MathUtils {
public:
    // A straight move from start to end (t clamped to [0, 1]) lifted by the arc
    // 4 height t (1 - t), where the arc uses t unclamped.
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
    static engine::Vector2 Parabola(engine::Vector2 start, engine::Vector2 end, float height, float t);

    static engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                         engine::Vector3 p2);
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2, engine::Vector3 p3);
    static engine::Vector3 CalculateBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                           engine::Vector3 p3, float t);
    // `segments` points from p0 to p3 evenly spaced in t. One segment gives
    // just p0; zero or fewer give none.
    static std::vector<engine::Vector3> GetBezierCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                       engine::Vector3 p3, int segments);
    // Uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
    static engine::Vector3 CalculateCatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                               engine::Vector3 p3, float t);
    // `segments` points from p1 to p2. One segment gives just p1; zero or
    // fewer give none.
    static std::vector<engine::Vector3> GetCatmullRomCurve(engine::Vector3 p0, engine::Vector3 p1,
                                                           engine::Vector3 p2, engine::Vector3 p3, int segments);

    static engine::Vector3 GetDirection(engine::Vector3 start, engine::Vector3 end);
    // -(start - end) normalised: the same vector as GetDirection(start, end).
    static engine::Vector3 ReverseVector(engine::Vector3 start, engine::Vector3 end);
    static engine::Vector3 GetVectorFromAngle(float angle);
    // The angle of the direction's x and y in [0, 360).
    static float GetAngleFromVectorFloat(engine::Vector3 dir);
    // The heading of start seen from end in the x-z plane, in (-180, 180].
    static float GetAngle(engine::Vector3 start, engine::Vector3 end);
    static float GetAngle(engine::Vector2 start, engine::Vector2 end);
    // The remainder of angle / 360 (sign of angle), less 360 when above 180.
    static float WrapAngle(float angle);
    // Counter-clockwise for positive degrees.
    static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
    // The offset of point from center, rotated; the centre is not added back.
    static engine::Vector2 RotateAround(engine::Vector2 center, engine::Vector2 point, float angle);

    // One smoothing step of the transform's world rotation towards the target
    // (upward / downward in the 2D form, flattened onto the x-z plane in the
    // 3D form), by the last frame time x speedSmoothLookAt. The transform is
    // not changed. A null transform or target is a programming error
    // (std::invalid_argument).
    static engine::Quaternion LookAtToTarget2D(const engine::Transform* transform, const engine::Transform* target,
                                               float speedSmoothLookAt);
    static engine::Quaternion LookAtToTarget3D(const engine::Transform* transform, const engine::Transform* target,
                                               float speedSmoothLookAt);

    // 1 when value >= 0 (also for -0.0), else -1 (also for NaN).
    static int Sign(double value);
    // Fixed-point text with `deci` decimals, culture-invariant. A negative
    // count is a programming error (std::invalid_argument).
    static std::string FloatToString(float value, int deci);
    // Upper-case hexadecimal digits, no prefix or leading zeros.
    static std::string IntToHex(std::uint32_t crc);
    // The text as an unsigned 32-bit hexadecimal number (0-9, a-f, A-F, no
    // prefix, no white space). Other text throws std::invalid_argument; a
    // number above 32 bits throws std::out_of_range.
    static std::uint32_t HexToInt(std::string_view crc);
};

} // namespace Kivo
