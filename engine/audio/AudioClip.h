#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioSamples.h"
#include "engine/core/Object.h"

namespace engine {

// A sound as the audio sources play it: how long it is, at what rate and on
// how many channels. Resources::Load<AudioClip>("Sounds/Click") reads
// assets/Sounds/Click.wav (PCM, 8 or 16 bits, mono or stereo) and keeps its
// samples for the outputs to mix; a file that is no such WAV is reported and
// gives null. Samples beyond kMaxSampleBytes are not kept (one error): the
// clip still plays on the clock, silent. A clip made in code has a length
// only and mixes as silence.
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
    // The decoded samples, shared with the outputs; null when it has none.
    const std::shared_ptr<const AudioSamples>& sampleData() const { return _sampleData; }
    // The most a clip keeps decoded.
    static constexpr size_t kMaxSampleBytes = size_t(64) << 20;

    // The resource path it was loaded from; empty for one made in code.
    const std::string& path() const { return _path; }

    // Internal: set by the loader.
    void SetPath(std::string path) { _path = std::move(path); }
    void SetSampleData(std::shared_ptr<const AudioSamples> samples) { _sampleData = std::move(samples); }

private:
    int64_t _samples = 0;
    int _frequency = 44100;
    int _channels = 1;
    std::string _path;
    std::shared_ptr<const AudioSamples> _sampleData;
};

} // namespace engine
