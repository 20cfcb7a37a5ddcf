#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr float kSampleScale = 1.0f / 32768.0f;

// Frame `index` of the clip, both sides (mono plays on both).
void ReadFrame(const AudioSamples& samples, int64_t index, float& left, float& right) {
    const size_t at = static_cast<size_t>(index) * static_cast<size_t>(samples.channels);
    left = samples.data[at] * kSampleScale;
    right = samples.channels > 1 ? samples.data[at + 1] * kSampleScale : left;
}

double Wrap(double frames, double length) {
    double wrapped = std::fmod(frames, length);
    if (wrapped < 0.0) wrapped += length;
    return wrapped;
}

} // namespace

AudioMixer::AudioMixer(int outputRate)
    : _outputRate(std::max(outputRate, 1)),
      _rampFrames(std::max(1, static_cast<int>(std::lround(kRampSeconds * _outputRate)))) {}

int AudioMixer::activeVoices() const {
    return static_cast<int>(std::count_if(_channels.begin(), _channels.end(), [](const Channel& c) { return c.used; }));
}

AudioMixer::Channel* AudioMixer::Find(uint64_t key) {
    for (Channel& channel : _channels)
        if (channel.used && channel.key == key) return &channel;
    return nullptr;
}

AudioMixer::Channel* AudioMixer::Allocate() {
    for (Channel& channel : _channels)
        if (!channel.used) return &channel;
    // Full: a voice that is only fading out gives its place up.
    for (Channel& channel : _channels)
        if (!channel.listed) return &channel;
    return nullptr;
}

void AudioMixer::RampTo(Channel& channel, float target) {
    channel.target = target;
    if (channel.gain == target) {
        channel.rampLeft = 0;
        return;
    }
    channel.rampLeft = _rampFrames;
    channel.rampStep = (target - channel.gain) / static_cast<float>(_rampFrames);
}

void AudioMixer::Follow(Channel& channel, const MixVoice& voice) {
    const AudioSamples* samples = voice.samples;
    const double length = samples ? static_cast<double>(samples->frames) : 0.0;
    const double rate = samples ? static_cast<double>(samples->frequency) : double(_outputRate);
    double expected = voice.start * rate;
    if (voice.loop && length > 0.0) expected = Wrap(expected, length);

    const bool fresh = !channel.used || channel.key != voice.key || channel.samples != samples;
    if (fresh) {
        channel = Channel{};
        channel.used = true;
        channel.key = voice.key;
        channel.samples = samples;
        channel.cursor = expected;
        channel.gain = channel.target = voice.volume;
    } else {
        double drift = channel.cursor - expected;
        if (voice.loop && length > 0.0) drift = std::remainder(drift, length);
        if (std::abs(drift) > kSeekSeconds * rate) channel.cursor = expected;
        if (voice.volume != channel.target) RampTo(channel, voice.volume);
    }
    channel.listed = true;
    channel.loop = voice.loop;
    channel.step = rate / _outputRate * voice.pitch;
    channel.ended = length <= 0.0 || channel.cursor < 0.0 || channel.cursor >= length;
}

// The frames from `cursor` on that can be read, interpolation partner
// included, before the clip's end (or start, going backwards), with a frame
// to spare for the rounding of the fast loop's cursor.
size_t AudioMixer::SafeFrames(const Channel& channel, size_t wanted) {
    const double last = static_cast<double>(channel.samples->frames - 1);
    if (channel.cursor < 0.0 || channel.cursor >= last) return 0;
    double room = 0.0;
    if (channel.step > 0.0)
        room = (last - channel.cursor) / channel.step;
    else if (channel.step < 0.0)
        room = channel.cursor / -channel.step;
    else
        return wanted;
    room -= 1.0;
    if (!(room >= 1.0)) return 0;
    return std::min(wanted, static_cast<size_t>(room));
}

