#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/presentation/sound/SoundTypes.h"

namespace Kivo {

// Builds one play request step by step and hands it to the sound module:
//   SoundBuilder().SetId("Click").SetPitch(1.2f).PlayWithID();
// The values stay after a play, so the same builder can play again.
class SoundBuilder {
public:
    SoundBuilder& SetId(std::string id);
    SoundBuilder& SetClip(engine::AudioClip* audioClip);
    SoundBuilder& SetAudioType(SoundType audioType);
    SoundBuilder& SetStartTime(float startTime);
    SoundBuilder& SetLoop(bool loop);
    SoundBuilder& SetPlayDelay(float playDelay);
    SoundBuilder& SetPriority(int priority);
    SoundBuilder& SetPitch(float pitch);
    SoundBuilder& Set3D(engine::Transform* transform, int minDistance = 1, int maxDistance = 500);
    SoundBuilder& SetVolume(const VolumeFade& volume);

    // Plays through the hub's sound module; without one nothing happens.
    SoundBuilder& PlayWithID();
    SoundBuilder& PlayWithClip();

private:
    std::string _id;
    engine::Ref<engine::AudioClip> _audioClip;
    SoundType _audioType = SoundType::SFX;
    float _startTime = 0.0f;
    bool _loop = false;
    float _playDelay = 0.0f;
    engine::Ref<engine::Transform> _transform;
    VolumeFade _volume = VolumeFade(1.0f, 1.0f, 0.0f);
    int _priority = 128;
    float _pitch = 1.0f;
    int _minDistance = 1;
    int _maxDistance = 500;
};

} // namespace Kivo
