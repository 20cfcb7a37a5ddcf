#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Game {

class SpawnNote;

// The parent of every note of a run. It slides down towards its end point
// while the game is in Play; reaching the end point is the win.
class NoteContain : public engine::Behaviour {
    ENGINE_OBJECT(NoteContain, engine::Behaviour, "Game", 0)

public:
    NoteContain() = default;
    NoteContain(const NoteContain& other) = default;

    bool isMoved = false;
    // Local position where the run ends.
    engine::Vector3 targetPos;
    engine::Ref<SpawnNote> spawnNote;
    bool isWin = false;
    // Units per second.
    float speed = 0.0f;

    // Sets up a run ending at `vector3`, at the spawner's note speed.
    void InitNote(engine::Vector3 vector3, SpawnNote* spawnNote);
    // One frame of travel, the progress shown on the HUD and the win check.
    void Movement();

    // How far the run has come, 0 at the start and 1 at the end; an end point
    // at the start (a run of no length) counts as done.
    float Progress() const;

protected:
    void Update() override { Movement(); }

private:
    void Win();
};

} // namespace Game
