#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Game {

class SpawnNote;

// The parent of every note of a run. It slides straight down to its end point
// while play is on; reaching the end is the win.
class NoteContain : public engine::Behaviour {
    ENGINE_OBJECT(NoteContain, engine::Behaviour, "Game", 0)

public:
    NoteContain() = default;
    NoteContain(const NoteContain& other) = default;

    // A run was set up.
    bool isMoved = false;
    // Local position where the run ends.
    engine::Vector3 targetPos;
    engine::Ref<Game::SpawnNote> spawnNote;
    bool isWin = false;
    // Units per second.
    float speed = 0.0f;

    void InitNote(engine::Vector3 vector3, Game::SpawnNote* spawner);
    // One frame of travel, the progress to the HUD and the win at the end.
    void Movement();
    // The share of the run travelled: 0 at the start, 1 at the end; a run of
    // no length is done at once.
    float Progress() const;

protected:
    void Update() override { Movement(); }

private:
    void Win();
};

} // namespace Game
