#pragma once

#include "engine/core/Behaviour.h"

namespace Kivo {

// Makes sure exactly one input event system exists when it wakes, after
// every other component of its batch: extra ones lose their objects, and a
// scene without one gets an "EventSystem" object with a standalone input module.
class EventSystemManager : public engine::Behaviour {
    ENGINE_OBJECT(EventSystemManager, engine::Behaviour, "Kivo", 1000)

public:
    EventSystemManager() = default;
    EventSystemManager(const EventSystemManager& other) = default;

protected:
    void Awake() override;
};

} // namespace Kivo
