#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

// One sound being heard this frame, as a real output would mix it. The
// pointers are valid during the Render call only: an output that mixes later
// copies what it needs and keeps the clip's shared samples, nothing else.
struct AudioVoice {
    const AudioSource* source = nullptr;
    const AudioClip* clip = nullptr;
    // The same sound from frame to frame: the source's id and its play
    // generation (each Play and each one-shot starts a new one).
    uint64_t key = 0;
    double position = 0.0;  // seconds into the clip
    float volume = 1.0f;    // everything applied: source, mute, mixer group, listener
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    bool loop = false;
};

// Where the simulated playback can be sent to be heard. The engine keeps its
// clocks itself and only tells the output, once per frame, what plays; the
// default output discards it, so headless runs and tests stay silent.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // The voices heard now, at their positions of now; `seconds` of real time
    // passed since the last call.
    virtual void Render(const std::vector<AudioVoice>& voices, double seconds) = 0;

    // The output in use (never null).
    static AudioOutput& current();
    // Null goes back to the silent output.
    static void Set(std::shared_ptr<AudioOutput> output);
    // True while a real output is set.
    static bool IsSet();
};

// The silent default.
class NullAudioOutput : public AudioOutput {
public:
    void Render(const std::vector<AudioVoice>&, double) override {}
};

} // namespace engine
