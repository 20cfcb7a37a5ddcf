#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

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

// A stretch with no clip boundary in it: the hot loop.
// A stretch with no clip boundary in it: the hot loop. The cursor runs in
// 32.32 fixed point here, an integer add a frame; over a block the rounding
// of the step stays far below a thousandth of a frame.
template <int Channels>
void AudioMixer::RenderRun(Channel& channel, float* out, size_t frames) {
    constexpr double kOne = 4294967296.0;
    constexpr float kFractionScale = 1.0f / 4294967296.0f;
    const int16_t* data = channel.samples->data.data();
    auto position = static_cast<int64_t>(channel.cursor * kOne);
    const auto step = static_cast<int64_t>(std::llround(channel.step * kOne));
    float gain = channel.gain * kSampleScale;
    const float gainStep = channel.rampLeft > 0 ? channel.rampStep * kSampleScale : 0.0f;
    for (size_t i = 0; i < frames; ++i) {
        const auto index = static_cast<size_t>(position >> 32);
        const float fraction = static_cast<float>(static_cast<uint32_t>(position)) * kFractionScale;
        const int16_t* at = data + index * Channels;
        const float l0 = at[0], l1 = at[Channels];
        const float left = gain * (l0 + (l1 - l0) * fraction);
        if constexpr (Channels == 2) {
            const float r0 = at[1], r1 = at[3];
            out[2 * i] += left;
            out[2 * i + 1] += gain * (r0 + (r1 - r0) * fraction);
        } else {
            out[2 * i] += left;
            out[2 * i + 1] += left;
        }
        position += step;
        gain += gainStep;
    }
    channel.cursor = static_cast<double>(position) / kOne;
    if (channel.rampLeft > 0) {
        channel.rampLeft -= static_cast<int>(frames);
        channel.gain = channel.rampLeft == 0 ? channel.target : gain / kSampleScale;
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
