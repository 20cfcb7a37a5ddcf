#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// Marks a character's part object in a scene; it has no fields and no operations.
class BasePart : public engine::Behaviour {
    ENGINE_OBJECT(BasePart, engine::Behaviour, "Game", 0)
};

} // namespace Game
