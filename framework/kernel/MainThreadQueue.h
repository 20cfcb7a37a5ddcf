#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Kivo {

// Actions posted from any thread and run on the main thread. The list is
// guarded by its own lock, held only to append one action or to take the
// whole list; an atomic flag lets the main thread skip the lock while the
// queue is empty. Actions run outside the lock, in posting order; one that
// throws is logged and the others still run.
class MainThreadQueue {
public:
    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread. A missing action is dropped.
    void Post(std::function<void()> action);
    // Main thread. Runs every action queued before the call; actions posted
    // meanwhile (also by the running ones) wait for the next call. A call
    // from inside a running action does nothing.
    void Drain();
    bool IsEmpty() const { return _isEmpty.load(std::memory_order_acquire); }

private:
    std::mutex _lock;
    std::vector<std::function<void()>> _queue;
    std::atomic<bool> _isEmpty{true};
    // The main thread's working copy, reused every pass.
    std::vector<std::function<void()>> _local;
    // An action that drains again (say, by stepping a frame) leaves the rest to the outer pass.
    bool _draining = false;
};

} // namespace Kivo
