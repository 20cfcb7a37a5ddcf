#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine::outside {

// One background thread that runs a stand-in's work in order, the way an
// outside service answers on a thread of its own. Destroying the worker
// finishes what is queued and joins the thread; when the last owner lets go
// on the worker's own thread (inside its work), the thread is left to finish
// by itself instead, since it cannot join itself.
class ServiceWorker {
public:
    ServiceWorker();
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void Post(std::function<void()> work);
    // Blocks until everything posted so far has run.
    void Flush();

private:
    // Shared with the thread, so the thread never touches a destroyed worker.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<std::function<void()>> queue;
        bool busy = false;
        bool stopping = false;
    };
    static void Run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> _state;
    std::thread _thread;
};

// Runs `work` on a thread of its own and waits for it: a test's way to have
// an answer computed off the main thread at a moment it chooses.
void RunOnWorkerAndWait(const std::function<void()>& work);

} // namespace engine::outside
