#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// The trigger below the lanes: a note that reaches it passed the catcher.
class CheckDeath : public engine::Behaviour {
    ENGINE_OBJECT(CheckDeath, engine::Behaviour, "Game", 0)

public:
    CheckDeath() = default;
    CheckDeath(const CheckDeath& other) = default;

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace Game
