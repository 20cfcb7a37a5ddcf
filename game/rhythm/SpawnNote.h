#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transient.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/core/GameMode.h"
#include "game/rhythm/BaseNote.h"
#include "game/rhythm/LoadSongData.h"

namespace Game {

class NoteContain;
struct SongInfor;

// Turns the song's chart into notes: one routine per lane places each note at
// its fixed place in the note container, spread over game time so that notes
// appear about when they come into view. It also starts the song and handles
// the revive's rewind and restart.
class SpawnNote : public engine::Behaviour {
    ENGINE_OBJECT(SpawnNote, engine::Behaviour, "Game", 0)

public:
    SpawnNote() = default;
    SpawnNote(const SpawnNote& other) = default;

    // The note speed of a run, and the seconds of one grid step at that speed.
    static constexpr float kRunNoteSpeed = 3.330487f;
    static constexpr float kSecondsPerStep = 0.1201026f;
    static constexpr float kRewindSeconds = 0.5f;

    // Picks the notes' pool group: MusicDance has its own, every other mode the piano's.
    Game::GameMode gameMode = Game::GameMode::MusicDance;
    engine::Ref<LoadSongData> songData;
    engine::Ref<BaseNote> notePrefab;
    // Start of each lane in the container's space; index = lane.
    std::vector<engine::Vector3> LanePos;
    float noteSpeed = 1.0f;
    int noteCountperBar = 16;
    // Chart ticks per grid step.
    int noteLength = 100;
    // Ticks per container unit; the template sets it.
    float divideScale = 1.0f;
    engine::Ref<Game::NoteContain> NoteContain;
    const SongInfor* songInfor = nullptr;
    int noteCount = 0;
    // Every note instance spawned in this run, each once.
    engine::Transient<std::vector<engine::Ref<BaseNote>>> listNotes;

    // Keeps the song and parses its chart; the run's note list starts empty.
    void InitData(const SongInfor* songInfor);
    // The first tap: countdown, container reset, lanes started, song playing.
    void OnStarSpawn();
    // Sets up the container and starts the three lane routines.
    void CorSpawnNote(float timePerNote);
    // Spawns one note of lane `spawnIndex` at `pos` in the container.
    void OnSpawnNote(engine::Vector3 pos, int spawnIndex, const note& note);
    // Plays the song from its start.
    void PlayAudio(float delay);
    // Rewinds the container by one bar (never above its start); once the
    // rewind is over every note counts as unhandled again.
    void Revive();
    // Plays the song again from where the container stands.
    void StartRevive();
    // The revive's rewind is still moving the container.
    bool IsRewinding() const;

    // The pool group of the notes of `mode`.
    static const char* NotePoolGroup(Game::GameMode mode);

private:
    engine::Routine LaneRoutine(int lane, float timePerNote);
    float BarLength() const;
    float StepLength() const;
    std::string SongSoundName() const;

    engine::Transient<engine::Tween> _rewind;
    // The lanes of the running run, so a new run stops the old one's.
    engine::Transient<std::vector<engine::RoutineHandle>> _lanes;
};

} // namespace Game
