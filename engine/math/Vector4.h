/*
 * Defines the four-float vector and its implicit conversions to and from the shorter ones.
 * Arithmetic, products and interpolation are constexpr and inline, while operations that need a
 * root or a throw are only declared here. All four components are treated alike: no operation
 * divides by w or gives it a special role. The compound assignments go through the binary
 * operators, so the component formulas live in one place.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4D vector (homogeneous points, matrix columns and rows, packed
// parameters). Equality is approximate, as for the other vectors.
struct Vector4 {
    // A length; equality squares it to 1e-10 before comparing it with a squared distance.
    static constexpr float kEpsilon = 1e-5f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // The missing w becomes 0, which in homogeneous terms is a direction; a point needs w = 1
    // passed explicitly.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
    constexpr Vector4(float x, float y) : x(x), y(y), z(0.0f), w(0.0f) {}
    // Shorter vectors take zeros for the missing components; going back drops them.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Copies x, y and z as they are, without a perspective divide: (2, 4, 6, 2) becomes (2, 4, 6),
    // not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    // Declared here and defined after the struct, since a constexpr member of the type itself
    // needs the complete type.
    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // Components by index (0..3); any other index throws std::out_of_range.
    float operator[](int index) const;
    // Writes through the returned reference change the vector itself.
    float& operator[](int index);

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Includes w, so (3, 4, 0, 1) gives 26 rather than 25. Convert to Vector3 first when just the
    // spatial length is wanted.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const;
    Vector4 normalized() const;
    // Scales all four components to unit length, or sets them to zero when the length is 1e-5 or
    // less. It is not a divide by w.
    void Normalize();
    // Changes this vector in place; the static overload with two arguments returns the product
    // instead.
    constexpr void Scale(Vector4 scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
        w *= scale.w;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b);
    // Holds t to 0..1 before blending; use LerpUnclamped to go past either end.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // At t = 0 the result is exactly a for finite inputs, while at t = 1 rounding in b - a can
        // leave it slightly off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // onNormal may have any length, because the result is divided by its squared length; a
    // near-zero one gives zero.
    static Vector4 Project(Vector4 vector, Vector4 onNormal);
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        // Picks each component on its own, so the result may mix the two inputs.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    // Does not check d, so the caller has to rule out zero.
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    // Compares the distance over all four components, so vectors that differ just in w are unequal
    // once the gap reaches about 1e-5.
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }

    constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
};

// These definitions have to follow the struct, where the type is complete and its constexpr
// constructors can be used.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

} // namespace engine
