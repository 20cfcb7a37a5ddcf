#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/WorldSkeleton.h"

namespace Game {

class MusicDance;

// The dancer's catch zone: a note entering it during play is a hit, a note
// leaving it goes back to its pool.
class UnitCollision : public engine::Behaviour {
    ENGINE_OBJECT(UnitCollision, engine::Behaviour, "Game", 0)

public:
    UnitCollision() = default;
    UnitCollision(const UnitCollision& other) = default;

    engine::Ref<engine::WorldSkeleton> skel;
    engine::Ref<Game::MusicDance> musicDance;

    void InitCollision(Game::MusicDance* mode) { musicDance = mode; }

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

} // namespace Game
