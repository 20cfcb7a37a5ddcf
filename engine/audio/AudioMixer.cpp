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

void AudioMixer::Render(Channel& channel, std::span<float> stereo) {
    const size_t frames = stereo.size() / 2;
    const AudioSamples* samples = channel.samples;
    const bool silent = !samples || channel.ended;
    const int64_t length = samples ? samples->frames : 0;
    for (size_t i = 0; i < frames; ++i) {
        if (!silent && !channel.ended) {
            const auto index = static_cast<int64_t>(channel.cursor);
            const auto fraction = static_cast<float>(channel.cursor - static_cast<double>(index));
            int64_t nextIndex = index + 1;
            if (nextIndex >= length) nextIndex = channel.loop ? 0 : index;
            float l0 = 0, r0 = 0, l1 = 0, r1 = 0;
            ReadFrame(*samples, index, l0, r0);
            ReadFrame(*samples, nextIndex, l1, r1);
            stereo[2 * i] += channel.gain * (l0 + (l1 - l0) * fraction);
            stereo[2 * i + 1] += channel.gain * (r0 + (r1 - r0) * fraction);

            channel.cursor += channel.step;
            if (channel.cursor < 0.0 || channel.cursor >= static_cast<double>(length)) {
                if (channel.loop)
                    channel.cursor = Wrap(channel.cursor, static_cast<double>(length));
                else
                    channel.ended = true;
            }
        }
        if (channel.rampLeft > 0) {
            channel.gain += channel.rampStep;
            if (--channel.rampLeft == 0) channel.gain = channel.target;
        }
        if (!channel.listed && channel.rampLeft == 0) break;
    }
    // Faded out, or run off its end after it left the list: the place is free.
    if (!channel.listed && (channel.rampLeft == 0 || channel.ended)) channel = Channel{};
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
