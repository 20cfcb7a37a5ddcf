#include "game/rhythm/SlideUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Game {

void SlideUnit::OnSlideUnit(engine::Vector3 target) {
    engine::Transform* moved = unit.Get();
    if (!moved) return;
    currentPos = moved->position();
    const engine::Vector3 goal(target.x, currentPos.y, currentPos.z);
    const float fraction = engine::Mathf::Clamp01(engine::Time::deltaTime() * slideSpeed);
    moved->SetPosition(engine::Vector3::Lerp(currentPos, goal, fraction));
}

} // namespace Game
