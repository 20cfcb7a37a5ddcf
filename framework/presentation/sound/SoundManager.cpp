/*
 * Turns play requests into pooled audio sources and tracks them in one playing list until they
 * end. Play finds a record by id and PlayAudioClip makes one from a clip; both check switches and
 * capacity, then reach StartNow, directly or through a routine started by Defer. StartNow takes a
 * configured source from CreateSource, starts its ramp and appends the entry. Stopping, eviction
 * and the sweep in Update take entries out through TakeWhere before their sources go back to the
 * pool.
 */
#include "framework/presentation/sound/SoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/core/Routine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/DontDestroy.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/RoutineExtension.h"
#include "framework/kernel/TimeUtils.h"
#include "framework/presentation/sound/ListSoundSO.h"
#include "framework/presentation/sound/SoundTexts.h"
#include "framework/services/pooling/PoolManager.h"

namespace Kivo {

namespace {

const char* TypeKey(SoundType type) { return type == SoundType::MUSIC ? SoundTexts::kMusicKey : SoundTexts::kSfxKey; }

// Waits, then returns the source to the pool (if both still exist).
engine::Routine ReturnToPool(engine::Ref<engine::AudioSource> source, float delay) {
    // A delay of zero or less skips the wait and goes straight to the despawn. The pool is looked
    // up after the wait, because it may have gone in the meantime.
    if (delay > 0.0f) co_yield engine::WaitForSeconds(delay);
    PoolManager* pool = Main::Pool();
    if (pool && source) pool->Despawn(source.Get());
}

} // namespace

void SoundManager::OnInit() {
    GameConfigsManager* configs = Main::Configs();
    // Any missing piece, from the config module to the asset itself, ends the start-up quietly
    // with an empty record list. Play then logs an error for an id, while clip plays still work
    // because they need no record.
    if (!configs || !configs->init()) return;
    const std::string& path = configs->init()->data.listSoundSo;
    if (path.empty()) return;
    ListSoundSO* list = engine::Resources::Load<ListSoundSO>(path);
    if (!list) return;
    Setup(list);
}

void SoundManager::Setup(const ListSoundSO* list) {
    if (!list) return;
    // The cast is needed because the reference type holds a non-const pointer; the records
    // themselves are copied below, so later volume changes touch the copy and not the asset.
    _listSo = engine::Ref<ListSoundSO>(const_cast<ListSoundSO*>(list));
    *_listSoundInfos = list->ListSoundInfos();
    // An empty list has already replaced the old records at this point, but the playing list and
    // the capacities stay as they were.
    if (_listSoundInfos->empty()) {
        Logg::LogError(SoundTexts::kEmptyList);
        return;
    }
    Prototype();
    _listMusicInfos->clear();
    maxCapacityMusic = list->maxCapacityMusic;
    maxCapacitySoundEffects = list->maxCapacitySFX;
}

engine::AudioSource* SoundManager::Prototype() {
    // The reference reads as null once the source is destroyed, so the next call makes a new
    // prototype instead of using a dead one.
    if (engine::AudioSource* existing = _soundObject->Get()) return existing;
    engine::GameObject* object = engine::GameObject::Create(SoundTexts::kPrototypeName, transform());
    engine::AudioSource* source = object->AddComponent<engine::AudioSource>();
    // Playback starts in CreateSource, after the clip and settings are in place, so the prototype
    // must not begin playing by itself.
    source->SetPlayOnAwake(false);
    _soundObject = engine::Ref<engine::AudioSource>(source);
    return source;
}

// --- play -------------------------------------------------------------------

engine::AudioSource* SoundManager::Play(const std::string& id, const Kivo::VolumeFade* volume, float startTime,
                                        bool loop, float delay, int priority, float pitch, engine::Transform* target,
                                        int minDistance, int maxDistance) {
    // With both switches off the request ends before the lookup, so an unknown id is not logged
    // while all sound is off.
    if (!IsEnableMusic && !IsEnableSoundSFX) return nullptr;
    // The first record with the id wins when the list holds duplicates, the same choice
    // GetAudioClipInSO makes.
    auto found = std::find_if(_listSoundInfos->begin(), _listSoundInfos->end(),
                              [&](const SoundData& d) { return d.id == id; });
    if (found == _listSoundInfos->end()) {
        Logg::LogError(SoundTexts::kNoSoundInfo + id);
        return nullptr;
    }
    const SoundData data = *found;
    if (data.type == SoundType::SFX && !IsEnableSoundSFX) return nullptr;
    if (data.type == SoundType::MUSIC && !IsEnableMusic) return nullptr;

    const int capacity = data.type == SoundType::MUSIC ? maxCapacityMusic : maxCapacitySoundEffects;
    // One slot is freed before the new sound starts. With a music capacity of 5 and 5 live music
    // entries, 5 >= 5 evicts the oldest, and the new entry brings the count back to 5. Entries of
    // the other type are neither counted nor evicted.
    if (CountLive(false, data.type) >= capacity) EvictOldest(data.type);

    // Without a fade the sound starts at volume 1 at once, since a duration of 0 means no ramp.
    const Kivo::VolumeFade ramp = volume ? *volume : Kivo::VolumeFade(1.0f, 1.0f, 0.0f);
    if (delay > 0.0f) {
        Defer(data.id, delay, data, ramp, startTime, loop, priority, pitch, target, minDistance, maxDistance);
        return nullptr;
    }
    return StartNow(data, ramp, startTime, loop, priority, pitch, target, minDistance, maxDistance);
}

engine::AudioSource* SoundManager::PlayAudioClip(engine::AudioClip* clip, SoundType soundType,
                                                 const Kivo::VolumeFade* volume, float startTime, bool loop,
                                                 float delay, int priority, float pitch, engine::Transform* target,
                                                 int minDistance, int maxDistance) {
    if ((loop && !IsEnableMusic) || !IsEnableSoundSFX) return nullptr;
    if (!clip) {
        engine::Console::LogError("[Sound] PlayAudioClip needs a clip");
        return nullptr;
    }
    if (CountLive(true, SoundType::SFX) >= maxCapacitySoundEffects) EvictOldest(SoundType::SFX);

    SoundData data;
    // The clip's name serves as the id, so a clip play can be stopped by that name, and a deferred
    // one is filed under it for StopPendingAudio.
    data.id = clip->name();
    data.audioClip = engine::Ref<engine::AudioClip>(clip);
    data.type = soundType;
    const Kivo::VolumeFade ramp = volume ? *volume : Kivo::VolumeFade(1.0f, 1.0f, 0.0f);
    if (delay > 0.0f) {
        Defer(data.id, delay, data, ramp, startTime, loop, priority, pitch, target, minDistance, maxDistance);
        return nullptr;
    }
    return StartNow(data, ramp, startTime, loop, priority, pitch, target, minDistance, maxDistance);
}

engine::AudioSource* SoundManager::PlayID(const SoundSetup& s) {
    return Play(s.id, &s.volumeFade, s.startTime, s.loop, s.playDelay, s.priority, s.pitch, s.transform.Get(),
                s.minDistance, s.maxDistance);
}

engine::AudioSource* SoundManager::PlayClip(const SoundSetup& s) {
    return PlayAudioClip(s.audioClip.Get(), s.type, &s.volumeFade, s.startTime, s.loop, s.playDelay, s.priority,
                         s.pitch, s.transform.Get(), s.minDistance, s.maxDistance);
}

void SoundManager::Defer(const std::string& key, float delay, SoundData data, Kivo::VolumeFade volume,
                         float startTime, bool loop, int priority, float pitch, engine::Transform* target,
                         int minDistance, int maxDistance) {
    // The routine may outlive the manager or the target, so both are held as references and
    // checked when it fires, never as raw pointers.
    engine::Ref<SoundManager> self(this);
    engine::Ref<engine::Transform> targetRef(target);
    // Remembered apart from the reference, because when the delay ends a null reference alone
    // cannot tell a destroyed target from a 2D request that never had one.
    const bool had3dTarget = target != nullptr;
    // The routine learns its own handle once started, to drop it when it fires.
    auto firing = std::make_shared<engine::RoutineHandle>();
    auto task = [self, key, firing, data, volume, startTime, loop, priority, pitch, targetRef, had3dTarget,
                 minDistance, maxDistance]() {
        SoundManager* manager = self.Get();
        if (!manager) return;
        // The handle is dropped before the target check, so a play that ends up discarded does not
        // stay listed as pending.
        manager->ForgetPending(key, *firing);
        engine::Transform* t = targetRef.Get();
        // A 3D sound whose target went away meanwhile plays where nothing is:
        // it is dropped rather than turned into a 2D sound.
        if (had3dTarget && !t) return;
        manager->StartNow(data, volume, startTime, loop, priority, pitch, t, minDistance, maxDistance);
    };
    *firing = StartCoroutine(TimeUtils::DoDelay(delay, std::move(task)));
    // Every deferred play of a key stays cancellable, not only the latest.
    (*_playingRoutines)[key].push_back(*firing);
}

// Removes one handle and leaves other pending plays of the same key alone. The key itself goes
// with its last handle, so the map holds no empty lists after a play fires. The map's transparent
// comparator lets the string_view be looked up without building a string.
void SoundManager::ForgetPending(std::string_view key, engine::RoutineHandle handle) {
    auto it = _playingRoutines->find(key);
    if (it == _playingRoutines->end()) return;
    std::erase(it->second, handle);
    if (it->second.empty()) _playingRoutines->erase(it);
}

engine::AudioSource* SoundManager::StartNow(const SoundData& data, const Kivo::VolumeFade& volume, float startTime,
                                            bool loop, int priority, float pitch, engine::Transform* target,
                                            int minDistance, int maxDistance) {
    engine::AudioSource* source =
        CreateSource(data, volume, startTime, loop, priority, pitch, target, minDistance, maxDistance);
    // No entry is made without a source, so a failed spawn leaves the playing list unchanged.
    if (!source) return nullptr;
    PlayingSound entry;
    entry.soundData = data;
    entry.audioSource = engine::Ref<engine::AudioSource>(source);
    // The ramp is stored in the entry so that it can be killed when the entry leaves the list. If
    // it were left running, it would go on changing the volume of a source the pool may have given
    // to another sound.
    if (volume.duration > 0.0f) entry.volumeRamp = StartRamp(source, volume);
    // Appending keeps the list oldest first, which EvictOldest relies on.
    _listMusicInfos->push_back(std::move(entry));
    return source;
}

// Runs a linear tween from init to target. The current value lives in a shared float that the
// getter and setter both own, so the tween can step without reading the source. With init 0,
// target 1 and a duration of 2, the value is 0.5 after one second.
engine::Tween SoundManager::StartRamp(engine::AudioSource* source, const Kivo::VolumeFade& volume) {
    engine::Ref<engine::AudioSource> ref(source);
    auto value = std::make_shared<float>(volume.init);
    // The start volume is set at once, so the source does not sound at its previous volume until
    // the tween's first step.
    source->SetVolume(volume.init);
    return engine::Tweens::To([value]() { return *value; },
                              [ref, value](float v) {
                                  *value = v;
                                  // The tween may step after the source is destroyed; the
                                  // reference then gives null and the step changes only the float.
                                  if (engine::AudioSource* s = ref.Get()) s->SetVolume(v);
                              },
                              volume.target, volume.duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(engine::Ref<engine::Object>(source));
}

engine::AudioSource* SoundManager::CreateSource(const SoundData& data, const Kivo::VolumeFade& volume,
                                                float startTime, bool loop, int priority, float pitch,
                                                engine::Transform* target, int minDistance, int maxDistance) {
    PoolManager* pool = Main::Pool();
    if (!pool) {
        Logg::LogError(SoundTexts::kNoPool + data.id);
        return nullptr;
    }
    // Clip plays may come before (or without) a sound list: the prototype
    // source is made on first need.
    engine::AudioSource* source = pool->Spawn<engine::AudioSource>(SoundTexts::kPoolGroup, Prototype(),
                                                                   _parentGroup->Get());
    if (!source) {
        Logg::LogError(SoundTexts::kNoPooledSource + data.id);
        return nullptr;
    }
    // A pooled source can carry the state of its last use, so it is stopped first and its name,
    // clip, loop flag and the settings below are overwritten before it plays.
    source->Stop();
    source->gameObject()->SetName(data.id);
    source->SetClip(data.audioClip.Get());
    source->SetLoop(loop);

    // A ramp sets its own start volume when the entry is made (StartNow).
    if (volume.duration <= 0.0f) source->SetVolume(volume.target);

    source->SetPriority(priority);
    source->SetPitch(pitch);
    source->SetMinDistance(static_cast<float>(minDistance));
    source->SetMaxDistance(static_cast<float>(maxDistance));
    // The start time applies to the clip assigned above, so this has to come after SetClip.
    if (startTime > 0.0f) source->SetTime(startTime);
    if (!target) {
        source->SetSpatialBlend(0.0f);
    } else {
        source->SetSpatialBlend(1.0f);
        // The position is copied once at the start; the source is not attached to the target and
        // does not follow it from here.
        source->transform()->SetPosition(target->position());
    }
    source->Play();
    return source;
}

// Entries whose source was destroyed elsewhere hold nothing: they neither
// count toward a capacity nor can be evicted, and the clean-up drops them.
int SoundManager::CountLive(bool anyType, SoundType type) const {
    return static_cast<int>(
        std::count_if(_listMusicInfos->begin(), _listMusicInfos->end(), [anyType, type](const PlayingSound& p) {
            return p.audioSource && (anyType || p.soundData.type == type);
        }));
}

// Stops the first live entry of the type, which is the oldest because the list is in start order.
// The flag is captured by reference, so it holds across calls and across copies of the predicate,
// and later entries no longer match. When no entry qualifies, nothing is stopped.
void SoundManager::EvictOldest(SoundType type) {
    bool found = false;
    StopWhere([&found, type](const PlayingSound& p) {
        if (found || p.soundData.type != type || !p.audioSource) return false;
        found = true;
        return true;
    });
}

// Moves matching entries into a new vector and keeps the order of both the taken and the remaining
// ones. The predicate sees each entry once, front to back, which stateful predicates such as the
// one in EvictOldest depend on.
template <class Match>
std::vector<PlayingSound> SoundManager::TakeWhere(Match match) {
    std::vector<PlayingSound> taken;
    auto& list = *_listMusicInfos;
    for (size_t i = 0; i < list.size();) {
        if (!match(list[i])) {
            ++i;
            continue;
        }
        taken.push_back(std::move(list[i]));
        // The index stays put after an erase because the next entry slides into its place. Taking
        // A and B from [A, B, C] removes A at 0, then B at 0, and then C is tested at 0.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // The ramp is killed on the taken copy, since the entry in the list has been moved from
        // and erased.
        taken.back().volumeRamp.Kill();
    }
    return taken;
}

void SoundManager::StopAndReturn(PlayingSound& entry) {
    engine::AudioSource* source = entry.audioSource.Get();
    if (!source) return;
    source->Stop();
    if (PoolManager* pool = Main::Pool()) pool->Despawn(source);
}

// The matches leave the list before the first source is stopped, so the list is not being walked
// while sources go back to the pool.
template <class Match>
void SoundManager::StopWhere(Match match) {
    for (PlayingSound& entry : TakeWhere(match)) StopAndReturn(entry);
}

// --- per frame ----------------------------------------------------------------

void SoundManager::Update() {
    // A paused source also reports that it is not playing, so the entry's isPaused flag is what
    // keeps it from being taken for a finished one.
    StopWhere([](const PlayingSound& p) {
        const engine::AudioSource* source = p.audioSource.Get();
        return !source || (!source->isPlaying() && !p.isPaused);
    });
}

// --- stop -----------------------------------------------------------------------

void SoundManager::Stop(const std::string& id) {
    StopWhere([&](const PlayingSound& p) { return p.soundData.id == id; });
    StopPendingAudio(id);
}

void SoundManager::Stop(engine::AudioClip* clip) {
    if (!clip) return;
    // Matches on the clip the source holds, not on the id, so it also stops sounds started by id
    // whose record uses this clip.
    StopWhere([&](const PlayingSound& p) {
        engine::AudioSource* s = p.audioSource.Get();
        return s && s->clip() == clip;
    });
    StopPendingAudio(clip->name());
}

void SoundManager::Stop(SoundType type) {
    StopWhere([&](const PlayingSound& p) { return p.soundData.type == type; });
    StopPendingAudio(TypeKey(type));
}

void SoundManager::StopAll() {
    StopWhere([](const PlayingSound&) { return true; });
    StopAllPendingAudios();
}

void SoundManager::StopPendingAudio(const std::string& clipId) {
    auto it = _playingRoutines->find(clipId);
    if (it == _playingRoutines->end()) return;
    // The handles are moved out and the key erased before any routine is stopped, so the loop runs
    // over a local list that map changes cannot touch.
    const std::vector<engine::RoutineHandle> handles = std::move(it->second);
    _playingRoutines->erase(it);
    for (engine::RoutineHandle handle : handles) StopCoroutine(handle);
}

void SoundManager::StopAllPendingAudios() {
    const PendingPlays pending = std::move(*_playingRoutines);
    // A moved-from map is valid but its content is unspecified, so it is cleared explicitly.
    _playingRoutines->clear();
    for (const auto& [key, handles] : pending)
        for (engine::RoutineHandle handle : handles) StopCoroutine(handle);
}

// --- pause and switches -------------------------------------------------------------

bool SoundManager::IsSwitchedOn(SoundType type) const {
    return type == SoundType::MUSIC ? IsEnableMusic : IsEnableSoundSFX;
}

// When all is true the type is ignored, which is why PauseAll and ResumeAll can pass either value.
void SoundManager::SetPaused(bool all, SoundType type, bool paused) {
    for (PlayingSound& p : *_listMusicInfos) {
        if (!all && p.soundData.type != type) continue;
        // A type switched off stays paused until its switch comes back on.
        if (!paused && !IsSwitchedOn(p.soundData.type)) continue;
        engine::AudioSource* source = p.audioSource.Get();
        if (source) {
            if (paused)
                source->Pause();
            else
                source->UnPause();
        }
        // The flag follows the request for each entry reached here; entries skipped above keep
        // their old flag, and Update relies on it to leave paused sources alone.
        p.isPaused = paused;
    }
}

void SoundManager::PauseAll() { SetPaused(true, SoundType::SFX, true); }
void SoundManager::Pause(SoundType type) { SetPaused(false, type, true); }
void SoundManager::ResumeAll() { SetPaused(true, SoundType::SFX, false); }
void SoundManager::Resume(SoundType type) { SetPaused(false, type, false); }

void SoundManager::SetStatusSoundType(SoundType type, bool isOn) {
    if (type == SoundType::SFX)
        IsEnableSoundSFX = isOn;
    else if (type == SoundType::MUSIC)
        IsEnableMusic = isOn;
    else
        return;
    // The switch must be set before this call, because SetPaused skips entries whose type is still
    // off and would resume nothing.
    if (isOn)
        Resume(type);
    else
        Pause(type);
}

void SoundManager::SetStatusAllSound(bool isOn) {
    IsEnableMusic = isOn;
    IsEnableSoundSFX = isOn;
    if (isOn)
        ResumeAll();
    else
        PauseAll();
}

// --- other operations -------------------------------------------------------------

void SoundManager::ReturnLater(engine::Ref<engine::AudioSource> source, float delay) {
    RoutineExtension::Run(ReturnToPool(std::move(source), delay));
}

// Hands a source back after the delay without stopping it here, so it can play on during the wait.
// Its ramp ends at once, because TakeWhere kills it.
void SoundManager::Despawn(engine::AudioSource* audioSource, float delay) {
    if (!audioSource) return;
    engine::AudioClip* clip = audioSource->clip();
    // The source's entry leaves now: a later sound that gets the source from
    // the pool must not answer to this entry's id.
    TakeWhere([audioSource](const PlayingSound& p) { return p.audioSource.Get() == audioSource; });
    ReturnLater(engine::Ref<engine::AudioSource>(audioSource), delay);
    if (clip) StopPendingAudio(clip->name());
}

void SoundManager::DespawnMusicID(const std::string& id, float delay) {
    // Every entry with the id leaves the list now, and each live source gets its own delayed
    // return.
    for (PlayingSound& entry : TakeWhere([&id](const PlayingSound& p) { return p.soundData.id == id; }))
        if (entry.audioSource) ReturnLater(entry.audioSource, delay);
}

void SoundManager::DestroyAll() {
    std::vector<PlayingSound> all = TakeWhere([](const PlayingSound&) { return true; });
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (engine::AudioSource* source = it->audioSource.Get()) engine::Object::Destroy(source);
    // Pending plays are cancelled as well, so that none fires later and spawns a source after the
    // clean-up.
    StopAllPendingAudios();
    if (PoolManager* pool = Main::Pool()) pool->DestroyAllInGroup(SoundTexts::kPoolGroup);
}

engine::AudioClip* SoundManager::GetAudioClipInSO(const std::string& id) const {
    for (const SoundData& d : *_listSoundInfos)
        if (d.id == id) return d.audioClip.Get();
    return nullptr;
}

// Works as a membership test: the same clip comes back when a record uses it, and null when none
// does.
engine::AudioClip* SoundManager::GetAudioClipInSO(const engine::AudioClip* clip) const {
    if (!clip) return nullptr;
    for (const SoundData& d : *_listSoundInfos)
        if (d.audioClip.Get() == clip) return d.audioClip.Get();
    return nullptr;
}

engine::AudioClip* SoundManager::GetAudioClipOnScene(const std::string& id) const {
    // The oldest entry with the id decides the answer, and it gives null when that entry's source
    // is gone.
    for (const PlayingSound& p : *_listMusicInfos)
        if (p.soundData.id == id) {
            engine::AudioSource* source = p.audioSource.Get();
            return source ? source->clip() : nullptr;
        }
    return nullptr;
}

void SoundManager::SetMixerGroup(std::shared_ptr<engine::AudioMixerGroup> group) {
    // Reaches only the sources playing now; a sound started later does not get the group from
    // here.
    for (PlayingSound& p : *_listMusicInfos)
        if (engine::AudioSource* source = p.audioSource.Get()) source->SetOutputAudioMixerGroup(group);
}

engine::Transform* SoundManager::CameraTransform() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        Logg::LogError(SoundTexts::kNoCamera);
        return nullptr;
    }
    // A transform already held, from an earlier call or from SetCameraTransform, is kept while it
    // exists; the main camera fills in only when there is none.
    if (!_cameraTransform->Get()) _cameraTransform = engine::Ref<engine::Transform>(camera->transform());
    return _cameraTransform->Get();
}

