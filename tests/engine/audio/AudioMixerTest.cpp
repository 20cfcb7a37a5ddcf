// The mixer core against a plain per-sample mixer written here: one frame at
// a time, the cursor in double, every boundary checked on every frame. The
// mixer works in runs between ramp ends, clip ends and block ends; where
// those meet, the two must still agree.
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace audiotest {

using engine::AudioMixer;
using engine::AudioSamples;
using engine::MixVoice;

constexpr int kOutputRate = 48000;

// A rough, non-periodic signal, different on each side: a cursor one frame
// off or a wrong interpolation partner shows at once.
AudioSamples Clip(int channels, int rate, int64_t frames) {
    AudioSamples clip;
    clip.channels = channels;
    clip.frequency = rate;
    clip.frames = frames;
    clip.data.resize(size_t(frames * channels));
    uint32_t state = 12345;
    for (int16_t& sample : clip.data) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<int16_t>(int32_t(state >> 16) - 32768);
    }
    return clip;
}

// One voice through the per-sample reference.
struct ReferenceVoice {
    const AudioSamples* clip = nullptr;
    bool loop = false;
    bool fresh = true;
    bool listed = false;
    bool ended = false;
    double cursor = 0.0;
    double step = 0.0;
    double gain = 0.0;
    double target = 0.0;
    double rampStep = 0.0;
    int rampLeft = 0;

    double Sample(int64_t frame, int side) const {
        return clip->data[size_t(frame * clip->channels + std::min(side, clip->channels - 1))] / 32768.0;
    }

    void RampTo(double volume, int rampFrames) {
        target = volume;
        rampLeft = gain == volume ? 0 : rampFrames;
        rampStep = (volume - gain) / rampFrames;
    }

    void Follow(const MixVoice& voice, int rampFrames) {
        const double length = double(clip->frames);
        if (fresh) {
            cursor = voice.start * clip->frequency;
            if (loop) cursor = std::fmod(std::fmod(cursor, length) + length, length);
            gain = target = voice.volume;
            fresh = false;
        } else if (voice.volume != target) {
            RampTo(voice.volume, rampFrames);
        }
        step = double(clip->frequency) / kOutputRate * voice.pitch;
        listed = true;
    }

    void Render(std::vector<double>& mix) {
        const int64_t length = clip->frames;
        for (size_t i = 0; 2 * i < mix.size(); ++i) {
            if (ended || (!listed && rampLeft == 0)) return;
            const auto index = int64_t(std::floor(cursor));
            const double fraction = cursor - double(index);
            int64_t next = index + 1;
            if (next >= length) next = loop ? 0 : index;
            for (int side = 0; side < 2; ++side) {
                const double under = Sample(index, side), after = Sample(next, side);
                mix[2 * i + size_t(side)] += gain * (under + (after - under) * fraction);
            }
            cursor += step;
            if (cursor < 0.0 || cursor >= double(length)) {
                if (loop)
                    cursor = std::fmod(std::fmod(cursor, double(length)) + double(length), double(length));
                else
                    ended = true;
            }
            if (rampLeft > 0) {
                gain += rampStep;
                if (--rampLeft == 0) gain = target;
            }
        }
    }
};

// A voice's part in a case: its clip and how it is played, listed from the
// first block until `leavesAt`, its volume per block from `volumes` (the
// last one holding).
struct VoiceScript {
    int channels = 2;
    int clipRate = 44100;
    int64_t clipFrames = 1000;
    float pitch = 1.0f;
    bool loop = true;
    double start = 0.0;
    std::vector<float> volumes{0.8f};
    int leavesAt = 1 << 30;
};