// The hot loop. A run is a stretch with no clip boundary and no ramp end in
// it. It is mixed in chunks, each in two passes: the first walks the cursor
// and copies, for each output frame, the clip frame under the cursor and the
// one after it into a small buffer (the only pass whose reads depend on the
// data); the second interpolates, scales and adds them to the output, plain
// arithmetic over contiguous arrays that the compiler vectorises.
//
// The cursor runs in 32.32 fixed point, an integer add a frame; over a block
// the rounding of the step stays far below a thousandth of a frame. The
// second pass takes each frame's fraction from the low 32 bits, which advance
// on their own by the low bits of the step.
//
// On x86 the two passes are also compiled for AVX2, twice as wide, and that
// copy runs where the processor has it. AVX2 brings no fused multiply-add, so
// both copies do the very same float operations and give the same bits.

namespace {

constexpr size_t kChunkFrames = 256;
constexpr double kFixedOne = 4294967296.0;
// The fraction keeps its top 24 bits, all that a float holds.
constexpr float kFractionScale = 1.0f / 16777216.0f;

struct Run {
    const int16_t* data = nullptr;
    int64_t position = 0;  // 32.32 fixed point, clip frames
    int64_t step = 0;
    float gain = 0.0f;  // sample scale included
    float gainStep = 0.0f;
    size_t frames = 0;
};

// Per output frame: the clip frame under the cursor, then the one after it.
template <int Channels>
struct ChunkSamples {
    int16_t pairs[kChunkFrames * Channels * 2];
};

template <int Channels>
[[gnu::always_inline]] inline void GatherChunk(const int16_t* data, int64_t position, int64_t step, size_t frames,
                                               ChunkSamples<Channels>& chunk) {
#pragma GCC unroll 4
    for (size_t i = 0; i < frames; ++i) {
        const int16_t* at = data + static_cast<size_t>(position >> 32) * Channels;
        std::memcpy(chunk.pairs + i * Channels * 2, at, sizeof(int16_t) * Channels * 2);
        position += step;
    }
}

// Adds the chunk to interleaved stereo `out`, interpolated at each frame's
// fraction and scaled by a gain that moves by `gainStep` a frame. A mono clip
// plays on both sides.
template <int Channels>
[[gnu::always_inline]] inline void BlendChunk(const ChunkSamples<Channels>& chunk, uint32_t fraction,
                                              uint32_t fractionStep, float gain, float gainStep, int frames,
                                              float* out) {
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(static_cast<int32_t>(fraction >> 8)) * kFractionScale;
        fraction += fractionStep;
        const float g = gain + gainStep * static_cast<float>(i);
        if constexpr (Channels == 2) {
            for (int side = 0; side < 2; ++side) {
                const float under = chunk.pairs[4 * i + side], after = chunk.pairs[4 * i + 2 + side];
                out[2 * i + side] += g * (under + (after - under) * t);
            }
        } else {
            const float under = chunk.pairs[2 * i], after = chunk.pairs[2 * i + 1];
            const float value = g * (under + (after - under) * t);
            out[2 * i] += value;
            out[2 * i + 1] += value;
        }
    }
}

template <int Channels>
[[gnu::always_inline]] inline void MixRunInChunks(const Run& run, float* out) {
    ChunkSamples<Channels> chunk;
    int64_t position = run.position;
    for (size_t done = 0; done < run.frames;) {
        const size_t count = std::min(kChunkFrames, run.frames - done);
        GatherChunk<Channels>(run.data, position, run.step, count, chunk);
        BlendChunk<Channels>(chunk, static_cast<uint32_t>(position), static_cast<uint32_t>(run.step),
                             run.gain + run.gainStep * static_cast<float>(done), run.gainStep,
                             static_cast<int>(count), out + 2 * done);
        position += run.step * static_cast<int64_t>(count);
        done += count;
    }
}

template <int Channels>
void MixRunPortable(const Run& run, float* out) {
    MixRunInChunks<Channels>(run, out);
}

#if defined(__x86_64__) || defined(__i386__)
template <int Channels>
[[gnu::target("avx2")]] void MixRunAvx2(const Run& run, float* out) {
    MixRunInChunks<Channels>(run, out);
}

bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const bool kHasAvx2 = ProcessorHasAvx2();
#endif

template <int Channels>
void MixRun(const Run& run, float* out) {
#if defined(__x86_64__) || defined(__i386__)
    if (kHasAvx2) {
        MixRunAvx2<Channels>(run, out);
        return;
    }
#endif
    MixRunPortable<Channels>(run, out);
}

} // namespace

