#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/audio/AudioMixer.h"

namespace {

constexpr int kOutputRate = 48000;
constexpr int kBlockFrames = 1024;  // one audio callback
constexpr int kVoices = 16;

// A second of a 44.1 kHz stereo tone: every voice resamples.
std::shared_ptr<engine::AudioSamples> Tone() {
    auto samples = std::make_shared<engine::AudioSamples>();
    samples->channels = 2;
    samples->frequency = 44100;
    samples->frames = 44100;
    samples->data.resize(size_t(samples->frames) * 2);
    for (int64_t i = 0; i < samples->frames; ++i) {
        const auto value = static_cast<int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * double(i) / 44100.0));
        samples->data[size_t(2 * i)] = value;
        samples->data[size_t(2 * i + 1)] = value;
    }
    return samples;
}

// 16 looping voices at different pitches and volumes, mixed block by block
// into one second of output, as the speakers' callback does it. Target: at
// most 2 ms per second of sound, and no allocation.
void BM_MixSixteenVoicesForOneSecond(benchmark::State& state) {
    const auto tone = Tone();
    std::vector<engine::MixVoice> voices(kVoices);
    for (int i = 0; i < kVoices; ++i) {
        voices[size_t(i)].key = engine::MakeVoiceKey(i + 1, 1);
        voices[size_t(i)].samples = tone.get();
        voices[size_t(i)].volume = 0.05f + 0.01f * float(i);
        voices[size_t(i)].pitch = 0.75f + 0.05f * float(i);
        voices[size_t(i)].loop = true;
    }
    engine::AudioMixer mixer(kOutputRate);
    std::vector<float> block(kBlockFrames * 2);
    double seconds = 0.0;
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        for (int frame = 0; frame < kOutputRate; frame += kBlockFrames) {
            for (auto& voice : voices) voice.start = seconds * voice.pitch;
            mixer.Mix(voices, block);
            seconds += double(kBlockFrames) / kOutputRate;
            benchmark::DoNotOptimize(block.data());
        }
    }
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_MixSixteenVoicesForOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
