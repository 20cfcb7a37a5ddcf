#pragma once

#include <mutex>
#include <string>

#include "engine/base/RuntimeReset.h"

namespace Kivo {

// The address (scheme and host) of an outside web service the framework
// calls: a setting with a shipped HTTPS default that a build or a test can
// replace, back to the default on a runtime reset. Safe from any thread.
class ServiceAddress {
public:
    explicit ServiceAddress(std::string defaultAddress)
        : _default(std::move(defaultAddress)), _value(_default), _reset([this] { Set(_default); }) {}
    ServiceAddress(const ServiceAddress&) = delete;
    ServiceAddress& operator=(const ServiceAddress&) = delete;

    std::string Get() const {
        std::lock_guard lock(_mutex);
        return _value;
    }
    void Set(std::string address) {
        std::lock_guard lock(_mutex);
        _value = std::move(address);
    }

private:
    mutable std::mutex _mutex;
    const std::string _default;
    std::string _value;
    engine::RuntimeResetRegistrar _reset;
};

} // namespace Kivo
