/*
 * Eases a transform's x towards a target by a share of the remaining distance per call.
 */
#include "game/rhythm/SlideUnit.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Game {

void SlideUnit::OnSlideUnit(engine::Vector3 target) {
    engine::Transform* moving = unit.Get();
    if (!moving) return;
    currentPos = moving->position();
    // At 60 frames per second and speed 20 the share is a third; the upper limit prevents
    // overshooting on long frames.
    const float share = std::clamp(engine::Time::deltaTime() * slideSpeed, 0.0f, 1.0f);
    engine::Vector3 next = currentPos;
    next.x = engine::Mathf::Lerp(currentPos.x, target.x, share);
    moving->SetPosition(next);
}

} // namespace Game
