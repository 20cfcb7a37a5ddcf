/*
 * Defines the three-float vector that the rest of the math passes by value. Construction,
 * arithmetic, dot and cross products and interpolation are constexpr and inline, so they also work
 * in constant expressions; operations that need a root or a throw are declared here and defined in
 * the source file. The operators are built from the components, and the compound assignments from
 * the operators. Static methods return a new vector, while Set, Normalize, the member Scale and
 * the compound assignments change the object in place.
 */
#pragma once

#include <concepts>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 3D vector or point in the engine's left-handed space: x right, y up,
// z forward. Equality is approximate: two vectors are equal when their
// squared distance is below kEpsilon squared.
struct Vector3 {
    // Used as a length: Normalize compares it directly, and equality squares it to 1e-10 to match
    // a squared distance.
    static constexpr float kEpsilon = 1e-5f;
    // Lower limit for the product of two lengths in Angle, below which the angle is reported as 0.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // A 2D vector lies in the z = 0 plane; going back drops z. Only a real
    // Vector2 converts here, so that a Vector4 converts to a Vector3 one way.
    template <std::same_as<Vector2> V>
    constexpr Vector3(V v) : x(v.x), y(v.y), z(0.0f) {}
    // Implicit, so a Vector3 passed where a Vector2 is expected loses z without a cast.
    constexpr operator Vector2() const { return {x, y}; }

    // The constants are only declared here because Vector3 is still incomplete inside its own
    // body; their constexpr definitions follow the struct.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Components by index (0 = x, 1 = y, 2 = z); any other index throws std::out_of_range.
    float operator[](int index) const;
    // Returns a reference into the vector, so it must not outlive it.
    float& operator[](int index);

    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    // Needs no root, so it is the cheaper choice for comparing lengths, provided the other side is
    // squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const;
    // Unit vector in the same direction; zero for (near) zero vectors.
    Vector3 normalized() const;
    // In-place form of normalized(), with the same zero result for near-zero vectors.
    void Normalize();
    constexpr void Scale(Vector3 scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(right, up) = forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping a and b flips the sign of the result, which is what gives SignedAngle its
        // direction.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    // Clamps t, so the result stays between a and b.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        // Values of t outside 0..1 extrapolate: from 2 to 4, t = 1.5 gives 5.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, negative when Cross(from, to) points away from axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        // Works per component, so the result can differ from both inputs: (1, 5, 0) and (3, 2, 0)
        // give (1, 2, 0).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    // Removes the part along planeNormal, which may have any length; a near-zero normal leaves the
    // vector unchanged.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        // inNormal must be a unit vector, since nothing here divides by its length. Direction (1,
        // -1, 0) on normal (0, 1, 0) has dot -1 and factor 2, giving (1, 1, 0).
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                factor * inNormal.z + inDirection.z};
    }
    // Moves current towards target like a damped spring. The caller keeps currentVelocity and
    // passes the same variable on each step, because it is both read and updated.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    // The divisor is not checked, so Normalize and MoveTowards rule out zero before they divide.
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // Being approximate, equality is not transitive: a can equal b and b equal c while a and c
    // differ. That makes it unfit as the key comparison of a hash table.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }

    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }
};

// Being inline, these can sit in a header included by many sources and still be one object each.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

} // namespace engine
