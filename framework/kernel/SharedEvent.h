#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Kivo {

// A callback list whose subscriptions may change on any thread. Raising it
// takes a snapshot under the lock and calls the snapshot outside it, so a
// callback may add or remove subscriptions (the change applies to the next
// raise). A copy starts without subscribers.
template <class... Args>
class SharedEvent {
public:
    using Callback = std::function<void(Args...)>;

    SharedEvent() = default;
    SharedEvent(const SharedEvent&) {}
    SharedEvent& operator=(const SharedEvent&) {
        Clear();
        return *this;
    }

    engine::EventToken Add(Callback callback) {
        if (!callback) return {};
        std::lock_guard<std::mutex> lock(_lock);
        const engine::EventToken token{++_nextId};
        _entries.push_back({token.id, std::make_shared<Callback>(std::move(callback))});
        return token;
    }
    bool Remove(engine::EventToken token) {
        std::lock_guard<std::mutex> lock(_lock);
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->id == token.id && token.id != 0) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(_lock);
        _entries.clear();
    }
    size_t Count() const {
        std::lock_guard<std::mutex> lock(_lock);
        return _entries.size();
    }
    // A callback that throws stops the walk; the exception reaches the caller.
    void Invoke(Args... args) {
        std::vector<std::shared_ptr<Callback>> snapshot;
        {
            std::lock_guard<std::mutex> lock(_lock);
            snapshot.reserve(_entries.size());
            for (const auto& e : _entries) snapshot.push_back(e.callback);
        }
        for (const auto& callback : snapshot) (*callback)(args...);
    }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Callback> callback;
    };
    mutable std::mutex _lock;
    std::vector<Entry> _entries;
    uint64_t _nextId = 0;
};

} // namespace Kivo
