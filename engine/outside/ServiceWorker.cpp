#include "engine/outside/ServiceWorker.h"

#include <algorithm>
#include <exception>

#include "engine/base/Console.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace engine::outside {

namespace {

// The live workers, for the frame's wait.
struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<void>> states;
};
Registry& Workers() {
    static Registry registry;
    return registry;
}

// The stand-ins' answers are settled before the frame's hand-off drain.
const FrameHookRegistrar kFrameHook{FramePhase::SampleInput, [] { ServiceWorker::SettleAll(); }};

} // namespace

ServiceWorker::ServiceWorker() : _state(std::make_shared<State>()), _thread([state = _state] { Run(state); }) {
    Registry& registry = Workers();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.states, [](const std::weak_ptr<void>& state) { return state.expired(); });
    registry.states.push_back(_state);
}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(_state->mutex);
        _state->stopping = true;
    }
    _state->wake.notify_all();
    if (_thread.get_id() == std::this_thread::get_id())
        _thread.detach();
    else
        _thread.join();
}

void ServiceWorker::Post(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(_state->mutex);
        _state->queue.push_back(std::move(work));
    }
    _state->wake.notify_one();
}

void ServiceWorker::PostAfter(float seconds, std::function<void()> work) {
    if (!work) return;
    if (!(seconds > 0.0f)) {
        Post(std::move(work));
        return;
    }
    std::lock_guard lock(_state->mutex);
    _state->delayed.push_back({Time::SecondsToTicks(seconds), std::nullopt, std::move(work)});
}

void ServiceWorker::Flush() { WaitIdle(*_state); }

void ServiceWorker::WaitIdle(State& state) {
    std::unique_lock lock(state.mutex);
    state.idle.wait(lock, [&] { return state.queue.empty() && !state.busy; });
}

bool ServiceWorker::ReleaseDue(State& state, std::int64_t nowTicks) {
    bool released = false;
    bool pending;
    {
        std::lock_guard lock(state.mutex);
        for (Delayed& item : state.delayed)
            if (!item.dueTicks) item.dueTicks = nowTicks + item.delayTicks;
        // Due work joins the queue in the order it was posted; the rest stays
        // in order (in place: a frame with work waiting allocates nothing).
        const auto due = [&](const Delayed& item) { return *item.dueTicks <= nowTicks; };
        for (Delayed& item : state.delayed) {
            if (!due(item)) continue;
            state.queue.push_back(std::move(item.work));
            released = true;
        }
        std::erase_if(state.delayed, due);
        pending = !state.queue.empty() || state.busy;
    }
    if (released) state.wake.notify_one();
    return pending;
}

void ServiceWorker::SettleAll() {
    const std::int64_t now = Time::RealTicks();
    // Work one worker runs may post to another, so go round until a whole
    // pass finds every worker idle.
    // The pass's list is kept between frames; emptied after each pass so it
    // keeps no worker's state alive.
    static std::vector<std::shared_ptr<State>> states;  // the frame's wait runs on the main thread only
    for (;;) {
        {
            Registry& registry = Workers();
            std::lock_guard lock(registry.mutex);
            for (const std::weak_ptr<void>& entry : registry.states)
                if (auto state = entry.lock()) states.push_back(std::static_pointer_cast<State>(state));
        }
        bool anyBusy = false;
        for (const std::shared_ptr<State>& state : states) {
            if (!ReleaseDue(*state, now)) continue;
            anyBusy = true;
            WaitIdle(*state);
        }
        states.clear();
        if (!anyBusy) return;
    }
}

void ServiceWorker::Run(const std::shared_ptr<State>& state) {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
            if (state->queue.empty()) return;  // stopping with nothing left
            work = std::move(state->queue.front());
            state->queue.pop_front();
            state->busy = true;
        }
        try {
            work();
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
        work = nullptr;  // what the work held goes before the worker reports idle
        {
            std::lock_guard lock(state->mutex);
            state->busy = false;
        }
        state->idle.notify_all();
    }
}

void RunOnWorkerAndWait(const std::function<void()>& work) {
    std::thread worker(work);
    worker.join();
}

} // namespace engine::outside
