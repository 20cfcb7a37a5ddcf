/*
 * Implements stateless helpers for curves, angles, look-at rotations and number texts. The curve
 * builders sample their single-point functions at parameters from CurveParameter, so both ends of
 * the curve are included. The look-at functions check their pointers, reduce the direction to the
 * axes they care about and let SmoothLookAt compute one step from the current frame time. Results
 * are returned by value, so a caller has to apply a rotation itself and call again each frame to
 * keep turning.
 */
#include "framework/kernel/utils/MathUtils.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "framework/kernel/utils/UtilsTexts.h"

namespace Kivo {

namespace {

// The parameter of point i of n evenly spaced points; a single point sits at 0.
float CurveParameter(int i, int segments) {
    // Also keeps the division below from dividing by zero when there is one point. Five points get
    // 0, 0.25, 0.5, 0.75 and 1.
    if (segments <= 1) return 0.0f;
    return static_cast<float>(i) / static_cast<float>(segments - 1);
}

engine::Quaternion SmoothLookAt(const engine::Transform* transform, engine::Vector3 look, float speed) {
    const engine::Quaternion target = engine::Quaternion::LookRotation(look);
    // The step is a fraction of the turn still left, not a fixed angle: a 0.02 s frame at speed 5
    // covers a tenth of it, so the motion slows as it nears the target.
    return engine::Quaternion::Slerp(transform->rotation(), target, engine::Time::deltaTime() * speed);
}

void RequireTransforms(const engine::Transform* transform, const engine::Transform* target) {
    if (transform == nullptr || target == nullptr) {
        throw std::invalid_argument("MathUtils look-at needs a transform and a target");
    }
}

} // namespace

engine::Vector3 MathUtils::Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t) {
    const float c = engine::Mathf::Clamp01(t);
    // The factor 4 makes the peak equal height: at t = 0.5 it is 4 * height * 0.25. Past the ends
    // the arc changes sign while the base point stays put, so t = 1.5 gives -3 * height.
    const float arc = 4.0f * height * t * (1.0f - t);
    return engine::Vector3(start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c + arc,
                           start.z + (end.z - start.z) * c);
}

engine::Vector2 MathUtils::Parabola(engine::Vector2 start, engine::Vector2 end, float height, float t) {
    const float c = engine::Mathf::Clamp01(t);
    const float arc = 4.0f * height * t * (1.0f - t);
    return engine::Vector2(start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c + arc);
}

engine::Vector3 MathUtils::CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                         engine::Vector3 p2) {
    const float u = 1.0f - t;
    // The weights sum to 1, and at t = 0.5 they are 0.25, 0.5 and 0.25. t is not clamped, so
    // values outside [0, 1] extend the curve beyond its end points.
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

engine::Vector3 MathUtils::CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2, engine::Vector3 p3) {
    const float u = 1.0f - t;
    const float uu = u * u;
    const float tt = t * t;
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8. The curve touches p0 and p3, while p1 and
    // p2 only pull it towards them.
    return uu * u * p0 + 3.0f * uu * t * p1 + 3.0f * u * tt * p2 + tt * t * p3;
}

engine::Vector3 MathUtils::CalculateBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                           engine::Vector3 p3, float t) {
    return CalculateCubicBezierPoint(t, p0, p1, p2, p3);
}

std::vector<engine::Vector3> MathUtils::GetBezierCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                       engine::Vector3 p3, int segments) {
    std::vector<engine::Vector3> points;
    // Must come before reserve, where a negative count would turn into a huge unsigned size.
    if (segments <= 0) return points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) points.push_back(CalculateBezier(p0, p1, p2, p3, CurveParameter(i, segments)));
    return points;
}

engine::Vector3 MathUtils::CalculateCatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                               engine::Vector3 p3, float t) {
    const float tt = t * t;
    const float ttt = tt * t;
    // At t = 0 only 0.5 * 2 * p1 remains. At t = 1 the p0, p1 and p3 terms cancel and leave p2, so
    // the outer points only shape the curve in between.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * tt +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * ttt);
}

std::vector<engine::Vector3> MathUtils::GetCatmullRomCurve(engine::Vector3 p0, engine::Vector3 p1,
                                                           engine::Vector3 p2, engine::Vector3 p3, int segments) {
    std::vector<engine::Vector3> points;
    // Returns early for the same reason as in GetBezierCurve: the cast below needs a positive
    // count.
    if (segments <= 0) return points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        points.push_back(CalculateCatmullRom(p0, p1, p2, p3, CurveParameter(i, segments)));
    }
    return points;
}

engine::Vector3 MathUtils::GetDirection(engine::Vector3 start, engine::Vector3 end) { return (end - start).normalized(); }

