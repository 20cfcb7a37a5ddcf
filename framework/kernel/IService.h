#pragma once

namespace Kivo {

// Marks a class as a service of the service locator.
class IService {
public:
    virtual ~IService() = default;
};

} // namespace Kivo
