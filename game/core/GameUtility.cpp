/*
 * Wraps two engine services in short calls: a haptic pulse that obeys the stored vibrate switch,
 * and a rotation tween that is configured and returned in one step.
 */
#include "game/core/GameUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/outside/HapticsService.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameData.h"

namespace Game {

void GameUtility::HeavyFeedback() {
    if (GameData::Vibrate()) engine::outside::HapticsService::Current()->HeavyPulse();
}

engine::Tween GameUtility::Tw_Rotate(engine::Transform* target, engine::Vector3 to, float duration, engine::Ease ease,
                                     int loops, float delay) {
    engine::Tween tween = engine::tween::Rotate(target, to, duration, engine::RotateMode::Fast);
    // From zero, a target of 90 degrees with 4 loops ends at 360.
    tween.SetEase(ease).SetLoops(loops, engine::LoopType::Incremental).SetDelay(delay);
    return tween;
}

} // namespace Game
