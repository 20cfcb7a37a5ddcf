/*
 * Moves playback along on the real clock and reports what sounds to the audio output once a frame.
 * Starting a clip or a one-shot puts the source on a shared list; the frame hook walks that list,
 * lets each source bring its clip and one-shots forward, drops those with nothing left, and hands
 * the voices of the rest to the output. The control methods only edit the source's playback state,
 * so the output learns of a change at the next pass. A runtime reset empties the shared list, the
 * voice buffer and the last frame's clock.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/base/Console.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Sources with something to play. Each enlists itself when it starts and is
// dropped once it has nothing left (stopped, ended or destroyed).
std::vector<Ref<AudioSource>>& Playing() {
    static std::vector<Ref<AudioSource>> sources;
    return sources;
}

std::vector<AudioVoice>& Voices() {
    static std::vector<AudioVoice> voices;
    return voices;
}

int64_t& LastFrameTicks() {
    static int64_t ticks = 0;
    return ticks;
}

const RuntimeResetRegistrar kReset{[] {
    Playing().clear();
    Voices().clear();
    LastFrameTicks() = 0;
}};

void AdvanceAll() {
    const int64_t now = Time::RealTicks();
    auto& sources = Playing();
    // Walked over a fixed length: sources started meanwhile join next frame.
    const size_t count = sources.size();
    for (size_t i = 0; i < count; ++i) {
        AudioSource* source = sources[i].Get();
        // A finished source leaves a null slot instead of being erased here, so the indices of the
        // walk stay valid; one sweep afterwards removes them.
        if (source && !source->Advance(now)) sources[i] = nullptr;
    }
    std::erase_if(sources, [](const Ref<AudioSource>& ref) { return !ref; });

    const double seconds = Time::TicksToSeconds(now - LastFrameTicks());
    // Stored before the early return, so an output installed later is told one frame's time, not
    // the whole silent stretch.
    LastFrameTicks() = now;
    if (!AudioOutput::IsSet()) return;
    // One list for the whole run: it keeps its capacity from frame to frame.
    std::vector<AudioVoice>& voices = Voices();
    voices.clear();
    if (!AudioListener::pause()) {
        for (const Ref<AudioSource>& ref : sources) {
            if (const AudioSource* source = ref.Get()) source->ListVoices(voices);
        }
    }
    // Also called with an empty list, as under the listener's pause: the output has to hear that
    // earlier voices are gone.
    AudioOutput::current().Render(voices, seconds);
}

// Right after the clocks advance, so that Update and everything after it
// reads the position of this frame.
const FrameHookRegistrar kFrameHook{FramePhase::SampleInput, &AdvanceAll};

constexpr float kMaxPitch = 3.0f;

// Moves a position by `seconds` inside a clip of `length`; false when a clip
// that does not loop ran off either end.
bool Move(double& position, double seconds, double length, bool loop) {
    // The end is exclusive. Looping backwards in a 2 s clip, 0.5 moved by -1.0 gives -0.5; fmod
    // keeps the sign, so adding the length lands on 1.5.
    position += seconds;
    if (position >= 0.0 && position < length) return true;
    if (!loop || length <= 0.0) return false;
    position = std::fmod(position, length);
    if (position < 0.0) position += length;
    return true;
}

} // namespace

void AudioSource::SetClip(AudioClip* clip) {
    if (_clip.Get() == clip) return;
    // Stopping first rewinds, so a position in the old clip is never carried into the new one; it
    // also ends the one-shots.
    Stop();
    _clip = clip;
}

void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) { _pitch = std::clamp(pitch, -kMaxPitch, kMaxPitch); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::SetPriority(int priority) { _priority = std::clamp(priority, 0, 256); }
void AudioSource::SetMinDistance(float distance) { _minDistance = std::max(distance, 0.0f); }
// The floor is the minimum distance at the time of this call, so set the minimum first: with a
// minimum of 10, asking for 5 stores 10.
void AudioSource::SetMaxDistance(float distance) { _maxDistance = std::max(distance, _minDistance); }

void AudioSource::SetTime(float seconds) {
    const AudioClip* current = clip();
    if (!current || !std::isfinite(seconds)) return;
    // The very end is allowed: a negative pitch can run back from there, while a forward clip that
    // does not loop ends at its next advance.
    _state->position = std::clamp(static_cast<double>(seconds), 0.0, current->lengthAsDouble());
}

int64_t AudioSource::timeSamples() const {
    const AudioClip* current = clip();
    if (!current) return 0;
    // Rounds down to the frame being played: 0.5 s at 44100 Hz is frame 22050.
    const auto samples = static_cast<int64_t>(std::floor(_state->position * current->frequency()));
    return std::clamp<int64_t>(samples, 0, current->samples());
}

void AudioSource::SetTimeSamples(int64_t samples) {
    const AudioClip* current = clip();
    if (!current) return;
    _state->position = static_cast<double>(std::clamp<int64_t>(samples, 0, current->samples())) / current->frequency();
}

bool AudioSource::isPlaying() const {
    const Playback& s = _state;
    return (s.playing || !s.oneShots.empty()) && !s.paused;
}

void AudioSource::Play() { StartPlayback(0); }

namespace {

// The longest wait before a start: longer ones are clamped to it, as they
// would overflow the clock's ticks.
constexpr double kLongestDelaySeconds = 365.0 * 24.0 * 3600.0;

} // namespace

void AudioSource::PlayDelayed(float seconds) {
    // NaN and infinity start at once, while a finite 400 days is cut to 365.
    const double delay = std::isfinite(seconds) ? std::min<double>(seconds, kLongestDelaySeconds) : 0.0;
    StartPlayback(Time::SecondsToTicks(delay));
}

void AudioSource::PlayScheduled(double realTime) {
    const double latest = Time::realtimeSinceStartupAsDouble() + kLongestDelaySeconds;
    const int64_t at = std::isfinite(realTime) ? Time::SecondsToTicks(std::min(realTime, latest)) : 0;
    // Turns the moment into a wait from now: at 10 s on the clock, a start at 12.5 waits 2.5 s.
    StartPlayback(std::max<int64_t>(at - Time::RealTicks(), 0));
}

void AudioSource::StartPlayback(int64_t delayTicks) {
    if (!clip()) return;
    if (!isActiveAndEnabled()) {
        Console::LogWarning("AudioSource: can't play on a disabled or inactive object.", this);
        return;
    }
    Playback& s = _state;
    // A source that plays or is paused starts over; a stopped one starts
    // where it was set.
    if (s.playing) s.position = 0.0;
    s.playing = true;
    // One counter serves the clip and the one-shots, so no two sounds of a source share a voice
    // key and a restart reaches the output as a new voice.
    s.generation = ++s.lastGeneration;
    s.paused = false;
    s.delayTicks = delayTicks;
    Enlist();
}

void AudioSource::Stop() {
    Playback& s = _state;
    s.playing = false;
    s.paused = false;
    s.position = 0.0;
    s.delayTicks = 0;
    s.oneShots.clear();
}

void AudioSource::Pause() {
    Playback& s = _state;
    // An idle source does not become paused, so a later one-shot is not held back by an old
    // Pause().
    if (s.playing || !s.oneShots.empty()) s.paused = true;
}

void AudioSource::UnPause() {
    Playback& s = _state;
    if (!s.paused) return;
    s.paused = false;
    // Drops the time since the last advance, which belongs to the pause and would otherwise be
    // played.
    s.syncedTicks = Time::RealTicks();
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Console::LogWarning("AudioSource: PlayOneShot was called with no clip.", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Console::LogWarning("AudioSource: can't play on a disabled or inactive object.", this);
        return;
    }
    OneShot shot;
    shot.clip = oneShotClip;
    // There is no upper limit, so a one-shot can be louder than the source's own volume.
    shot.volumeScale = std::max(volumeScale, 0.0f);
    shot.generation = ++_state->lastGeneration;
    // A paused source stays paused: the shot waits in the list until UnPause() or Play().
    _state->oneShots.push_back(shot);
    Enlist();
}

float AudioSource::effectiveVolume() const {
    if (_mute) return 0.0f;
    // Clamped at each read because the group's volume is a plain field that can hold anything. A
    // source at 0.8 in a group at 0.5, with the listener at 1, gives 0.4.
    const float group = _mixerGroup ? std::clamp(_mixerGroup->volume, 0.0f, 1.0f) : 1.0f;
    return _volume * group * AudioListener::volume();
}

void AudioSource::ListVoices(std::vector<AudioVoice>& voices) const {
    const Playback& s = _state;
    if (s.paused) return;
    const float volume = effectiveVolume();
    AudioVoice voice;
    voice.source = this;
    voice.pitch = _pitch;
    voice.spatialBlend = _spatialBlend;
    // A clip still waiting for its delay is left out, though isPlaying() already reports it. A
    // muted one is listed at volume 0, so its voice goes on.
    if (s.playing && s.delayTicks == 0 && clip()) {
        voice.clip = clip();
        voice.key = MakeVoiceKey(GetInstanceID(), s.generation);
        voice.position = s.position;
        voice.volume = volume;
        voice.loop = _loop;
        voices.push_back(voice);
    }
    // One-shots run forwards at the pitch's speed, as they advance.
    voice.pitch = std::abs(_pitch);
    voice.loop = false;
    for (const OneShot& shot : s.oneShots) {
        if (!shot.clip) continue;
        voice.clip = shot.clip.Get();
        voice.key = MakeVoiceKey(GetInstanceID(), shot.generation);
        voice.position = shot.position;
        voice.volume = volume * shot.volumeScale;
        voices.push_back(voice);
    }
}

void AudioSource::Enlist() {
    Playback& s = _state;
    // The stored clock of a source off the list is stale; without this the first advance would
    // jump over all the idle time.
    s.syncedTicks = Time::RealTicks();
    // Stop() leaves the source on the list until the next pass, so a Play() in the same frame must
    // not add it twice.
    if (s.listed) return;
    s.listed = true;
    Playing().push_back(Ref<AudioSource>(this));
}

bool AudioSource::Advance(int64_t nowTicks) {
    Playback& s = _state;
    int64_t delta = std::max<int64_t>(nowTicks - s.syncedTicks, 0);
    // Brought up to date even while paused, so held time is dropped and not caught up on later.
    s.syncedTicks = nowTicks;
    if (!s.playing && s.oneShots.empty()) {
        s.listed = false;
        return false;
    }
    if (s.paused || AudioListener::pause()) return true;
    // One-shots run on while the clip still waits for its delay.
    const double shotSeconds = Time::TicksToSeconds(delta) * std::abs(_pitch);
    if (s.playing && s.delayTicks > 0) {
        // The wait may end inside a frame: with 4 ms left and 10 ms passed, the clip plays the
        // remaining 6 ms at once.
        const int64_t waited = std::min(delta, s.delayTicks);
        s.delayTicks -= waited;
        delta -= waited;
    }
    if (s.playing && delta > 0) {
        const AudioClip* current = clip();
        if (!current || !Move(s.position, Time::TicksToSeconds(delta) * _pitch, current->lengthAsDouble(), _loop)) {
            // Resets the clip alone; calling Stop() here would also cut off one-shots that are
            // still sounding.
            s.playing = false;
            s.position = 0.0;
            s.delayTicks = 0;
        }
    }
    // The test itself moves each shot, which works because erase_if applies it exactly once per
    // element. A shot whose clip is gone is dropped too.
    std::erase_if(s.oneShots, [shotSeconds](OneShot& shot) {
        const AudioClip* shotClip = shot.clip.Get();
        return !shotClip || !Move(shot.position, shotSeconds, shotClip->lengthAsDouble(), false);
    });
    if (!s.playing && s.oneShots.empty()) {
        s.listed = false;
        return false;
    }
    return true;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && clip()) Play();
}

// Leaves the source listed; the next pass finds nothing to play and removes it.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
