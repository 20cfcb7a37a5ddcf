#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// Spins its object about one axis of its own frame, on game time.
class Rotator : public engine::Behaviour {
    ENGINE_OBJECT(Rotator, engine::Behaviour, "Game", 0)

public:
    enum class Asix { X = 0, Y = 1, Z = 2 };

    Rotator() = default;
    Rotator(const Rotator& other) = default;

    // Degrees per second.
    float speed = 100.0f;
    // Turns the other way, at the same rate.
    bool isInvert = true;
    Asix asix = Asix::X;

protected:
    void Update() override;
};

} // namespace Game
