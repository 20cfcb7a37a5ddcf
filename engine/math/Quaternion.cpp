/*
 * Converts rotations between quaternions, Euler angles, angle and axis, and direction vectors, and
 * blends or measures them. Angles are degrees at the interface; trigonometry runs on radians in
 * double and is narrowed to float at the end. LookRotation builds three axes for FromAxes and
 * falls back to FromToRotation when up gives no usable side axis, while RotateTowards measures
 * with Angle and steps with SlerpUnclamped. A quaternion and its negation are the same rotation,
 * so blending and measuring both have to handle the sign.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Quaternion of the rotation matrix whose columns are the given orthonormal
// axes.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Divide by the largest of the four candidates for stability.
    if (trace > 0.0) {
        // Here s equals 4 * qw. For the identity the trace is 3, s is 4 and qw is 1.
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // Here s equals 4 * qx. A half turn about x has diagonal (1, -1, -1), so qw is 0 and
        // dividing by it would fail, while this branch gets s = 4 and qx = 1.
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    // Removes the small length error left by axes that are only orthonormal up to rounding.
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    return {static_cast<float>(qx / length), static_cast<float>(qy / length), static_cast<float>(qz / length),
            static_cast<float>(qw / length)};
}

// Degrees folded into [0, 360).
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    if (result >= 360.0f) result = 0.0f;  // -1e-9 wraps to 360 - 1e-9, which rounds to 360
    return result;
}

} // namespace

float Quaternion::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Invalid Quaternion index!");
    }
}

float& Quaternion::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Invalid Quaternion index!");
    }
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    // Epsilon is the smallest denormal, so only a computed length of 0 gives the identity; that
    // includes components so small that their squares underflow.
    if (length < Mathf::Epsilon) return identity;
    return {x / length, y / length, z / length, w / length};
}

void Quaternion::Normalize() { *this = normalized(); }

Vector3 Quaternion::eulerAngles() const {
    // The rotation matrix is Ry * Rx * Rz, so
    //   m12 = -sin(x), m02 / m22 = tan(y), m10 / m11 = tan(z).
    const double qx = x, qy = y, qz = z, qw = w;
    const double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    if (norm <= 0.0) return Vector3::zero;
    // Dividing by the squared length makes the matrix terms right for a quaternion of any nonzero
    // length, so no prior normalising is needed. A unit quaternion gives 2.
    const double s = 2.0 / norm;
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qw * qy);
    const double m10 = s * (qx * qy + qw * qz);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qw * qx);
    const double m20 = s * (qx * qz - qw * qy);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);

    // This is never negative, so x comes out between -90 and 90 before wrapping. Near zero, y and
    // z are no longer separate and the atan2 calls below would work on noise.
    const double cosX = std::hypot(m02, m22);
    double ex, ey, ez;
    if (cosX > 1e-6) {
        // atan2 stays precise near 90 degrees and accepts a sine that rounding has pushed just
        // past 1, where asin would give NaN.
        ex = std::atan2(-m12, cosX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: only y - z (or y + z) is defined; keep it in y.
        ex = m12 < 0.0 ? kPi / 2.0 : -kPi / 2.0;
        // With z taken as 0 the matrix reduces to Ry * Rx, whose first column holds cos(y) in m00
        // and -sin(y) in m20.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const double sinHalf = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                                     static_cast<double>(q.z) * q.z);
    // With almost no rotation the axis is undefined and the divisions below would magnify noise,
    // so a fixed axis is returned.
    if (sinHalf < 1e-9) {
        angle = 0.0f;
        axis = Vector3::right;
        return;
    }
    // The angle can exceed 180 when w is negative: the negated form of 90 degrees about y reads as
    // 270 degrees about -y.
    angle = static_cast<float>(2.0 * std::atan2(sinHalf, static_cast<double>(q.w)) * kRadToDeg);
    axis = Vector3(static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
                   static_cast<float>(q.z / sinHalf));
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity;
    // A quaternion stores half the angle: 90 degrees about y uses 45 and gives (0, 0.7071, 0,
    // 0.7071).
    const double half = static_cast<double>(angle) * kDegToRad * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = static_cast<double>(x) * kDegToRad * 0.5;
    const double hy = static_cast<double>(y) * kDegToRad * 0.5;
    const double hz = static_cast<double>(z) * kDegToRad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz, expanded.
    const double qw = cy * cx * cz + sy * sx * sz;
    const double qx = cy * sx * cz + sy * cx * sz;
    const double qy = sy * cx * cz - cy * sx * sz;
    const double qz = cy * cx * sz - sy * sx * cz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    // The operand order sets the handedness: up y crossed with forward z gives right x.
    Vector3 r = Vector3::Cross(upwards, f);
    // The side axis vanishes when upwards is zero or parallel to forward. The fallback takes the
    // shortest turn from +z and ignores upwards. As upwards is not normalised, a very short one
    // also ends up here.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r = r.normalized();
    // Recomputes up at right angles to f, so upwards is only a hint. f and r are perpendicular
    // unit vectors, so u needs no normalising.
    const Vector3 u = Vector3::Cross(f, r);
    return FromAxes(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 a = fromDirection.normalized();
    const Vector3 b = toDirection.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    const float dot = Vector3::Dot(a, b);
    // Near a half turn both the cross product and 1 + dot approach zero, leaving no reliable axis
    // to normalise.
    if (dot < -0.999999f) {
        // Opposite directions: half a turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        // The first cross product vanishes when a lies along x; up is then perpendicular to a and
        // serves instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Cross product and 1 + dot are in the ratio of sine to cosine of the half angle, so
    // normalising replaces the trigonometry. For perpendicular inputs both have size 1 and become
    // 0.7071, a turn of 90 degrees.
    return Quaternion(c.x, c.y, c.z, 1.0f + dot).normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    if (dot < 0.0) {  // take the short way round
        dot = -dot;
        sign = -1.0;
    }
    double wa, wb;
    if (dot > 0.9995) {
        // Nearly the same rotation: a normalised lerp is exact enough and stable.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(dot);
        const double sinTheta = std::sin(theta);
        // These weights keep the turning speed constant in t. For dot = 0 and t = 0.5, theta is 90
        // degrees and both weights are 0.7071.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    // Negating only b's weight blends towards -b, the same rotation on the near side.
    wb *= sign;
    const Quaternion result(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                            static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w));
    return result.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float wa = 1.0f - t;
    // Flips b when it lies on the far side, as SlerpUnclamped does. Straight blending is cheaper,
    // but the turning speed varies with t.
    const float wb = Dot(a, b) < 0.0f ? -t : t;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Equal rotations would otherwise divide by zero below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot; a
    // negative limit gives a negative t and turns away from to.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float norm = Dot(rotation, rotation);
    if (norm < Mathf::Epsilon) return identity;
    // The conjugate divided by the squared length is the true inverse even for a quaternion that
    // is not of unit length.
    return {-rotation.x / norm, -rotation.y / norm, -rotation.z / norm, rotation.w / norm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The angle of the relative rotation, through atan2 so that small angles
    // keep their precision.
    const Quaternion d = Inverse(a) * b;
    const double vector = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                    static_cast<double>(d.z) * d.z);
    // Dropping the sign of w treats both forms of a rotation alike and keeps the result within
    // 0..180: a relative turn of 270 degrees reads as 90.
    const double scalar = std::fabs(static_cast<double>(d.w));
    return static_cast<float>(2.0 * std::atan2(vector, scalar) * kRadToDeg);
}

} // namespace engine
