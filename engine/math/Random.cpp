/*
 * Turns one shared xorshift128 state into uniform numbers, points, rotations and colours. Draws
 * advance g_state through NextUInt, and Value and the two Range overloads sit between it and the
 * shapes built on top. Each result therefore depends on the draws made before it, so adding,
 * removing or reordering a draw changes what later callers get from the same seed.
 */
#include "engine/math/Random.h"

#include <cmath>

#include "engine/base/RuntimeReset.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Spreads a 32-bit seed over the four state words (never all zero: each word
// adds its index after the multiply).
constexpr Random::State StateFromSeed(int seed) {
    Random::State state;
    state.s0 = static_cast<std::uint32_t>(seed);
    // Seed 0 gives s0 = 0 and s1 = 0 * 1812433253 + 1 = 1, so even that seed leaves a usable
    // state. The arithmetic is unsigned and wraps.
    state.s1 = state.s0 * 1812433253u + 1u;
    state.s2 = state.s1 * 1812433253u + 2u;
    state.s3 = state.s2 * 1812433253u + 3u;
    return state;
}

// Constant-initialised, so draws made during static start-up see a valid state.
Random::State g_state = StateFromSeed(Random::kDefaultSeed);

const RuntimeResetRegistrar kReset{[] { Random::InitState(Random::kDefaultSeed); }};

} // namespace

void Random::InitState(int seed) { g_state = StateFromSeed(seed); }

Random::State Random::state() { return g_state; }

void Random::SetState(const State& state) {
    // A default-constructed State is all zero, so passing one ends up here as well.
    if (state.s0 == 0 && state.s1 == 0 && state.s2 == 0 && state.s3 == 0) {
        g_state = StateFromSeed(kDefaultSeed);
        return;
    }
    g_state = state;
}

std::uint32_t Random::NextUInt() {
    std::uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    // The right-hand side still reads the old s3, which is why s2 has to take its copy before this
    // line.
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

float Random::Value() {
    // 23 random bits over 2^23 - 1 steps: 0 and 1 both reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the difference can overflow int: INT_MIN to INT_MAX spans 2^32 -
    // 1.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the draw onto the span without a modulo. For Range(10, 20) the span is 10, so a draw
    // of 0x80000000 gives offset 5 and the result 15; the largest draw gives offset 9, never 10.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(offset));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // Weighted this way t = 0 and t = 1 give the bounds exactly.
    const float value = minInclusive * (1.0f - t) + maxInclusive * t;
    const float lo = Mathf::Min(minInclusive, maxInclusive);
    const float hi = Mathf::Max(minInclusive, maxInclusive);
    // Rounding in the weighted sum could land just outside the bounds. Clamp gets them sorted
    // because the caller may pass them reversed.
    return Mathf::Clamp(value, lo, hi);
}

Vector2 Random::insideUnitCircle() {
    // Rejection from the square keeps the points uniform over the disc.
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    // About half of the cube lies inside the sphere (pi / 6), so the number of draws per call
    // varies.
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float sqrLength = p.sqrMagnitude();
        // The lower limit rejects points closer than 0.01 to the centre, where the division would
        // magnify rounding or divide by zero.
        if (sqrLength > 1e-4f && sqrLength <= 1.0f) return p / std::sqrt(sqrLength);
    }
}

Quaternion Random::rotation() {
    // A uniform point in the 4D ball, pushed out to the sphere of unit quaternions.
    for (;;) {
        const float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f), w = Range(-1.0f, 1.0f);
        const float sqrLength = x * x + y * y + z * z + w * w;
        if (sqrLength > 1e-4f && sqrLength <= 1.0f) {
            const float length = std::sqrt(sqrLength);
            return {x / length, y / length, z / length, w / length};
        }
    }
}

Quaternion Random::rotationUniform() {
    // Three uniform numbers mapped straight onto the unit quaternions.
    const double u1 = Value();
    const double u2 = Value() * 2.0 * Mathf::PI;
    const double u3 = Value() * 2.0 * Mathf::PI;
    // Since a * a + b * b = 1, the four products below already form a unit quaternion;
    // normalized() only removes rounding left by the conversion to float.
    const double a = std::sqrt(1.0 - u1);
    const double b = std::sqrt(u1);
    return Quaternion(static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                      static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3)))
        .normalized();
}

Color Random::ColorHSV() { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }

Color Random::ColorHSV(float hueMin, float hueMax) { return ColorHSV(hueMin, hueMax, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
    return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0.0f, 1.0f, 1.0f, 1.0f);
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
    return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    // The shorter overloads all end here, so each colour costs four draws in the order hue,
    // saturation, value, alpha, even when the alpha range is a single number.
    const float h = Mathf::Lerp(hueMin, hueMax, Value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, Value());
    const float v = Mathf::Lerp(valueMin, valueMax, Value());
    Color color = Color::HSVToRGB(h, s, v, true);
    color.a = Mathf::Lerp(alphaMin, alphaMax, Value());
    return color;
}

} // namespace engine
