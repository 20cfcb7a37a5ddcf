#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Ovix {

// Waiting parameterless callbacks that any thread may add to. Invoking
// swaps the list out under the lock and calls it outside, so a callback may
// add further ones (they wait for the next invocation).
class CallbackList {
public:
    void Add(std::function<void()> callback) {
        if (!callback) return;
        std::lock_guard lock(_mutex);
        _callbacks.push_back(std::move(callback));
    }
    void InvokeAndClear() {
        std::vector<std::function<void()>> callbacks;
        {
            std::lock_guard lock(_mutex);
            callbacks.swap(_callbacks);
        }
        for (auto& callback : callbacks) callback();
    }
    bool IsEmpty() const {
        std::lock_guard lock(_mutex);
        return _callbacks.empty();
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _callbacks.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _callbacks;
};

} // namespace Ovix
