#include "engine/outside/ServiceWorker.h"

#include <exception>

#include "engine/base/Console.h"

namespace engine::outside {

ServiceWorker::ServiceWorker() : _state(std::make_shared<State>()), _thread([state = _state] { Run(state); }) {}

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

void ServiceWorker::Flush() {
    std::unique_lock lock(_state->mutex);
    _state->idle.wait(lock, [this] { return _state->queue.empty() && !_state->busy; });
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
