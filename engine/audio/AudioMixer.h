#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <span>

#include "engine/audio/AudioSamples.h"

namespace engine {

// One voice as the mixer takes it: plain values, nothing of the engine, so
// an output may hand it to its own thread. `start` is where in the clip, in
// seconds, the block about to be mixed should begin; the output works it out
// from the engine's position and its own latency.
struct MixVoice {
    uint64_t key = 0;                       // source id and play generation
    const AudioSamples* samples = nullptr;  // null mixes as silence
    double start = 0.0;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// The source id and play generation as one voice key.
constexpr uint64_t MakeVoiceKey(int sourceId, uint32_t generation) {
    return (uint64_t(uint32_t(sourceId)) << 32) | generation;
}

// Mixes voices into interleaved stereo floats, block after block. Each voice
// keeps its own cursor between blocks: it is resampled linearly from the
// clip's rate times its pitch (a negative pitch plays backwards), follows the
// engine only when it drifts more than kSeekSeconds from `start` (a seek),
// wraps seamlessly when it loops, and ramps volume changes over kRampSeconds.
// A voice that is no longer listed fades out over the same time. Positional
// sound is not modelled: one listener at the centre hears every voice on
// both sides alike. The sum is clamped to full scale.
//
// Fixed storage, no allocation, no lock: safe to run on an audio callback.
class AudioMixer {
public:
    static constexpr int kMaxVoices = 64;
    static constexpr double kRampSeconds = 0.005;
    static constexpr double kSeekSeconds = 0.030;

    explicit AudioMixer(int outputRate);

    int outputRate() const { return _outputRate; }
    // Overwrites `stereo` (2 floats a frame) with the mix of `voices`; voices
    // past kMaxVoices are ignored.
    void Mix(std::span<const MixVoice> voices, std::span<float> stereo);
    // Voices still sounding (listed or fading out).
    int activeVoices() const;

private:
    struct Channel {
        bool used = false;
        bool listed = false;
        bool ended = false;  // a clip that does not loop ran off its end
        uint64_t key = 0;
        const AudioSamples* samples = nullptr;
        double cursor = 0.0;  // frames into the clip
        double step = 1.0;    // clip frames per output frame
        float gain = 0.0f;
        float target = 0.0f;
        float rampStep = 0.0f;
        int rampLeft = 0;
        bool loop = false;
    };

    Channel* Find(uint64_t key);
    Channel* Allocate();
    void Follow(Channel& channel, const MixVoice& voice);
    void RampTo(Channel& channel, float target);
    void Render(Channel& channel, std::span<float> stereo);
    static size_t SafeFrames(const Channel& channel, size_t wanted);
    template <int Channels>
    static void RenderRun(Channel& channel, float* out, size_t frames);
    static void RenderEdge(Channel& channel, float* out);

    int _outputRate;
    int _rampFrames;
    std::array<Channel, kMaxVoices> _channels{};
};

} // namespace engine
