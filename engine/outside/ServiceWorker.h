#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine::outside {

// One background thread that runs a stand-in's work in order, the way an
// outside service answers on a thread of its own. Destroying the worker
// finishes what is queued and joins the thread; when the last owner lets go
// on the worker's own thread (inside its work), the thread is left to finish
// by itself instead, since it cannot join itself.
//
// Every frame waits at its input step until each worker has run what was
// posted to it, so an answer always reaches the main thread at the same
// frame, however busy the machine: a fixed-step run plays the same way
// every time.
class ServiceWorker {
public:
    ServiceWorker();
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void Post(std::function<void()> work);
    // Posts `work` once the engine's real-time clock has moved `seconds` on
    // from the first frame that sees it (a stand-in's answer delay, stepped
    // with the clock in a fixed-step run); at once when `seconds` is not
    // above 0.
    void PostAfter(float seconds, std::function<void()> work);
    // Blocks until everything posted so far has run.
    void Flush();

    // The frame's wait (main thread): hands each worker the delayed work
    // that is due and waits until every worker is idle.
    static void SettleAll();

private:
    // Shared with the thread, so the thread never touches a destroyed worker.
    struct Delayed {
        std::int64_t delayTicks = 0;
        std::optional<std::int64_t> dueTicks;  // set by the first frame that sees it
        std::function<void()> work;
    };
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<std::function<void()>> queue;
        std::vector<Delayed> delayed;
        bool busy = false;
        bool stopping = false;
    };
    static void Run(const std::shared_ptr<State>& state);
    // Moves the due delayed work into the queue; true when the worker has
    // anything left to run.
    static bool ReleaseDue(State& state, std::int64_t nowTicks);
    static void WaitIdle(State& state);

    std::shared_ptr<State> _state;
    std::thread _thread;
};

// Runs `work` on a thread of its own and waits for it: a test's way to have
// an answer computed off the main thread at a moment it chooses.
void RunOnWorkerAndWait(const std::function<void()>& work);

} // namespace engine::outside
