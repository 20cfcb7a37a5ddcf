#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace Kivo {

// Marker of entity components.
class IComponent {
public:
    virtual ~IComponent() = default;
};

// Base of the components an Entity keeps in its list. A concrete entity
// component derives from it and registers with ENGINE_OBJECT.
class EComponent : public engine::Behaviour, public IComponent {
    ENGINE_OBJECT(EComponent, engine::Behaviour, "Kivo", 0)

public:
    EComponent() = default;
};

} // namespace Kivo