engine::Vector3 MathUtils::ReverseVector(engine::Vector3 start, engine::Vector3 end) {
    return (-(start - end)).normalized();
}

engine::Vector3 MathUtils::GetVectorFromAngle(float angle) {
    const float a = angle * engine::Mathf::Deg2Rad;
    // 0 degrees points along +x and 90 along +y, with unit length.
    return engine::Vector3(std::cos(a), std::sin(a), 0.0f);
}

float MathUtils::GetAngleFromVectorFloat(engine::Vector3 dir) {
    const engine::Vector3 d = dir.normalized();
    float n = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    // atan2 gives negative angles for directions below the x axis; -90 becomes 270. A zero
    // direction gives 0.
    if (n < 0.0f) n += 360.0f;
    return n;
}

float MathUtils::GetAngle(engine::Vector3 start, engine::Vector3 end) {
    // Subtracting end from start makes the angle point from end towards start: start (0, 0, 1)
    // with end at the origin gives 90.
    return std::atan2(start.z - end.z, start.x - end.x) * engine::Mathf::Rad2Deg;
}

float MathUtils::GetAngle(engine::Vector2 start, engine::Vector2 end) {
    return std::atan2(start.y - end.y, start.x - end.x) * engine::Mathf::Rad2Deg;
}

float MathUtils::WrapAngle(float angle) {
    const float r = std::fmod(angle, 360.0f);
    // 270 becomes -90 and 540 becomes 180. Negative remainders are returned as they are, so -270
    // stays -270.
    return r > 180.0f ? r - 360.0f : r;
}

engine::Vector2 MathUtils::Rotate(engine::Vector2 v, float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad;
    const float sin = std::sin(a);
    const float cos = std::cos(a);
    // Turning (1, 0) by 90 degrees gives (0, 1), apart from rounding.
    return engine::Vector2(v.x * cos - v.y * sin, v.x * sin + v.y * cos);
}

engine::Vector2 MathUtils::RotateAround(engine::Vector2 center, engine::Vector2 point, float angle) {
    // With center (1, 1), point (2, 1) and 90 degrees, the offset (1, 0) becomes (0, 1).
    return Rotate(point - center, angle);
}

engine::Quaternion MathUtils::LookAtToTarget2D(const engine::Transform* transform, const engine::Transform* target,
                                               float speedSmoothLookAt) {
    RequireTransforms(transform, target);
    const engine::Vector3 d = (target->position() - transform->position()).normalized();
    // Only the vertical part is kept, so the look direction is straight up or down whatever the
    // horizontal offset.
    return SmoothLookAt(transform, engine::Vector3(0.0f, d.y, 0.0f), speedSmoothLookAt);
}

engine::Quaternion MathUtils::LookAtToTarget3D(const engine::Transform* transform, const engine::Transform* target,
                                               float speedSmoothLookAt) {
    RequireTransforms(transform, target);
    const engine::Vector3 d = (target->position() - transform->position()).normalized();
    // Dropping y keeps the look direction level when the target stands higher or lower.
    return SmoothLookAt(transform, engine::Vector3(d.x, 0.0f, d.z), speedSmoothLookAt);
}

int MathUtils::Sign(double value) { return value >= 0.0 ? 1 : -1; }

std::string MathUtils::FloatToString(float value, int deci) {
    if (deci < 0) throw std::invalid_argument("MathUtils.FloatToString needs a decimal count of 0 or more");
    // The count becomes part of the format, so 2 gives "F2".
    return engine::ToText(engine::FormatArg(value), "F" + std::to_string(deci));
}

std::string MathUtils::IntToHex(std::uint32_t crc) { return engine::Format("{0:X}", crc); }

std::uint32_t MathUtils::HexToInt(std::string_view crc) {
    // Without this check, empty text would skip the loop and return 0.
    if (crc.empty()) throw std::invalid_argument(engine::Format(UtilsTexts::kHexInvalidFormat, crc));
    std::uint64_t value = 0;
    bool overflow = false;
    for (const char c : crc) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            throw std::invalid_argument(engine::Format(UtilsTexts::kHexInvalidFormat, crc));
        }
        // Keep reading after an overflow so that a bad digit further on still
        // reports the text as malformed rather than too large.
        if (!overflow) {
            // The 64-bit total is at most 32 bits wide before each step, so multiplying by 16
            // cannot wrap before the check below. "1F" goes from 1 to 1 * 16 + 15 = 31. The limit
            // applies to the value, not the length, so leading zeros are accepted.
            value = value * 16u + digit;
            if (value > 0xFFFFFFFFull) overflow = true;
        }
    }
    if (overflow) throw std::out_of_range(engine::Format(UtilsTexts::kHexOverflowFormat, crc));
    return static_cast<std::uint32_t>(value);
}

} // namespace Kivo
