#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"

namespace engine {

// Plays a clip on its object. Playback runs on the real clock times the
// pitch, so the time scale never pauses it; only Pause() on the source or the
// listener's global pause holds it. A clip that does not loop stops at its
// end (isPlaying goes false and the position returns to 0); a looping one
// wraps. Disabling, deactivating or destroying the source stops it; with
// playOnAwake the clip starts whenever the source is enabled. Positions are
// brought up to date at the start of each frame, so scripts read the
// position of the current frame.
class AudioSource : public Behaviour {
    ENGINE_OBJECT(AudioSource, Behaviour, "engine", 0)

public:
    AudioSource() = default;
    AudioSource(const AudioSource& other) = default;

    AudioClip* clip() const { return _clip.Get(); }
    // A different clip stops the source and rewinds it.
    void SetClip(AudioClip* clip);

    // 0 to 1.
    float volume() const { return _volume; }
    void SetVolume(float volume);
    // -3 to 3; a negative pitch plays backwards.
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    // 0 (2D) to 1 (3D).
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    // 0 (most important) to 256.
    int priority() const { return _priority; }
    void SetPriority(int priority);
    float minDistance() const { return _minDistance; }
    void SetMinDistance(float distance);
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _mixerGroup; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _mixerGroup = std::move(group); }

    // Playback position in seconds. Setting it seeks (clamped to the clip);
    // set while stopped, it is where the next Play starts.
    float time() const { return static_cast<float>(_state->position); }
    double timeAsDouble() const { return _state->position; }
    void SetTime(float seconds);
    // The same position in frames of the clip.
    int64_t timeSamples() const;
    void SetTimeSamples(int64_t samples);

    // Playing, scheduled to play or playing one-shots, and not paused. The
    // listener's global pause does not change it.
    bool isPlaying() const;
    // Paused by Pause() and not yet resumed.
    bool isPaused() const { return _state->paused; }

    // Starts the clip: from the position set while stopped, else from the
    // start (a playing or paused source restarts). Nothing without a clip; a
    // warning on a disabled or inactive source.
    void Play();
    // The same, after `seconds` of real time.
    void PlayDelayed(float seconds);
    // The same, at a moment of the real clock (seconds since start-up, as
    // Time::realtimeSinceStartupAsDouble); a moment past plays at once.
    void PlayScheduled(double realTime);
    // Stops the clip and the one-shots and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, at volume times `volumeScale`; it does
    // not change clip() or time() and ends with its clip.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // What is heard: volume, mute, mixer group and listener volume together.
    float effectiveVolume() const;

    // Internal: brings the source to the real clock `nowTicks`; false once it
    // has nothing left to play.
    bool Advance(int64_t nowTicks);
    // Internal: appends what the source sounds now, the clip and each one-shot.
    void ListVoices(std::vector<AudioVoice>& voices) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        Ref<AudioClip> clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        uint32_t generation = 0;
    };
    // Run-time playback state: never copied by cloning.
    struct Playback {
        bool playing = false;
        bool paused = false;
        double position = 0.0;      // seconds into the clip
        int64_t delayTicks = 0;     // real time still to wait before playing
        int64_t syncedTicks = 0;    // real clock the position was last brought to
        bool listed = false;        // on the engine's list of sources to advance
        uint32_t generation = 0;    // of the clip's current play
        uint32_t lastGeneration = 0;
        std::vector<OneShot> oneShots;
    };

    void StartPlayback(int64_t delayTicks);
    void Enlist();

    Ref<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
    float _spatialBlend = 0.0f;
    int _priority = 128;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    std::shared_ptr<AudioMixerGroup> _mixerGroup;
    Transient<Playback> _state;
};

} // namespace engine
