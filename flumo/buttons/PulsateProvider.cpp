/*
 * Waits out a delay on enable, then writes the local scale every frame from the game time, pausing
 * both countdown and pulse while the button effect is pressed.
 */
#include "flumo/buttons/PulsateProvider.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Flumo {

void PulsateProvider::OnEnable() {
    _scaleProvider = engine::Ref<ScaleProvider>(GetComponent<ScaleProvider>());
    buttonEffect = engine::Ref<ButtonEffect>(GetComponent<ButtonEffect>());
    if (const ScaleProvider* pop = _scaleProvider.Get()) {
        currentDelay = delay + pop->settings.duration + pop->settings.delay;
        // The current scale may be the start of the pop, so 1 is taken as the centre of the pulse.
        initialScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    } else {
        currentDelay = delay;
        initialScale = transform()->localScale();
    }
}

void PulsateProvider::Update() {
    if (const ButtonEffect* effect = buttonEffect.Get(); effect && effect->IsPressed()) return;
    if (currentDelay > 0.0f) {
        currentDelay -= engine::Time::deltaTime();
        return;
    }
    const float s = std::sin(engine::Time::time() * speed);
    // With amount 0.1, ratio 1 and a rest of 1, the scale swings between 0.9 and 1.1, or between 1
    // and 1.1 when one-sided.
    const float a = amount * (oneSided ? std::fabs(s) : s);
    transform()->SetLocalScale(engine::Vector3(initialScale.x + ratio.x * a, initialScale.y + ratio.y * a,
                                               initialScale.z + ratio.z * a));
}

} // namespace Flumo
