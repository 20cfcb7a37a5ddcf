#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transform.h"
#include "engine/core/Transient.h"
#include "engine/tween/Tween.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/presentation/sound/SoundTypes.h"

namespace Kivo {

class ListSoundSO;

// The framework's sound module: plays sounds by id (from the configured sound
// list) or by clip on audio sources taken from the pool group "AudioSound".
// One playing list holds music and effects, oldest first, with a capacity per
// type; each type has a switch; finished sources go back to the pool each
// frame unless their entry is paused. Every entry has its own volume ramp,
// killed when the entry leaves the list.
class SoundManager : public GameFrameworkComponent {
    ENGINE_OBJECT(SoundManager, GameFrameworkComponent, "Kivo", 0)

public:
    SoundManager() = default;
    SoundManager(const SoundManager& other) = default;

    using PendingPlays = std::map<std::string, std::vector<engine::RoutineHandle>, std::less<>>;

    void OnInit() override;
    // Takes a sound list (OnInit does this with the configured asset).
    void Setup(const ListSoundSO* list);

    // --- play ------------------------------------------------------------
    // Each returns the source of the new entry; none when the play is refused,
    // fails or is deferred (a deferred play has no source yet).
    engine::AudioSource* Play(const std::string& id, const VolumeFade* volume = nullptr, float startTime = 0.0f,
                              bool loop = false, float delay = 0.0f, int priority = 128, float pitch = 1.0f,
                              engine::Transform* target = nullptr, int minDistance = 1, int maxDistance = 500);
    engine::AudioSource* PlayAudioClip(engine::AudioClip* clip, SoundType soundType = SoundType::SFX,
                                       const VolumeFade* volume = nullptr, float startTime = 0.0f, bool loop = false,
                                       float delay = 0.0f, int priority = 128, float pitch = 1.0f,
                                       engine::Transform* target = nullptr, int minDistance = 1,
                                       int maxDistance = 500);
    engine::AudioSource* PlayID(const SoundSetup& setup);
    engine::AudioSource* PlayClip(const SoundSetup& setup);

    // --- stop, pause, switches -------------------------------------------
    void Stop(const std::string& id);
    void Stop(engine::AudioClip* clip);
    void Stop(SoundType type);
    void StopAll();
    void StopPendingAudio(const std::string& clipId);
    void StopAllPendingAudios();

    void PauseAll();
    void Pause(SoundType type);
    void ResumeAll();
    void Resume(SoundType type);

    void SetStatusSoundType(SoundType type, bool isOn);
    void SetStatusAllSound(bool isOn);

    void Despawn(engine::AudioSource* audioSource, float delay = 0.0f);
    void DespawnMusicID(const std::string& id, float delay = 0.0f);
    void DestroyAll();

    // --- queries and settings --------------------------------------------
    engine::AudioClip* GetAudioClipInSO(const std::string& id) const;
    engine::AudioClip* GetAudioClipInSO(const engine::AudioClip* clip) const;
    engine::AudioClip* GetAudioClipOnScene(const std::string& id) const;
    void SetMixerGroup(std::shared_ptr<engine::AudioMixerGroup> group);
    engine::Transform* CameraTransform();
    void SetCameraTransform(engine::Transform* transform) { _cameraTransform = transform; }
    void SetParentGroup(engine::Transform* group, bool setDontDestroy);
    void SetGroupDontDestroyOnLoad(bool enable);
    void LogStatus();
    // Sets the volume of every record of the list (and of the type), and of
    // the playing sources they feed.
    void SetAllVolume(float volume);
    void SetAllVolume(SoundType type, float volume);
    // Ramps the volume of every playing source from start to end, each with
    // its entry's own ramp; returns the start volume (the value in effect now).
    float VolumeFade(float volumeStart, float volumeEnd, float duration);

    const std::vector<SoundData>& GetListSoundInfos() const { return *_listSoundInfos; }
    const std::vector<PlayingSound>& GetListMusicInfos() const { return *_listMusicInfos; }
    // Deferred plays not yet fired, by key; a key may hold several.
    const PendingPlays& GetPlayingRoutines() const { return *_playingRoutines; }
    engine::AudioSource* SoundObject() const { return _soundObject->Get(); }
    engine::Transform* ParentGroup() const { return _parentGroup->Get(); }

    int maxCapacityMusic = 5;
    int maxCapacitySoundEffects = 10;
    bool IsEnableMusic = true;
    bool IsEnableSoundSFX = true;
    bool pauseWhenInBackground = false;

protected:
    void Update() override;

private:
    void Defer(const std::string& key, float delay, SoundData data, Kivo::VolumeFade volume, float startTime,
               bool loop, int priority, float pitch, engine::Transform* target, int minDistance, int maxDistance);
    engine::AudioSource* StartNow(const SoundData& data, const Kivo::VolumeFade& volume, float startTime, bool loop, int priority,
                  float pitch, engine::Transform* target, int minDistance, int maxDistance);
    engine::AudioSource* CreateSource(const SoundData& data, const Kivo::VolumeFade& volume, float startTime,
                                      bool loop, int priority, float pitch, engine::Transform* target,
                                      int minDistance, int maxDistance);
    engine::AudioSource* Prototype();
    static engine::Tween StartRamp(engine::AudioSource* source, const Kivo::VolumeFade& volume);
    void ForgetPending(std::string_view key, engine::RoutineHandle handle);
    void EvictOldest(SoundType type);
    int CountLive(bool anyType, SoundType type) const;
    bool IsSwitchedOn(SoundType type) const;
    template <class Match>
    void StopWhere(Match match);
    // Takes the entries that match out of the list, killing their ramps.
    template <class Match>
    std::vector<PlayingSound> TakeWhere(Match match);
    static void StopAndReturn(PlayingSound& entry);
    void SetPaused(bool all, SoundType type, bool paused);
    void ReturnLater(engine::Ref<engine::AudioSource> source, float delay);

    engine::Transient<std::vector<SoundData>> _listSoundInfos;
    engine::Transient<std::vector<PlayingSound>> _listMusicInfos;
    engine::Transient<PendingPlays> _playingRoutines;
    engine::Transient<engine::Ref<engine::Transform>> _parentGroup;
    engine::Transient<engine::Ref<engine::Transform>> _cameraTransform;
    engine::Transient<engine::Ref<engine::AudioSource>> _soundObject;
    engine::Transient<engine::Ref<ListSoundSO>> _listSo;
};

} // namespace Kivo
