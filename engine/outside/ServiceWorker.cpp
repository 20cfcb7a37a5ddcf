#include "engine/outside/ServiceWorker.h"

#include <exception>

#include "engine/base/Console.h"

namespace engine::outside {

ServiceWorker::ServiceWorker() : _thread([this] { Run(); }) {}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void ServiceWorker::Post(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

void ServiceWorker::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void ServiceWorker::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;  // stopping with nothing left
            work = std::move(_queue.front());
            _queue.pop_front();
            _busy = true;
        }
        try {
            work();
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
        {
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
}

void RunOnWorkerAndWait(const std::function<void()>& work) {
    std::thread worker(work);
    worker.join();
}

} // namespace engine::outside
