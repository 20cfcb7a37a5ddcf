#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/VoiceSnapshot.h"

namespace engine {

// The mixer on the computer's speakers (an SDL2 audio device, stereo, at most
// 1024 frames a callback). Render copies the frame's voices into a fixed
// array of 64 (the quietest left out beyond that, one warning per run) and
// hands it to the device's thread by a short locked copy; the callback takes
// it with try_lock and mixes on, so it never waits, allocates or touches an
// engine object. A voice's position is carried forward by the time since the
// hand-over, so a cursor that keeps pace never seeks. Latency: one buffer
// (about 21 ms) behind the engine's clock.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kBufferFrames = 1024;

    // Opens the default device; null (with one warning) when there is none,
    // and the engine stays on its silent output.
    static std::shared_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Render(const std::vector<AudioVoice>& voices, double seconds) override;

    // What the device thread has done so far: frames mixed, and the loudest
    // sample of the last callback (a level meter).
    int64_t framesMixed() const { return _framesMixed.load(std::memory_order_relaxed); }
    float lastPeak() const { return _lastPeak.load(std::memory_order_relaxed); }

private:
    struct Snapshot {
        std::array<MixVoice, AudioMixer::kMaxVoices> voices{};
        size_t count = 0;
        int64_t stampTicks = 0;  // steady clock when the positions were true
    };

    SdlAudioOutput(uint32_t device, int rate);
    static void Callback(void* self, uint8_t* stream, int length);
    void Mix(float* stereo, int frames);

    uint32_t _device = 0;
    SampleKeeper _keeper;
    Snapshot _back;  // main thread only
    bool _warnedDropped = false;

    std::mutex _handOff;
    Snapshot _pending;  // guarded by _handOff
    bool _fresh = false;

    Snapshot _active;  // device thread only
    std::array<MixVoice, AudioMixer::kMaxVoices> _now{};
    AudioMixer _mixer;
    std::atomic<int64_t> _framesMixed{0};
    std::atomic<float> _lastPeak{0.0f};
};

} // namespace engine
