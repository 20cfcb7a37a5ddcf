/*
 * Hands work to the main thread by swapping two vectors: Post appends to one under the lock, and
 * Drain exchanges it for the emptied other and runs the batch unlocked.
 */
#include "framework/kernel/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Console.h"
#include "framework/kernel/LoopTexts.h"

namespace Kivo {

MainThreadQueue::MainThreadQueue() {
    _queue.reserve(64);
    _local.reserve(64);
}

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(_lock);
    _queue.push_back(std::move(action));
    // Written while the lock is held, as in Drain, so the flag cannot say empty while an action is
    // queued.
    _isEmpty.store(false, std::memory_order_release);
}

void MainThreadQueue::Drain() {
    // Without the first test, a nested call would clear the batch the outer loop is still walking.
    if (_draining || _isEmpty.load(std::memory_order_acquire)) return;
    struct DrainGuard {
        bool& flag;
        explicit DrainGuard(bool& f) : flag(f) { flag = true; }
        ~DrainGuard() { flag = false; }
    } guard(_draining);
    _local.clear();
    {
        std::lock_guard<std::mutex> lock(_lock);
        _local.swap(_queue);
        _isEmpty.store(true, std::memory_order_release);
    }
    for (size_t i = 0; i < _local.size(); ++i) {
        try {
            _local[i]();
        } catch (const std::exception& ex) {
            engine::Console::LogException(std::string(LoopTexts::kMainThreadActionFailed) + ex.what());
        } catch (...) {
            engine::Console::LogException(std::string(LoopTexts::kMainThreadActionFailed) + "unknown error");
        }
    }
    // Frees what the actions captured now, not at the next drain, and keeps the capacity.
    _local.clear();
}

} // namespace Kivo
