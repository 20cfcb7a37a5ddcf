#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/assets/JsonFields.h"
#include "engine/tween/Tween.h"

namespace Kivo {

enum class SoundType { MUSIC = 0, SFX = 1 };

// One record of the sound list. `volume` and `group` are kept for the list's
// readers; plays do not apply them.
struct SoundData {
    std::string id;
    engine::Ref<engine::AudioClip> audioClip;
    SoundType type = SoundType::SFX;
    float volume = 1.0f;
    std::string group = "Default";

    // "audioClip" is the clip's resource path ("Sounds/Click").
    void Read(const engine::JsonFields& fields);
};

// The volume ramp of one play: from `init` to `target` over `duration`
// seconds; a duration of 0 or less sets `target` at once.
struct VolumeFade {
    float init = 0.0f;
    float target = 1.0f;
    float duration = 0.0f;

    VolumeFade(float initVolume = 0.0f, float targetVolume = 1.0f, float seconds = 0.0f)
        : init(initVolume), target(targetVolume), duration(seconds) {}

    static VolumeFade Default() { return VolumeFade(0.0f, 1.0f, 0.0f); }
};

// One complete play request.
struct SoundSetup {
    std::string id;
    engine::Ref<engine::AudioClip> audioClip;
    SoundType type = SoundType::SFX;
    float startTime = 0.0f;
    bool loop = false;
    VolumeFade volumeFade = VolumeFade::Default();
    int priority = 128;
    float pitch = 1.0f;
    float playDelay = 0.0f;
    engine::Ref<engine::Transform> transform;  // none: a 2D sound
    int minDistance = 1;
    int maxDistance = 500;

    SoundSetup() = default;
    SoundSetup(std::string soundId, engine::AudioClip* clip = nullptr, SoundType soundType = SoundType::SFX,
               float start = 0.0f, bool isLoop = false, const VolumeFade* volume = nullptr, float delay = 0.0f,
               int soundPriority = 128, float soundPitch = 1.0f, engine::Transform* target = nullptr,
               int minDist = 1, int maxDist = 500)
        : id(std::move(soundId)),
          audioClip(clip),
          type(soundType),
          startTime(start),
          loop(isLoop),
          volumeFade(volume ? *volume : VolumeFade::Default()),
          priority(soundPriority),
          pitch(soundPitch),
          playDelay(delay),
          transform(target),
          minDistance(minDist),
          maxDistance(maxDist) {}
};

// One entry of the playing list, with its own volume ramp (inert when none
// runs); the ramp dies with the entry.
struct PlayingSound {
    SoundData soundData;
    engine::Ref<engine::AudioSource> audioSource;
    bool isPaused = false;
    engine::Tween volumeRamp;

    bool IsPlaying() const {
        engine::AudioSource* source = audioSource.Get();
        return source && source->isPlaying();
    }
};

} // namespace Kivo
