#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// The ease shapes as functions of the progress t (0 at the start, 1 at the
// end). Every shape gives 0 at 0 and 1 at 1 (INTERNAL_Zero gives 1 always);
// arguments outside 0..1 give the formula's value there.
class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    // `overshoot` is the overshoot of the Back eases, the amplitude of the
    // Elastic eases (below 1 counts as 1) and the number of flashes of the
    // Flash eases; `period` is the period of the Elastic eases (0 = their
    // default, 0.3 and 0.45 for InOutElastic). Unset evaluates as OutQuad, the
    // library's default; INTERNAL_Custom without a curve as Linear.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);
    // A curve used as an ease: t runs over the curve's key range.
    static float Evaluate(const AnimationCurve& curve, float t);
};

} // namespace engine
