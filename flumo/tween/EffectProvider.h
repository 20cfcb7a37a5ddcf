#pragma once

#include <any>

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/render/ParticleSystem.h"
#include "flumo/tween/TweenBaseProvider.h"

namespace Flumo {

// Plays a particle system over a virtual value: the value runs from `from` to
// `to` (each 1 or 0) and the system plays while it is above 0, its object
// switched on first when `isSetActive`. Stopping stops the system and, with
// `isSetActive`, switches its object off.
class EffectProvider : public TweenBaseProvider {
    ENGINE_OBJECT(EffectProvider, TweenBaseProvider, "Flumo", 0)

public:
    EffectProvider() = default;
    EffectProvider(const EffectProvider& other) = default;

    engine::Ref<engine::ParticleSystem> particleSystem;
    bool isSetActive = false;
    bool from = false;
    bool to = false;

    void ProgressTween(bool isPlayBackwards) override;
    // Safe to re-enter: switching the provider's own object off runs its
    // OnDisable, which stops again while the first stop is still running.
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

private:
    void ApplyValue(float value);

    engine::Transient<bool> _stopping;
};

} // namespace Flumo
