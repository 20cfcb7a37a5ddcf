#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::outside {

// One background thread that runs a stand-in's work in order, the way an
// outside service answers on a thread of its own. Destroying the worker
// finishes what is queued and joins the thread.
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
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _queue;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

// Runs `work` on a thread of its own and waits for it: a test's way to have
// an answer computed off the main thread at a moment it chooses.
void RunOnWorkerAndWait(const std::function<void()>& work);

} // namespace engine::outside
