#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "flumo/buttons/ButtonEffect.h"
#include "flumo/tween/ScaleProvider.h"

namespace Flumo {

// Makes its element breathe in scale along a sine of the game time. It waits
// for a pop-in of a scale provider beside it to finish first, and holds still
// while the element's button effect is pressed.
class PulsateProvider : public engine::Behaviour {
    ENGINE_OBJECT(PulsateProvider, engine::Behaviour, "Flumo", 0)

public:
    PulsateProvider() = default;
    PulsateProvider(const PulsateProvider& other) = default;

    float amount = 0.1f;
    float speed = 1.0f;
    // Pulse on one side of the rest scale only (|sin|).
    bool oneSided = false;
    float delay = 0.0f;
    engine::Vector3 ratio = engine::Vector3(1.0f, 1.0f, 1.0f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    float currentDelay = 0.0f;
    engine::Vector3 initialScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    engine::Ref<ScaleProvider> _scaleProvider;
    engine::Ref<ButtonEffect> buttonEffect;
};

} // namespace Flumo
