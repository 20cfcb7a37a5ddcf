/*
 * Carries the engine's voices across to SDL's audio thread. Render builds a time-stamped snapshot
 * and posts it under a mutex; Mix, run by SDL's callback, adopts the newest one it can get without
 * waiting, ages its positions to the present and mixes it. Open pairs each SDL audio init with one
 * quit, either on failure or in the destructor.
 */
#include "engine/desktop/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <string>

#include "engine/base/Console.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Sample buffers outlive their last listing by this much wall time, far more
// than a callback and a fade-out take.
constexpr int64_t kKeepTicks = Time::kTicksPerSecond;

// Both threads read this monotonic clock, so the age Mix computes from Render's stamp is
// unaffected by changes to the system time.
int64_t SteadyTicks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Console::LogWarning(std::string("SdlAudioOutput: no sound: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Callback;
    // The output is made before the device opens, so the callback has its
    // object from the first call; the device starts paused.
    std::shared_ptr<SdlAudioOutput> output(new SdlAudioOutput(0, kSampleRate));
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // The final 0 allows no format changes: SDL converts if the hardware differs, so Mix can rely
    // on stereo floats at kSampleRate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Console::LogWarning(std::string("SdlAudioOutput: no sound: ") + SDL_GetError());
        // _device is still 0 here, so the destructor returns early and does not quit the subsystem
        // a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->_device = device;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(uint32_t device, int rate) : _device(device), _keeper(kKeepTicks), _mixer(rate) {}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device == 0) return;
    // Closing waits for a running callback and stops the device thread.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Render(const std::vector<AudioVoice>& voices, double) {
    const int64_t now = SteadyTicks();
    bool dropped = false;
    _back.count = SnapshotVoices(voices, _back.voices, _keeper, now, dropped);
    _back.stampTicks = now;
    if (dropped && !_warnedDropped) {
        _warnedDropped = true;
        Console::LogWarning("SdlAudioOutput: more than 64 voices at once; the quietest are not heard.");
    }
    {
        // The snapshot is built before locking, so the lock covers just the copy and the callback
        // rarely misses it.
        std::lock_guard lock(_handOff);
        _pending = _back;
        _fresh = true;
    }
    _keeper.Release(now);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int length) {
    // A frame is two 4-byte floats, so 8192 bytes make 1024 frames.
    const int frames = length / int(2 * sizeof(float));
    static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::Mix(float* stereo, int frames) {
    // When Render holds the lock, the previous snapshot plays on; its older stamp gives a larger
    // elapsed time, so positions stay right.
    if (_handOff.try_lock()) {
        if (_fresh) {
            _active = _pending;
            _fresh = false;
        }
        _handOff.unlock();
    }
    const double elapsed = Time::TicksToSeconds(std::max<int64_t>(SteadyTicks() - _active.stampTicks, 0));
    for (size_t i = 0; i < _active.count; ++i) {
        _now[i] = _active.voices[i];
        // Only the copy is moved, so reusing _active never adds time twice. At pitch 2, 0.01 s
        // advances start by 0.02.
        _now[i].start += elapsed * _now[i].pitch;
    }
    const std::span<float> out(stereo, static_cast<size_t>(frames) * 2);
    _mixer.Mix(std::span<const MixVoice>(_now.data(), _active.count), out);
    float peak = 0.0f;
    for (float sample : out) peak = std::max(peak, std::abs(sample));
    _lastPeak.store(peak, std::memory_order_relaxed);
    _framesMixed.fetch_add(frames, std::memory_order_relaxed);
}

} // namespace engine
