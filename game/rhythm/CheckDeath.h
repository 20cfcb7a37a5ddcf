#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// The trigger under the lanes: every note that reaches it unhandled is a miss.
class CheckDeath : public engine::Behaviour {
    ENGINE_OBJECT(CheckDeath, engine::Behaviour, "Game", 0)

public:
    CheckDeath() = default;
    CheckDeath(const CheckDeath& other) = default;

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace Game
