/*
 * Drives a particle system from a float tween that animates nothing itself: each tick lands in
 * ApplyValue, which starts the system while the value is above 0. Stop sets a flag that both
 * blocks a nested stop and mutes ticks until the system is halted.
 */
#include "flumo/tween/EffectProvider.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Flumo {

void EffectProvider::ProgressTween(bool isPlayBackwards) {
    engine::ParticleSystem* system = particleSystem.Get();
    if (!system) return;
    system->Stop();
    tweener = engine::Tweens::Float(from ? 1.0f : 0.0f, to ? 1.0f : 0.0f, settings.duration,
                                    [self = handle()](float value) {
                                        // The callback holds a handle rather than `this`, so a
                                        // tick arriving after the provider is gone finds null and
                                        // does nothing.
                                        if (auto* provider = static_cast<EffectProvider*>(engine::Object::FromHandle(self)))
                                            provider->ApplyValue(value);
                                    });
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void EffectProvider::ApplyValue(float value) {
    engine::ParticleSystem* system = particleSystem.Get();
    if (!system || *_stopping) return;
    if (isSetActive) system->gameObject()->SetActive(true);
    if (value > 0.0f) system->Play();
}

void EffectProvider::Stop() {
    if (*_stopping) return;
    _stopping = true;
    TweenBaseProvider::Stop();
    if (engine::ParticleSystem* system = particleSystem.Get()) {
        system->Stop();
        if (isSetActive) system->gameObject()->SetActive(false);
    }
    _stopping = false;
}

std::any EffectProvider::GetStartValue() const { return from; }
std::any EffectProvider::GetEndValue() const { return to; }

} // namespace Flumo
