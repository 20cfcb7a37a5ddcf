#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenTypes.h"
#include "flumo/tween/ITweenProvider.h"
#include "flumo/tween/TweenBaseProvider.h"

namespace Flumo {

// Drives the providers on its object and below as one group: when created it
// pushes its four shared settings into each of them, and it fans play, stop,
// rewind and preview out to the providers present at the time of the call
// (active objects only, in depth-first component order).
class TweenProviderManager : public engine::Behaviour {
    ENGINE_OBJECT(TweenProviderManager, engine::Behaviour, "Flumo", 0)

public:
    TweenProviderManager() = default;
    TweenProviderManager(const TweenProviderManager& other) = default;

    bool playOnEnable = true;
    bool setAutoKill = true;
    engine::UpdateType updateType = engine::UpdateType::Normal;
    bool useUnscaledTime = false;
    // The providers found when the manager was created.
    std::vector<engine::Ref<TweenBaseProvider>> providers;

    // Every provider under the object now.
    std::vector<ITweenProvider*> Providers() const;

    void SetupSetting();
    void AddProvider();

    void Play();
    void Stop();
    void Rewind();
    void Preview(float time);
    // The sum of the positive provider durations (delays and loops do not count).
    float GetTotalDuration();

protected:
    void Awake() override;
};

} // namespace Flumo
