/*
 * Implements indexed access and blending for byte colours. Blending works per component in float
 * and goes back to a byte only after a range check.
 */
#include "engine/math/Color32.h"

#include <stdexcept>

namespace engine {

namespace {

std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t) {
    // The byte difference is an int and may be negative: 200 to 100 at t = 0.5 gives 150.
    const float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
    if (!(value > 0.0f)) return 0;  // also NaN
    // Converting an out-of-range float to a byte is undefined, so both limits are handled before
    // the cast.
    if (value >= 255.0f) return 255;
    return static_cast<std::uint8_t>(value);
}

} // namespace

std::uint8_t Color32::operator[](int index) const {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw std::out_of_range("Invalid Color32 index!");
    }
}

std::uint8_t& Color32::operator[](int index) {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw std::out_of_range("Invalid Color32 index!");
    }
}

Color32 Color32::LerpUnclamped(Color32 a, Color32 b, float t) {
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

} // namespace engine
