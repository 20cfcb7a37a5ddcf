#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

// An RGBA colour with one byte per component. Converting from Color clamps
// each component to [0, 1] and rounds component * 255 to the nearest byte
// (halves to even); converting back divides by 255.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Components by index (0..3 = r, g, b, a); any other index throws std::out_of_range.
    std::uint8_t operator[](int index) const;
    std::uint8_t& operator[](int index);

    static Color32 Lerp(Color32 a, Color32 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Each component is truncated towards zero, and kept inside 0..255.
    static Color32 LerpUnclamped(Color32 a, Color32 b, float t);

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

private:
    static std::uint8_t ToByte(float f) {
        const float clamped = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;  // NaN gives 0
        return static_cast<std::uint8_t>(Mathf::Round(clamped * 255.0f));
    }
};

} // namespace engine
