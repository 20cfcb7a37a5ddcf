/*
 * Toggles a target on a timer; isActivated keeps flipping even while there is no target to switch.
 */
#include "flumo/vfx/RestartIntervalVFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Flumo {

void RestartIntervalVFX::Update() {
    clock.get() += engine::Time::deltaTime();
    if (clock.get() <= interval) return;
    clock = 0.0f;
    isActivated = !isActivated;
    if (engine::GameObject* object = target.Get()) object->SetActive(isActivated);
}

} // namespace Flumo
