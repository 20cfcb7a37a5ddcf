#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion. Rotations follow the engine's left-handed
// space (x right, y up, z forward): a positive angle about z turns x towards
// y. Euler angles are in degrees and apply z first, then x, then y.
//
// A default-constructed quaternion is the identity rotation.
struct Quaternion {
    static constexpr float kEpsilon = 1e-6f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // Components by index (0..3 = x, y, z, w); any other index throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // The Euler angles of this rotation, each in [0, 360). Near the poles
    // (x = +-90) the z angle is folded into y.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 angles) { *this = Euler(angles); }
    Quaternion normalized() const;
    void Normalize();
    // Angle in degrees and unit axis; the identity gives 0 about x.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void SetLookRotation(Vector3 view, Vector3 up = Vector3::up) { *this = LookRotation(view, up); }
    void SetFromToRotation(Vector3 fromDirection, Vector3 toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Rotation by angle degrees about axis (normalised here); a zero axis gives identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Rotation whose forward is along forward and whose up lies in the plane of
    // forward and upwards. A zero forward gives identity; an upwards parallel
    // to forward falls back to the shortest turn from Vector3::forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // Shortest rotation taking fromDirection to toDirection.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta (negative turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Inverse(Quaternion rotation);
    // Angle in degrees (0..180) between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Normalize(Quaternion q) { return q.normalized(); }

    // a * b applies b first, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
    }
    constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    // Equal when they describe (nearly) the same rotation; q and -q are the same rotation.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        const float dot = Dot(a, b);
        return (dot < 0.0f ? -dot : dot) > 1.0f - kEpsilon;
    }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace engine
