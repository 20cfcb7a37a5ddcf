#pragma once

namespace Kivo {

// Marks a component as a provider of the dependency container: its provide
// methods (declared in its dependency table) return the objects to bind.
class IProvider {
public:
    virtual ~IProvider() = default;
};

} // namespace Kivo
