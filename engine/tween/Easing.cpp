/*
 * Turns the progress of a tween into eased progress, with one formula per ease. Easing::Evaluate()
 * switches on the ease; the linear, quadratic and cubic shapes come from EaseShapes.h, while
 * bounce, elastic and flash go through the helpers below. The InOut formulas written here in two
 * pieces meet at 0.5 in the middle. Nothing is stored between calls.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/detail/EaseShapes.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// OutBounce turned round in both time and value, so InBounce(0.5) is 1 - 0.765625 = 0.234375.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Amplitude and phase shift of the elastic eases.
struct ElasticShape {
    float amplitude;
    float period;
    float shift;
};

// The shift is chosen so that amplitude * sin(shift * 2 pi / period) is 1, which lets the elastic
// formulas start or land on their end values. Amplitude 2 with period 0.3 gives asin(0.5) = pi/6
// and a shift of 0.025. Below 1 the asin would be NaN, so the amplitude is raised to 1, where the
// shift is a quarter period. A period of zero or less takes the default.
ElasticShape ShapeElastic(float amplitude, float period, float defaultPeriod) {
    ElasticShape shape{amplitude, period > 0.0f ? period : defaultPeriod, 0.0f};
    if (shape.amplitude < 1.0f) {
        shape.amplitude = 1.0f;
        shape.shift = shape.period / 4.0f;
    } else {
        shape.shift = shape.period / kTwoPi * std::asin(1.0f / shape.amplitude);
    }
    return shape;
}

// The flashes: an odd number of half waves of a cosine from 0 to 1, so the
// value blinks between start and end and lands on the end.
float Flash(float t, float flashes) {
    // The count is rounded and is at least 1, so the number of half waves stays odd; an even
    // number would end back at 0. An argument of 1.70158 rounds to 2 flashes, or 3 half waves: 1
    // at t = 1/3, 0 at 2/3 and 1 at the end.
    const float count = Mathf::Max(1.0f, std::round(std::fabs(flashes)));
    const float halfWaves = 2.0f * count - 1.0f;
    return 0.5f * (1.0f - std::cos(kPi * halfWaves * t));
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    switch (ease) {
        case Ease::Linear:
        case Ease::INTERNAL_Custom:
            return detail::ease_shapes::Linear(t);
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return detail::ease_shapes::InQuad(t);
        case Ease::Unset:
        case Ease::OutQuad:
            return detail::ease_shapes::OutQuad(t);
        case Ease::InOutQuad:
            return detail::ease_shapes::InOutQuad(t);
        case Ease::InCubic:
            return detail::ease_shapes::InCubic(t);
        case Ease::OutCubic:
            return detail::ease_shapes::OutCubic(t);
        case Ease::InOutCubic:
            return detail::ease_shapes::InOutCubic(t);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            // The factor 8 is 2^4 / 2: the in shape at double speed and half height. At t = 0.5
            // both pieces give 0.5. The quintic below uses 16 for the same reason.
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so the start is set to an exact
            // 0. OutExpo needs the same at its end.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        case Ease::InCirc:
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic: {
            // The end points are returned directly, because the decayed wave is not exactly 0
            // there and rounding can miss 1.
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            const ElasticShape s = ShapeElastic(overshoot, period, 0.3f);
            t -= 1.0f;
            return -(s.amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s.shift) * kTwoPi / s.period));
        }
        case Ease::OutElastic: {
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            const ElasticShape s = ShapeElastic(overshoot, period, 0.3f);
            return s.amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s.shift) * kTwoPi / s.period) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            const ElasticShape s = ShapeElastic(overshoot, period, 0.45f);
            // Progress now runs from -1 to 1: the wave grows up to the middle and dies away after
            // it.
            t = 2.0f * t - 1.0f;
            if (t < 0.0f)
                return -0.5f * s.amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s.shift) * kTwoPi / s.period);
            return 0.5f * s.amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s.shift) * kTwoPi / s.period) +
                   1.0f;
        }
        case Ease::InBack:
            // Negative until t = overshoot / (overshoot + 1). With 1.70158 it dips to about -0.1
            // near t = 0.42; OutBack mirrors this and peaks at about 1.1.
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((overshoot + 1.0f) * t + overshoot) + 1.0f;
        case Ease::InOutBack: {
            // Each half is scaled to half height, which would shrink the dip; the larger overshoot
            // makes up for it, so 1.70158 still dips to about -0.1.
            const float s = overshoot * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::Flash:
            return Flash(t, overshoot);
        case Ease::InFlash:
            // The flashes come faster towards the end.
            return Flash(t * t, overshoot);
        case Ease::OutFlash:
            // The flashes come fast first and slow down.
            return Flash(1.0f - (1.0f - t) * (1.0f - t), overshoot);
        case Ease::InOutFlash:
            return Flash(Evaluate(Ease::InOutQuad, t), overshoot);
        case Ease::INTERNAL_Zero:
            return 1.0f;
    }
    return t;
}

// Only time is mapped: with keys from 2 to 6, t = 0.25 reads the curve at 3. The value is returned
// unscaled, so the tween ends wherever the last key puts it.
float Easing::Evaluate(const AnimationCurve& curve, float t) {
    const float start = curve.startTime();
    const float end = curve.endTime();
    return curve.Evaluate(start + (end - start) * t);
}

} // namespace engine
