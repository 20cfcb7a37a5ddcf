/*
 * Defines a four-float colour value with its constants, blending and component-wise arithmetic. It
 * converts implicitly to and from Vector4, which also supplies the equality test. The arithmetic
 * and LerpUnclamped do not clamp, so results may leave [0, 1], and both treat alpha like the other
 * components. Conversions with more logic are only declared here.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// A linear RGBA colour with float components, normally in [0, 1].
// Equality is approximate, as for Vector4.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Transparent black, equal to clear, whereas the constructor with three components gives an
    // opaque colour.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b), a(1.0f) {}
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    // Only declared here because Color is still incomplete inside its own definition; the
    // constexpr definitions follow the struct.
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color white;
    static const Color black;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // Components by index (0..3 = r, g, b, a); any other index throws std::out_of_range.
    float operator[](int index) const;
    // Returns a reference into this colour, so assigning through it changes the component.
    float& operator[](int index);

    // Weighted brightness without alpha. The weights add up to 1, so a grey keeps its value up to
    // rounding.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out; a result above 1 means the colour exceeds the normal range.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // The colour converted from sRGB to linear space and back; alpha is kept.
    Color linear() const;
    Color gamma() const;

    static constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates: from 0 to 0.5 with t = 2 a component becomes 1.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Hue, saturation and value in [0, 1] (hue wraps) to an opaque colour.
    // Without hdr the components are clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // Alpha is ignored, and a grey reports hue 0, so its original hue cannot be recovered.
    static void RGBToHSV(Color rgbColor, float& h, float& s, float& v);

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Multiplies component by component, so white leaves the other colour unchanged and clear
    // turns it into clear.
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha as well: white * 0.5f is half transparent, not an opaque grey.
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }

    constexpr Color& operator+=(Color y) { return *this = *this + y; }
    constexpr Color& operator-=(Color y) { return *this = *this - y; }
    constexpr Color& operator*=(Color y) { return *this = *this * y; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    constexpr Color& operator/=(float d) { return *this = *this / d; }
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Not the pure (1, 1, 0): green is slightly reduced and a trace of blue is added.
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace engine
