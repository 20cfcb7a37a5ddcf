#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"

namespace Game {

// Marks a pooled effect: when its object is deactivated (its effect ended and
// turned it off) it hands itself back to its pool. An effect that is being
// destroyed, or that no pool holds, is left alone.
class VFX : public engine::Behaviour {
    ENGINE_OBJECT(VFX, engine::Behaviour, "Game", 0)

public:
    VFX() = default;
    VFX(const VFX& other) = default;

protected:
    void OnDisable() override;

private:
    // Set while this effect returns itself, so the pool's own deactivation
    // does not hand it back a second time.
    engine::Transient<bool> _returning;
};

} // namespace Game
