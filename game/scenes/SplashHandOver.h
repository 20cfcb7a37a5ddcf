#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// Scene 0's hand-over while the splash sequence is not there yet: once the
// SDK's objects have woken, it loads the game scene.
class SplashHandOver : public engine::Behaviour {
    ENGINE_OBJECT(SplashHandOver, engine::Behaviour, "Game", 0)

public:
    SplashHandOver() = default;
    SplashHandOver(const SplashHandOver& other) = default;

protected:
    void Start() override;
};

} // namespace Game
