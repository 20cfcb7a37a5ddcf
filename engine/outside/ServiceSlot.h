#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace engine::outside {

// Which implementation of an outside service runs: the local stand-in unless
// something (a test, a host) put another in. Safe from any thread.
template <class Service, class Local>
class ServiceSlot {
public:
    std::shared_ptr<Service> Get() {
        std::lock_guard lock(_mutex);
        if (!_service) _service = std::make_shared<Local>();
        return _service;
    }
    // The one in use, without creating the local one; null when none runs yet.
    std::shared_ptr<Service> Peek() {
        std::lock_guard lock(_mutex);
        return _service;
    }
    void Use(std::shared_ptr<Service> service) {
        std::shared_ptr<Service> old;
        {
            std::lock_guard lock(_mutex);
            old = std::exchange(_service, std::move(service));
        }
        // `old` goes out of scope here, outside the lock: a stand-in joins its worker.
    }

private:
    std::mutex _mutex;
    std::shared_ptr<Service> _service;
};

} // namespace engine::outside
