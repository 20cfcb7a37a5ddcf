#pragma once

#include <any>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/presentation/sound/SoundTypes.h"

namespace Kivo {

// Plays its list of requests whenever the observer topic "SoundEvent" is
// announced. It listens from the moment it is created (when the hub's
// observer module exists then) until it is destroyed.
class SoundEvent : public engine::Behaviour {
    ENGINE_OBJECT(SoundEvent, engine::Behaviour, "Kivo", 0)

public:
    enum class ETypePlay { ID = 0, Clip = 1 };

    SoundEvent() = default;
    SoundEvent(const SoundEvent& other) : engine::Behaviour(other), typePlay(other.typePlay),
                                          soundSetupInfo(other.soundSetupInfo) {}

    ETypePlay typePlay = ETypePlay::ID;
    std::vector<SoundSetup> soundSetupInfo = std::vector<SoundSetup>(1);

    // The topic callback; the data is not used.
    void Play(std::any data);
    void Play();
    void Stop();

    bool IsListening() const { return _listening; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _listening = false;  // registered on the topic
};

} // namespace Kivo
