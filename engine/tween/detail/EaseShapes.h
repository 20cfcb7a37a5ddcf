#pragma once

#include "engine/tween/TweenTypes.h"

// Internal to the tweening library: the polynomial ease shapes, inline, so the
// fast path can pick one for a run of tweens and evaluate it without a call
// per tween. `Easing::Evaluate` uses the same functions, so both give the same
// value to the bit.
namespace engine::detail::ease_shapes {

inline float Linear(float t) { return t; }
inline float InQuad(float t) { return t * t; }
inline float OutQuad(float t) { return -t * (t - 2.0f); }
inline float InOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    t = 2.0f * t - 1.0f;
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}
inline float InCubic(float t) { return t * t * t; }
inline float OutCubic(float t) {
    t -= 1.0f;
    return t * t * t + 1.0f;
}
inline float InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    t = 2.0f * t - 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}

} // namespace engine::detail::ease_shapes
