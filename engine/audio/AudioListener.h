#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The ear of the scene. Its static switches are global: `pause` holds every
// audio source where it is (playback and delays alike) until it is cleared,
// and `volume` scales everything that is heard. Both are independent of the
// time scale: audio plays on the real clock.
class AudioListener : public Behaviour {
    ENGINE_OBJECT(AudioListener, Behaviour, "engine", 0)

public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) = default;

    static bool pause();
    static void SetPause(bool paused);
    // 0 to 1 (clamped).
    static float volume();
    static void SetVolume(float volume);
};

} // namespace engine
