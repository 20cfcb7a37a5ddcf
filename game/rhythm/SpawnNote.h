#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transient.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/core/GameMode.h"
#include "game/rhythm/BaseNote.h"
#include "game/rhythm/LoadSongData.h"
#include "game/rhythm/NoteContain.h"

namespace Game {

struct SongInfor;

// Turns a song's chart into notes: one routine per lane places each note at
// its fixed place in the container, spread over time so that notes appear as
// they come into view. It also starts the song, and rewinds a bar on a revive.
class SpawnNote : public engine::Behaviour {
    ENGINE_OBJECT(SpawnNote, engine::Behaviour, "Game", 0)

public:
    // One grid step of the charts in seconds, and the container's speed that
    // makes a grid step 0.4 units of travel.
    static constexpr float kTimePerNote = 0.1201026f;
    static constexpr float kRunSpeed = 3.330487f;

    SpawnNote() = default;
    SpawnNote(const SpawnNote& other) = default;

    // MusicDance takes its notes from the dance group, every other mode from the piano's.
    GameMode gameMode = GameMode::MusicDance;
    engine::Ref<LoadSongData> songData;
    engine::Ref<BaseNote> notePrefab;
    // Where each lane starts, in the container's space.
    std::vector<engine::Vector3> LanePos;
    float noteSpeed = 1.0f;
    int noteCountperBar = 16;
    int noteLength = 100;
    float divideScale = 1.0f;
    engine::Ref<Game::NoteContain> NoteContain;
    const SongInfor* songInfor = nullptr;
    int noteCount = 0;
    // Every note instance spawned in this run, each once.
    engine::Transient<std::vector<engine::Ref<BaseNote>>> listNotes;

    // Keeps the song and parses its chart for a new run.
    void InitData(const SongInfor* song);
    // The first tap: countdown, container back at its start, lanes and song started.
    void OnStarSpawn();
    void CorSpawnNote(float timePerNote);
    void OnSpawnNote(engine::Vector3 pos, int spawnIndex, const note& noteData);
    // Plays the song from its beginning.
    void PlayAudio(float delay);
    // Rewinds the container one bar (never above its start) and, once there,
    // makes every note of the run unhandled again.
    void Revive();
    // Plays the song from where the container stands.
    void StartRevive();
    // The revive's rewind is still moving the container.
    bool IsRewinding() const;

    // Container units of one grid step.
    float GridStepDistance() const { return static_cast<float>(noteLength) / divideScale; }

private:
    engine::Routine LaneRoutine(int lane, float timePerNote);
    std::string SongSoundId() const;

    engine::Transient<engine::Tween> _rewind;
};

} // namespace Game
