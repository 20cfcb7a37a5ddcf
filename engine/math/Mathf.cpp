/*
 * Implements the longer scalar helpers: spring-like smoothing, the sRGB transfer curves and
 * two-dimensional gradient noise. SmoothDamp keeps its state in the caller's velocity, which must
 * be passed back on the next call. The noise reads a permutation table built at compile time, so
 * equal inputs give equal results.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Covers zero, negative and NaN steps; the velocity is left as it was.
    if (!(deltaTime > 0.0f)) return current;

    // A critically damped spring, integrated with a rational approximation of
    // exp(-omega * dt) so that it stays stable for any step.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target limits the speed. The shortened target is used for this
    // step only.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    // From 0 to 10 at rest, with smoothTime 1, deltaTime 0.5 and no speed limit, decay is about
    // 0.368, giving an output near 2.63 and a velocity near 7.37.
    float output = target + (change + temp) * decay;

    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    // Negative input gives 0 here, while GammaToLinearSpace keeps its sign, so negative values do
    // not survive a round trip.
    if (value <= 0.0f) return 0.0f;
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

namespace {

// Lattice hash: a fixed permutation of 0..255 made by a Fisher-Yates shuffle
// driven by a small linear congruential generator, doubled to skip wrapping.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so they are shifted out before the
        // remainder is taken.
        const auto j = static_cast<std::size_t>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t t = p[static_cast<std::size_t>(i)];
        p[static_cast<std::size_t>(i)] = p[j];
        p[j] = t;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (std::size_t i = 0; i < 512; ++i) doubled[i] = p[i & 255u];
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Rises from 0 to 1 with zero slope at both ends, which hides the seams between cells.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of one of eight gradient directions with the offset (x, y).
float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7u) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

int LatticeIndex(float floored) {
    // Wraps before the cast, since a large float may not fit an int. A floor of -1 becomes 255, so
    // the pattern repeats every 256 units in both directions.
    double wrapped = std::fmod(static_cast<double>(floored), 256.0);
    if (wrapped < 0.0) wrapped += 256.0;
    return static_cast<int>(wrapped) & 255;
}

} // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.0f;

    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = LatticeIndex(fx);
    const int yi = LatticeIndex(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);

    const auto at = [](int i) { return kPermutation[static_cast<std::size_t>(i)]; };
    // Both terms are at most 255, so a + 1 and b + 1 reach at most 511, the last entry of the
    // doubled table.
    const int a = at(xi) + yi;
    const int b = at(xi + 1) + yi;

    const float n00 = Gradient(at(a), dx, dy);
    const float n10 = Gradient(at(b), dx - 1.0f, dy);
    const float n01 = Gradient(at(a + 1), dx, dy - 1.0f);
    const float n11 = Gradient(at(b + 1), dx - 1.0f, dy - 1.0f);

    const float nx0 = LerpUnclamped(n00, n10, u);
    const float nx1 = LerpUnclamped(n01, n11, u);
    const float n = LerpUnclamped(nx0, nx1, v);  // about -1..1
    // Maps the noise to [0, 1]. At whole-number coordinates the nearest corner's offset is zero,
    // so the result is 0.5.
    return Clamp01(0.5f + 0.5f * n);
}

} // namespace engine
