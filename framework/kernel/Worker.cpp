/*
 * Runs a job's life cycle on its own thread and shares its state through two mutexes, one for the
 * stop flags and one for the progress. StartWorker launches Run, which loops until another thread
 * or the job itself sets the stop flag.
 */
#include "framework/kernel/Worker.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Console.h"
#include "framework/kernel/LoopTexts.h"

namespace Kivo {

namespace {
void LogFailure(std::string_view what) {
    engine::Console::LogException(std::string(LoopTexts::kWorkerFailed) + std::string(what));
}
} // namespace

Worker::~Worker() {
    // A std::thread destroyed while still joinable ends the program, so a started thread must be
    // joined or detached here.
    if (!_thread.joinable()) return;
    // The thread holds the job until its body ends, so the last owner may be
    // the thread itself; it cannot wait for itself.
    if (_thread.get_id() == std::this_thread::get_id())
        _thread.detach();
    else
        _thread.join();
}

void Worker::StartWorker() {
    std::call_once(_started, [this] {
        // Throws if no shared pointer owns the worker, before any thread is created.
        std::shared_ptr<Worker> self = shared_from_this();
        _thread = std::thread([self]() mutable {
            self->Run();
            self.reset();
        });
    });
}

void Worker::Run() {
    try {
        Begin();
        while (!Stopping()) DoWork();
    } catch (const std::exception& ex) {
        LogFailure(ex.what());
    } catch (...) {
        LogFailure("unknown error");
    }
    // Has its own try block because an exception leaving a thread function would end the program,
    // and OnStopped may throw.
    try {
        SetStopped();
    } catch (const std::exception& ex) {
        LogFailure(ex.what());
    } catch (...) {
        LogFailure("unknown error");
    }
}

void Worker::Stop() {
    std::lock_guard<std::mutex> lock(_stopLock);
    _stopping = true;
}

bool Worker::Stopping() const {
    std::lock_guard<std::mutex> lock(_stopLock);
    return _stopping;
}

bool Worker::Stopped() const {
    std::lock_guard<std::mutex> lock(_stopLock);
    return _stopped;
}

float Worker::Progress() const {
    std::lock_guard<std::mutex> lock(_progressLock);
    return _progress;
}

void Worker::SetProgress(float value) {
    std::lock_guard<std::mutex> lock(_progressLock);
    _progress = value;
}

void Worker::SetStopped() {
    {
        std::lock_guard<std::mutex> lock(_stopLock);
        _stopped = true;
    }
    // Called after the lock is released, so the callback can call Stopped() without deadlocking.
    if (OnStopped) OnStopped();
}

} // namespace Kivo