template <int Channels>
void AudioMixer::RenderRun(Channel& channel, float* out, size_t frames) {
    Run run;
    run.data = channel.samples->data.data();
    run.position = static_cast<int64_t>(channel.cursor * kFixedOne);
    run.step = static_cast<int64_t>(std::llround(channel.step * kFixedOne));
    run.gain = channel.gain * kSampleScale;
    run.gainStep = channel.rampLeft > 0 ? channel.rampStep * kSampleScale : 0.0f;
    run.frames = frames;
    MixRun<Channels>(run, out);
    channel.cursor = static_cast<double>(run.position + run.step * static_cast<int64_t>(frames)) / kFixedOne;
    if (channel.rampLeft > 0) {
        channel.rampLeft -= static_cast<int>(frames);
        const float reached = run.gain + run.gainStep * static_cast<float>(frames);
        channel.gain = channel.rampLeft == 0 ? channel.target : reached / kSampleScale;
    }
}

// One frame at a clip boundary: wraps a loop, ends a clip that does not loop.
void AudioMixer::RenderEdge(Channel& channel, float* out) {
    const AudioSamples& samples = *channel.samples;
    const int64_t length = samples.frames;
    const auto index = static_cast<int64_t>(channel.cursor);
    const auto fraction = static_cast<float>(channel.cursor - static_cast<double>(index));
    int64_t nextIndex = index + 1;
    if (nextIndex >= length) nextIndex = channel.loop ? 0 : index;
    float l0 = 0, r0 = 0, l1 = 0, r1 = 0;
    ReadFrame(samples, index, l0, r0);
    ReadFrame(samples, nextIndex, l1, r1);
    out[0] += channel.gain * (l0 + (l1 - l0) * fraction);
    out[1] += channel.gain * (r0 + (r1 - r0) * fraction);
    channel.cursor += channel.step;
    if (channel.cursor < 0.0 || channel.cursor >= static_cast<double>(length)) {
        if (channel.loop)
            channel.cursor = Wrap(channel.cursor, static_cast<double>(length));
        else
            channel.ended = true;
    }
    if (channel.rampLeft > 0) {
        channel.gain += channel.rampStep;
        if (--channel.rampLeft == 0) channel.gain = channel.target;
    }
}

void AudioMixer::Render(Channel& channel, std::span<float> stereo) {
    const size_t frames = stereo.size() / 2;
    size_t done = 0;
    while (done < frames && channel.samples && !channel.ended) {
        // An unlisted voice sounds only while it fades out.
        if (!channel.listed && channel.rampLeft == 0) break;
        size_t run = frames - done;
        if (channel.rampLeft > 0) run = std::min(run, static_cast<size_t>(channel.rampLeft));
        run = SafeFrames(channel, run);
        float* out = stereo.data() + 2 * done;
        if (run == 0) {
            RenderEdge(channel, out);
            ++done;
            continue;
        }
        if (channel.samples->channels == 2)
            RenderRun<2>(channel, out, run);
        else
            RenderRun<1>(channel, out, run);
        done += run;
    }
    // Faded out, or run off its end after it left the list: the place is free.
    if (!channel.listed && (channel.rampLeft == 0 || channel.ended || !channel.samples)) channel = Channel{};
}

void AudioMixer::Mix(std::span<const MixVoice> voices, std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    for (Channel& channel : _channels) channel.listed = false;

    const size_t count = std::min(voices.size(), size_t(kMaxVoices));
    for (size_t i = 0; i < count; ++i) {
        const MixVoice& voice = voices[i];
        Channel* channel = Find(voice.key);
        if (!channel) channel = Allocate();
        if (channel) Follow(*channel, voice);
    }
    for (Channel& channel : _channels) {
        if (!channel.used) continue;
        if (!channel.listed && channel.target != 0.0f) RampTo(channel, 0.0f);
        Render(channel, stereo);
    }
    for (float& sample : stereo) sample = std::clamp(sample, -1.0f, 1.0f);
}

} // namespace engine
