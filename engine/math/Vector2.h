/*
 * Provides the 2D value type used for points, directions and sizes. Simple component arithmetic is
 * constexpr and inline, while operations that need roots, angles or exceptions are defined in
 * Vector2.cpp. Static functions and binary operators return new values; Set, Normalize, the member
 * Scale and the compound assignments change the vector in place. The interpolation and smoothing
 * helpers keep no state of their own, so whatever must survive between steps belongs to the
 * caller.
 */
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// A 2D vector or point. Equality is approximate: two vectors are equal when
// their squared distance is below kEpsilon squared.
struct Vector2 {
    // Serves both as the tolerance of operator== and as the length at or below which Normalize
    // gives zero, so changing it affects both.
    static constexpr float kEpsilon = 1e-5f;
    // Angle compares this with the product of the two lengths, not with a single length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Constants of the struct's own type can only be declared here, while it is incomplete; their
    // constexpr definitions follow the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Components by index (0 = x, 1 = y); any other index throws std::out_of_range.
    float operator[](int index) const;
    // Returns a reference, so assigning through the index writes to the component itself.
    float& operator[](int index);

    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    // Enough for comparing lengths, and avoids the square root of magnitude().
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    // Unit vector in the same direction; zero for (near) zero vectors.
    Vector2 normalized() const;
    void Normalize();
    // Changes this vector, while the static Scale returns the product and leaves its inputs alone.
    constexpr void Scale(Vector2 scale) {
        x *= scale.x;
        y *= scale.y;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 extrapolates: from 2 to 10 with t = 1.5 gives 14, where Lerp would stop at
    // 10.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Does not pass the target with a non-negative step; a negative step moves away from it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to);
    // Signed angle in degrees; positive when turning from x towards y.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 Project(Vector2 vector, Vector2 onNormal);
    // inNormal must have unit length for a true mirror image. (1, -1) off (0, 1) has dot -1 and
    // factor 2, giving (1, 1).
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    // The vector turned 90 degrees from x towards y.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // currentVelocity is both read and written. Pass the same variable on each step of one motion,
    // or the smoothing loses its momentum.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Component-wise product; use Dot for the scalar one.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    // Tolerant equality is not transitive: x values 0, 0.8e-5 and 1.6e-5 match their neighbours,
    // but the first and last differ. That makes it unsuitable for hashing or as a key comparison.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }

    // The compound forms delegate to the binary operators, so the arithmetic is defined in one
    // place.
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    constexpr Vector2& operator*=(Vector2 b) { return *this = *this * b; }
    constexpr Vector2& operator/=(Vector2 b) { return *this = *this / b; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
};

// inline lets several source files include these definitions without clashing at link time.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

} // namespace engine