void SoundManager::SetParentGroup(engine::Transform* group, bool setDontDestroy) {
    // The new parent is used for later spawns, and sources already playing are not moved. A null
    // group clears the parent, and the next call then logs an error.
    _parentGroup = engine::Ref<engine::Transform>(group);
    SetGroupDontDestroyOnLoad(setDontDestroy);
}

void SoundManager::SetGroupDontDestroyOnLoad(bool enable) {
    engine::Transform* group = _parentGroup->Get();
    if (!group) {
        Logg::LogError(SoundTexts::kNoParentGroup);
        return;
    }
    if (enable) {
        group->gameObject()->GetOrAddComponent<DontDestroy>()->DontDesObjectOnLoad();
    } else if (DontDestroy* keep = group->gameObject()->GetComponent<DontDestroy>()) {
        engine::Object::Destroy(keep);
    }
}

void SoundManager::LogStatus() {
    Logg::Log("SoundManager Status");
    GameConfigsManager* configs = Main::Configs();
    std::string asset = "null";
    if (configs && configs->init()) asset = configs->init()->data.listSoundSo;
    Logg::Log(engine::Format("1.Main.Configs.init.data.listSoundSo: {0}", asset));
    Logg::Log(engine::Format("2.KeyGroupPool.AudioSound: {0}", SoundTexts::kPoolGroup));
    // This is more than a read: it may store the main camera's transform, and it logs an error
    // when there is no main camera.
    engine::Transform* camera = CameraTransform();
    Logg::Log(engine::Format("3.CameraTransform: {0}", camera ? camera->name() : std::string("null")));
    engine::Transform* parent = _parentGroup->Get();
    Logg::Log(engine::Format("4.ParentGroup: {0}", parent ? parent->name() : std::string("null")));
    Logg::Log(engine::Format("AudioListener: {0}", engine::AudioListener::pause()));
    Logg::Log(engine::Format("5.IsEnableMusic: {0}", IsEnableMusic));
    Logg::Log(engine::Format("6.IsEnableSoundSFX: {0}", IsEnableSoundSFX));
    Logg::Log(engine::Format("7.MaxCapacityMusic: {0}", maxCapacityMusic));
    Logg::Log(engine::Format("8.MaxCapacitySoundEffects: {0}", maxCapacitySoundEffects));
    Logg::Log(engine::Format("9.ListSoundInfos: {0}", _listSoundInfos->size()));
    Logg::Log(engine::Format("10.ListMusicInfos: {0}", _listMusicInfos->size()));
    for (size_t i = 0; i < _listMusicInfos->size(); ++i)
        Logg::Log(engine::Format("_listMusicInfos[{0}]: {1}", i, (*_listMusicInfos)[i].soundData.id));
    engine::Console::Log(engine::Format("11. RunInBackground: {0}", engine::Application::runInBackground()));
    Logg::Log("End SoundManager Status");
}

