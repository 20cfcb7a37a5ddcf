#include "game/rhythm/SpawnNote.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/Const.h"
#include "game/core/SoundID.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/NoteContain.h"
#include "game/rhythm/SongInfor.h"

namespace Game {

namespace {

constexpr const char* kClipLengthLog = "time_{0}";

} // namespace

const char* SpawnNote::NotePoolGroup(Game::GameMode mode) {
    return mode == Game::GameMode::MusicDance ? Const::KeyPool::NoteMusicDance.data() : Const::KeyPool::NotePiano.data();
}

float SpawnNote::StepLength() const { return static_cast<float>(noteLength) / divideScale; }

float SpawnNote::BarLength() const { return static_cast<float>(noteCountperBar) * StepLength(); }

std::string SpawnNote::SongSoundName() const { return songInfor ? SoundName(songInfor->SoundID) : std::string(); }

void SpawnNote::InitData(const SongInfor* song) {
    songInfor = song;
    if (LoadSongData* chart = songData.Get()) {
        chart->jsonFile = song ? song->JsonData : engine::Ref<engine::TextAsset>();
        chart->ConvertData();
    }
    listNotes->clear();
}

void SpawnNote::OnStarSpawn() {
    if (Kivo::UIManager* ui = Kivo::Main::UI())
        if (MusicDanceUI* hud = ui->Get<MusicDanceUI>(true)) hud->Ready2Play();
    noteCount = songInfor ? songInfor->NoteCount : 0;
    Kivo::SoundManager* sound = Kivo::Main::Sound();
    const engine::AudioClip* clip = sound ? sound->GetAudioClipInSO(SongSoundName()) : nullptr;
    engine::Console::Log(engine::Format(kClipLengthLog, clip ? clip->length() : 0.0f));
    noteSpeed = kRunNoteSpeed;
    if (Game::NoteContain* container = NoteContain.Get()) container->transform()->SetLocalPosition(engine::Vector3());
    CorSpawnNote(kSecondsPerStep);
    PlayAudio(0.0f);
}

void SpawnNote::CorSpawnNote(float timePerNote) {
    if (Game::NoteContain* container = NoteContain.Get())
        container->InitNote(engine::Vector3::down * (static_cast<float>(noteCount) * StepLength()), this);
    for (const engine::RoutineHandle& lane : *_lanes) StopCoroutine(lane);
    _lanes->clear();
    for (int lane = 0; lane < DataSong::kLaneCount; ++lane) _lanes->push_back(StartCoroutine(LaneRoutine(lane, timePerNote)));
}

// Each note is due at the lane's start plus the waits before it. Every wait
// still lasts at least one frame, but it is measured to that schedule, not
// from the frame the routine happened to resume in, so a long song's late
// notes do not drift below their place.
engine::Routine SpawnNote::LaneRoutine(int lane, float timePerNote) {
    const LoadSongData* chart = songData.Get();
    if (!chart || lane >= static_cast<int>(LanePos.size())) co_return;
    const std::vector<LaneNote> notes = chart->dataSong().Lane(lane);
    const int64_t laneStart = engine::Time::ScaledTicks();
    const engine::Vector3 start = LanePos[static_cast<size_t>(lane)];
    for (const LaneNote& laneNote : notes) {
        const int64_t due = laneStart + engine::Time::SecondsToTicks(static_cast<double>(laneNote.spawnStep) * timePerNote);
        const auto wait = static_cast<float>(engine::Time::TicksToSeconds(std::max<int64_t>(0, due - engine::Time::ScaledTicks())));
        co_yield engine::WaitForSeconds(wait);
        OnSpawnNote(start + engine::Vector3::up * (laneNote.gridStep * StepLength()), lane, laneNote.data);
    }
}

void SpawnNote::OnSpawnNote(engine::Vector3 pos, int spawnIndex, const note& chartNote) {
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    Game::NoteContain* container = NoteContain.Get();
    BaseNote* prefab = notePrefab.Get();
    if (!pool || !container || !prefab) return;
    BaseNote* spawned = pool->Spawn<BaseNote>(NotePoolGroup(gameMode), prefab, container->transform());
    if (!spawned) return;
    spawned->transform()->SetLocalPosition(pos);
    spawned->InitNote(spawnIndex, chartNote);
    spawned->gameObject()->SetActive(true);
    const engine::Ref<BaseNote> ref(spawned);
    if (std::find(listNotes->begin(), listNotes->end(), ref) == listNotes->end()) listNotes->push_back(ref);
}

void SpawnNote::PlayAudio(float /*delay*/) {
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->Play(SongSoundName());
}

// One bar back over half a second. A rewind in the first bar stops at the
// start: above it the song would start ahead of the notes.
void SpawnNote::Revive() {
    Game::NoteContain* container = NoteContain.Get();
    if (!container) return;
    engine::Transform* t = container->transform();
    const float target = std::min(0.0f, t->localPosition().y + BarLength());
    _rewind->Kill();
    engine::Ref<SpawnNote> self(this);
    *_rewind = engine::tween::LocalMoveY(t, target, kRewindSeconds)
                   .SetEase(engine::Ease::InBack)
                   .SetTarget(engine::Ref<engine::Object>(container->gameObject()))
                   .OnComplete([self] {
                       if (!self) return;
                       for (const engine::Ref<BaseNote>& spawned : *self->listNotes)
                           if (BaseNote* live = spawned.Get()) live->IsCollision = false;
                   });
}

bool SpawnNote::IsRewinding() const { return _rewind->IsActive(); }

void SpawnNote::StartRevive() {
    Kivo::SoundManager* sound = Kivo::Main::Sound();
    Game::NoteContain* container = NoteContain.Get();
    if (!sound || !container) return;
    Kivo::SoundSetup setup;
    setup.id = SongSoundName();
    setup.startTime = std::max(0.0f, -container->transform()->localPosition().y) / noteSpeed;
    sound->PlayID(setup);
}

} // namespace Game
