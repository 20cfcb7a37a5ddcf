#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {
class Transform;
}

namespace Game {

// Haptic and tween helpers.
class GameUtility {
public:
    // One heavy pulse when the vibrate switch is on; else nothing.
    static void HeavyFeedback();
    // Rotates `target` to the Euler angles `to` over `duration` seconds (the
    // shortest way, never more than a turn per loop), `loops` times with each
    // loop adding the same turn on top of the last, after `delay` seconds. The
    // tween dies with its target; the caller may kill it.
    static engine::Tween Tw_Rotate(engine::Transform* target, engine::Vector3 to, float duration, engine::Ease ease,
                                   int loops, float delay);
};

} // namespace Game