void SoundManager::SetAllVolume(float volume) {
    for (SoundData& d : *_listSoundInfos) d.volume = volume;
    for (PlayingSound& p : *_listMusicInfos) {
        // Each entry holds its own copy of the record, so changing the list above does not reach
        // it and it is updated separately.
        p.soundData.volume = volume;
        if (engine::AudioSource* s = p.audioSource.Get()) s->SetVolume(volume);
    }
}

void SoundManager::SetAllVolume(SoundType type, float volume) {
    for (SoundData& d : *_listSoundInfos)
        if (d.type == type) d.volume = volume;
    for (PlayingSound& p : *_listMusicInfos) {
        if (p.soundData.type != type) continue;
        p.soundData.volume = volume;
        if (engine::AudioSource* s = p.audioSource.Get()) s->SetVolume(volume);
    }
}

float SoundManager::VolumeFade(float volumeStart, float volumeEnd, float duration) {
    // The qualified name is needed because inside the class VolumeFade means this method, not the
    // type.
    const Kivo::VolumeFade ramp(volumeStart, volumeEnd, duration);
    for (PlayingSound& p : *_listMusicInfos) {
        engine::AudioSource* source = p.audioSource.Get();
        if (!source) continue;
        // The old ramp has to end first, or two tweens would write to the same source's volume in
        // turn.
        p.volumeRamp.Kill();
        if (duration > 0.0f)
            p.volumeRamp = StartRamp(source, ramp);
        else
            source->SetVolume(volumeEnd);
    }
    // With a duration of zero or less the end volume is already in effect: a fade from 1 to 0 over
    // 2 seconds returns 1, the same fade over 0 seconds returns 0.
    return duration > 0.0f ? volumeStart : volumeEnd;
}

} // namespace Kivo
