/*
 * Keeps a song's audio and its notes in step through the container's local y, which stands for
 * progress in the song. InitData has to come first, since OnStarSpawn uses the song and the parsed
 * lanes it leaves behind. Each lane coroutine then hands its notes to OnSpawnNote, which takes
 * instances from the pool and records them in listNotes. For a revive, Revive moves the container
 * and resets the recorded notes, and StartRevive turns the container's height into an audio
 * position.
 */
#include "game/rhythm/SpawnNote.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/sound/SoundManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/Const.h"
#include "game/core/SoundID.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/SongInfor.h"

namespace Game {

namespace {

constexpr float kRewindSeconds = 0.5f;

} // namespace

std::string SpawnNote::SongSoundId() const { return songInfor ? SoundName(songInfor->SoundID) : std::string(); }

// Clearing listNotes keeps a later revive from touching notes of the previous run. A null song
// leaves the chart without a source.
void SpawnNote::InitData(const SongInfor* song) {
    songInfor = song;
    if (LoadSongData* chart = songData.Get()) {
        chart->jsonFile = song ? song->JsonData : engine::Ref<engine::TextAsset>();
        chart->ConvertData();
    }
    listNotes->clear();
}

void SpawnNote::OnStarSpawn() {
    if (MusicDanceUI* hud = MusicDanceUI::Find()) hud->Ready2Play();
    noteCount = songInfor ? songInfor->NoteCount : 0;
    Kivo::SoundManager* sound = Kivo::Main::Sound();
    engine::AudioClip* clip = sound ? sound->GetAudioClipInSO(SongSoundId()) : nullptr;
    engine::Console::Log(engine::Format("time_{0}", clip ? clip->length() : 0.0f));
    noteSpeed = kRunSpeed;
    // Reset before the lanes start, because Revive and StartRevive both read the song's progress
    // from this y.
    if (Game::NoteContain* container = NoteContain.Get()) container->transform()->SetLocalPosition(engine::Vector3::zero);
    CorSpawnNote(kTimePerNote);
    PlayAudio(0.0f);
}

void SpawnNote::CorSpawnNote(float timePerNote) {
    if (Game::NoteContain* container = NoteContain.Get())
        container->InitNote(engine::Vector3::down * (static_cast<float>(noteCount) * GridStepDistance()), this);
    for (int lane = 0; lane < DataSong::kLaneCount; ++lane) StartCoroutine(LaneRoutine(lane, timePerNote));
}

// Each wait is measured to the lane's own schedule (its start plus the chart's
// waits so far), never from the frame it resumed in, so late frames cannot add
// up over a long song. Every wait still takes at least one frame.
engine::Routine SpawnNote::LaneRoutine(int lane, float timePerNote) {
    // A copy, because the coroutine lives across frames and another InitData may rebuild the chart
    // meanwhile.
    const std::vector<LaneNote> notes = songData ? songData->dataSong().Lane(lane) : std::vector<LaneNote>{};
    const double laneStart = engine::Time::TicksToSeconds(engine::Time::ScaledTicks());
    const engine::Vector3 start =
        static_cast<size_t>(lane) < LanePos.size() ? LanePos[static_cast<size_t>(lane)] : engine::Vector3::zero;
    for (const LaneNote& laneNote : notes) {
        // With timePerNote 0.1201026, spawnStep 10 is due about 1.201 s after the lane began.
        // Resuming 0.02 s late shortens the next wait by that much.
        const double due = laneStart + static_cast<double>(laneNote.spawnStep) * timePerNote;
        const float remaining =
            static_cast<float>(due - engine::Time::TicksToSeconds(engine::Time::ScaledTicks()));
        co_yield engine::WaitForSeconds(remaining);
        // The place depends on gridStep and not on the time of spawning, so a late note still sits
        // correctly: with a step of 0.4, gridStep 12 lies 4.8 above the lane's start.
        const engine::Vector3 place = start + engine::Vector3::up * (laneNote.gridStep * GridStepDistance());
        OnSpawnNote(place, lane, laneNote.data);
    }
}

void SpawnNote::OnSpawnNote(engine::Vector3 pos, int spawnIndex, const note& noteData) {
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    Game::NoteContain* container = NoteContain.Get();
    if (!pool || !container || !notePrefab) return;
    const std::string_view group =
        gameMode == GameMode::MusicDance ? Const::KeyPool::NoteMusicDance : Const::KeyPool::NotePiano;
    BaseNote* spawned = pool->Spawn(group, notePrefab.Get(), container->transform());
    if (!spawned) return;
    spawned->transform()->SetLocalPosition(pos);
    spawned->InitNote(spawnIndex, noteData);
    spawned->gameObject()->SetActive(true);
    std::vector<engine::Ref<BaseNote>>& notes = *listNotes;
    // The pool can hand out an instance already used in this run, so it is added only if absent.
    if (std::find(notes.begin(), notes.end(), engine::Ref<BaseNote>(spawned)) == notes.end()) notes.emplace_back(spawned);
}

void SpawnNote::PlayAudio(float) {
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->Play(SongSoundId());
}

void SpawnNote::Revive() {
    Game::NoteContain* container = NoteContain.Get();
    if (!container) return;
    engine::Transform* moving = container->transform();
    // One bar back, but never above the start: the song cannot begin before the notes.
    const float barBack = static_cast<float>(noteCountperBar) * GridStepDistance();
    // With 16 steps of 0.4 a bar is 6.4: from y -10 the target is -3.6, while from -4 the sum 2.4
    // is cut to 0.
    const float target = std::min(moving->localPosition().y + barBack, 0.0f);
    _rewind->Kill();
    // The callback runs after the tween and goes through this reference, so a spawner gone by then
    // is skipped.
    engine::Ref<SpawnNote> self(this);
    *_rewind = engine::tween::LocalMoveY(moving, target, kRewindSeconds).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (SpawnNote* spawner = self.Get()) {
            for (const engine::Ref<BaseNote>& ref : *spawner->listNotes)
                if (BaseNote* n = ref.Get()) n->IsCollision = false;
        }
    });
}

bool SpawnNote::IsRewinding() const { return _rewind->IsActive(); }

void SpawnNote::StartRevive() {
    Game::NoteContain* container = NoteContain.Get();
    Kivo::SoundManager* sound = Kivo::Main::Sound();
    if (!container || !sound) return;
    Kivo::SoundSetup setup;
    setup.id = SongSoundId();
    // Distance over speed gives seconds: y -33.30487 at speed 3.330487 starts the song at 10 s,
    // and a y above 0 starts it at 0.
    setup.startTime = std::max(0.0f, -container->transform()->localPosition().y) / noteSpeed;
    sound->PlayID(setup);
}

} // namespace Game
