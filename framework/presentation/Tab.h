#pragma once

#include "engine/core/Behaviour.h"

namespace Kivo {

// Base of a page of a tab group.
class Tab : public engine::Behaviour {
    ENGINE_OBJECT(Tab, engine::Behaviour, "Kivo", 0)

public:
    Tab() = default;
    Tab(const Tab& other) = default;

    virtual void Initialize() = 0;
    virtual void Active() = 0;
    virtual void DeActive() = 0;
};

} // namespace Kivo
