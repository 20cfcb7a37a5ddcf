#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A sound as the audio sources play it: how long it is, at what rate and on
// how many channels. Resources::Load<AudioClip>("Sounds/Click") reads the
// header of assets/Sounds/Click.wav (PCM, 8 or 16 bits, mono or stereo); a
// file that is no such WAV is reported and gives null. A clip can also be
// made in code with a length only (generated sounds, tests). The playback
// here is simulated on the real clock, so only the timing facts are kept,
// not the samples.
class AudioClip : public Object {
    ENGINE_OBJECT(AudioClip, Object, "engine", 0)

public:
    AudioClip() = default;
    AudioClip(std::string name, int64_t samples, int frequency, int channels);

    // A clip owned by the engine, `lengthSeconds` long. Null with an error
    // line for a negative length, a rate of 0 or less, or channels other than 1 or 2.
    static AudioClip* Create(std::string name, float lengthSeconds, int frequency = 44100, int channels = 1);

    // Length in seconds.
    float length() const;
    double lengthAsDouble() const;
    // Frames per second.
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // Frames (one sample per channel each).
    int64_t samples() const { return _samples; }
    // The resource path it was loaded from; empty for one made in code.
    const std::string& path() const { return _path; }

    // Internal: set by the loader.
    void SetPath(std::string path) { _path = std::move(path); }

private:
    int64_t _samples = 0;
    int _frequency = 44100;
    int _channels = 1;
    std::string _path;
};

} // namespace engine
