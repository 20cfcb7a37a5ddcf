#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A queue of actions that any thread posts and one thread drains.
//
// Posting takes the lock for one append. Draining first reads the atomic
// empty flag without the lock, so a drain with nothing posted costs one
// load; otherwise it swaps the whole list out under the lock and runs the
// actions outside it, in posting order. An action that throws is reported
// through `onError` and the rest of the batch still runs. Actions posted
// while a batch runs wait for the next drain.
//
// The mutex type is a parameter so tests can watch the lock being taken.
template <class Mutex = std::mutex>
class HandOffQueue {
public:
    using Action = std::function<void()>;
    using ErrorReporter = std::function<void(const std::string& what)>;

    void Post(Action action) {
        if (!action) return;
        std::lock_guard<Mutex> lock(_mutex);
        _pending.push_back(std::move(action));
        _empty.store(false, std::memory_order_release);
    }

    bool Empty() const { return _empty.load(std::memory_order_acquire); }

    // Runs what is posted; returns how many actions ran.
    std::size_t Drain(const ErrorReporter& onError) {
        if (_empty.load(std::memory_order_acquire)) return 0;
        {
            std::lock_guard<Mutex> lock(_mutex);
            _running.swap(_pending);
            _empty.store(true, std::memory_order_release);
        }
        const std::size_t count = _running.size();
        for (Action& action : _running) {
            try {
                action();
            } catch (const std::exception& error) {
                if (onError) onError(error.what());
            } catch (...) {
                if (onError) onError("unknown exception");
            }
        }
        _running.clear();
        return count;
    }

    // Drops everything posted and not yet run.
    void Clear() {
        std::lock_guard<Mutex> lock(_mutex);
        _pending.clear();
        _empty.store(true, std::memory_order_release);
    }

    Mutex& mutex() { return _mutex; }

private:
    Mutex _mutex;
    std::vector<Action> _pending;
    std::vector<Action> _running;  // drain-side buffer, reused between drains
    std::atomic<bool> _empty{true};
};

} // namespace engine
