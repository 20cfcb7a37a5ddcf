#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/WorldSkeleton.h"

namespace Game {

class MusicDance;

// The dancer's catch zone: a note that comes into it in play is caught, and
// a caught note that leaves it goes back to the pool.
class UnitCollision : public engine::Behaviour {
    ENGINE_OBJECT(UnitCollision, engine::Behaviour, "Game", 0)

public:
    UnitCollision() = default;
    UnitCollision(const UnitCollision& other) = default;

    // Plays the dance animations.
    engine::Ref<engine::WorldSkeleton> skel;
    engine::Ref<MusicDance> musicDance;

    void InitCollision(MusicDance* musicDance);

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

} // namespace Game
