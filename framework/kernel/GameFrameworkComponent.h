#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"

namespace Kivo {

// Base of every framework module. A module joins the hub's registry when it
// wakes and leaves it when it is destroyed; the hub calls OnInit once, after
// every selected module exists and sits in its slot, in registration order.
// Modules that override Awake or OnDestroy call this class's version.
class GameFrameworkComponent : public engine::Behaviour {
    ENGINE_OBJECT(GameFrameworkComponent, engine::Behaviour, "Kivo", -1001)

public:
    GameFrameworkComponent() = default;
    GameFrameworkComponent(const GameFrameworkComponent& other) : engine::Behaviour(other) {}

    // The module's one-time initialisation, called by the hub only.
    virtual void OnInit() = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Main;
    // Set when the hub has called OnInit; a module is initialised at most once.
    engine::Transient<bool> _initialized;
};

} // namespace Kivo