struct Case {
    std::string name;
    int blockFrames;
    int blocks;
    std::vector<VoiceScript> voices;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class AudioMixerTest : public ::testing::TestWithParam<Case> {};

TEST_P(AudioMixerTest, MatchesThePerSampleReference) {
    const Case& c = GetParam();
    std::vector<AudioSamples> clips;
    for (const VoiceScript& script : c.voices) clips.push_back(Clip(script.channels, script.clipRate, script.clipFrames));

    AudioMixer mixer(kOutputRate);
    const int rampFrames = int(std::lround(AudioMixer::kRampSeconds * kOutputRate));
    std::vector<ReferenceVoice> reference(c.voices.size());
    std::vector<float> block(size_t(2 * c.blockFrames));
    std::vector<double> expected(block.size());
    double worst = 0.0;
    int worstFrame = -1;
    for (int b = 0; b < c.blocks; ++b) {
        // Each voice's start follows its own clock exactly, so only the
        // volume changes and the leaving steer it.
        const double seconds = double(b) * c.blockFrames / kOutputRate;
        std::vector<MixVoice> voices;
        std::fill(expected.begin(), expected.end(), 0.0);
        for (size_t v = 0; v < c.voices.size(); ++v) {
            const VoiceScript& script = c.voices[v];
            ReferenceVoice& ref = reference[v];
            ref.clip = &clips[v];
            ref.loop = script.loop;
            ref.listed = b < script.leavesAt;
            if (!ref.listed) {
                if (ref.target != 0.0) ref.RampTo(0.0, rampFrames);
            } else {
                MixVoice voice;
                voice.key = engine::MakeVoiceKey(int(v) + 1, 1);
                voice.samples = &clips[v];
                voice.start = script.start + seconds * script.pitch;
                voice.volume = script.volumes[std::min(size_t(b), script.volumes.size() - 1)];
                voice.pitch = script.pitch;
                voice.loop = script.loop;
                voices.push_back(voice);
                ref.Follow(voice, rampFrames);
            }
            ref.Render(expected);
        }
        mixer.Mix(voices, block);
        for (size_t i = 0; i < block.size(); ++i) {
            const double diff = std::abs(block[i] - std::clamp(expected[i], -1.0, 1.0));
            if (diff > worst) {
                worst = diff;
                worstFrame = b * c.blockFrames + int(i / 2);
            }
        }
    }
    // Float rounding only: a frame's step off is a difference of the order
    // of the signal itself.
    EXPECT_LT(worst, 1e-5) << "worst at output frame " << worstFrame;
}

// A ramp lasts 240 frames at 48 kHz.
INSTANTIATE_TEST_SUITE_P(
    Runs, AudioMixerTest,
    ::testing::Values(
        // At 1.5 clip frames per output frame from 0.75, a 720-frame loop is
        // read across its loop point (719.25 and frame 0) on the last frame of
        // the second 240-frame block, where the ramp begun with that block ends.
        Case{"RampEndLoopWrapAndBlockEndOnOneFrame", 240, 6,
             {VoiceScript{.clipRate = kOutputRate,
                          .clipFrames = 720,
                          .pitch = 1.5f,
                          .start = 0.75 / kOutputRate,
                          .volumes = {0.5f, 1.0f, 1.0f, 0.25f}}}},
        Case{"BackwardsLoopWrapsPastItsStart", 256, 12,
             {VoiceScript{.clipFrames = 900, .pitch = -1.3f, .start = 0.004, .volumes = {0.8f, 0.8f, 0.3f}}}},
        Case{"MonoRunsOffItsEndMidBlock", 512, 6,
             {VoiceScript{.channels = 1, .clipRate = 22050, .clipFrames = 1500, .pitch = 0.7f, .loop = false}}},
        Case{"BackwardsRunsOffItsStart", 300, 4,
             {VoiceScript{.clipFrames = 2000, .pitch = -2.1f, .loop = false, .start = 0.02}}},
        // The fade-out spans three 100-frame blocks, through a loop wrap.
        Case{"ALeavingVoiceFadesAcrossBlocks", 100, 8,
             {VoiceScript{.clipFrames = 350, .pitch = 1.37f, .volumes = {0.9f}, .leavesAt = 2}}},
        // A ramp cut short by a new volume and a second voice; the sum clamps.
        Case{"RampsRestartAndTheSumClamps", 200, 8,
             {VoiceScript{.clipFrames = 4000, .pitch = 0.93f, .volumes = {0.2f, 0.9f, 2.5f, 2.5f, 0.1f}},
              VoiceScript{.channels = 1, .clipRate = 32000, .clipFrames = 3000, .pitch = 1.61f,
                          .volumes = {1.5f}}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace audiotest
