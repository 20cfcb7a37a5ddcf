/*
 * Copies playing voices into a bounded array for the mixer and, because those copies hold raw
 * sample pointers, registers each accepted buffer with a SampleKeeper that shares its ownership
 * until the hold time runs out.
 */
#include "engine/audio/VoiceSnapshot.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr size_t kKeptReserve = 2 * AudioMixer::kMaxVoices;

} // namespace

SampleKeeper::SampleKeeper(int64_t holdTicks) : _holdTicks(holdTicks) { _kept.reserve(kKeptReserve); }

void SampleKeeper::Keep(const std::shared_ptr<const AudioSamples>& samples, int64_t now) {
    if (!samples) return;
    // One entry per buffer: a repeated listing only renews its time, so two voices playing the
    // same samples share an entry.
    for (Kept& kept : _kept) {
        if (kept.samples == samples) {
            kept.lastListed = now;
            return;
        }
    }
    _kept.push_back(Kept{samples, now});
}

void SampleKeeper::Release(int64_t now) {
    // With a hold of 100, a buffer last listed at 0 survives a release at 100 and goes at 101.
    std::erase_if(_kept, [&](const Kept& kept) { return now - kept.lastListed > _holdTicks; });
}

size_t SnapshotVoices(const std::vector<AudioVoice>& voices, std::span<MixVoice> out, SampleKeeper& keeper,
                      int64_t now, bool& dropped) {
    dropped = false;
    size_t count = 0;
    for (const AudioVoice& voice : voices) {
        if (!voice.clip) continue;
        MixVoice mix;
        mix.key = voice.key;
        mix.samples = voice.clip->sampleData().get();
        mix.start = voice.position;
        mix.volume = voice.volume;
        mix.pitch = voice.pitch;
        mix.loop = voice.loop;
        if (count < out.size()) {
            out[count++] = mix;
        } else {
            dropped = true;
            auto quietest = std::min_element(out.begin(), out.end(), [](const MixVoice& a, const MixVoice& b) {
                return a.volume < b.volume;
            });
            // In a full output with volumes 0.5 and 0.2, a voice at 0.3 replaces the 0.2 one. A
            // tie keeps the voice already there, and an empty output accepts none.
            if (quietest == out.end() || quietest->volume >= mix.volume) continue;
            *quietest = mix;
        }
        keeper.Keep(voice.clip->sampleData(), now);
    }
    return count;
}

} // namespace engine
