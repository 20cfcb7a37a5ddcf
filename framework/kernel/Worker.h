#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Kivo {

// A job that runs on a thread of its own: Begin once, then DoWork again and
// again until Stop is called (a DoWork call under way is never interrupted),
// then the worker marks itself stopped and calls OnStopped, all on that
// thread. A job derives from Worker and is owned by a shared pointer; the
// thread keeps the job alive until it has finished, and the job's
// destruction waits for its thread. An error raised by Begin or DoWork ends
// the loop and is logged; the worker still becomes stopped.
class Worker : public std::enable_shared_from_this<Worker> {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    virtual ~Worker();

    // Starts the thread and returns at once. A worker starts once; later
    // calls do nothing. The worker must be owned by a std::shared_ptr.
    virtual void StartWorker();
    // Any thread: ends the work loop after the DoWork call under way.
    void Stop();

    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;
    void SetProgress(float value);

    // Called on the worker thread once the worker has stopped.
    std::function<void()> OnStopped;

protected:
    virtual void DoWork() = 0;
    virtual void Begin() = 0;
    virtual void SetStopped();

private:
    void Run();

    mutable std::mutex _stopLock;
    mutable std::mutex _progressLock;
    bool _stopping = false;
    bool _stopped = false;
    float _progress = 0.0f;
    std::once_flag _started;
    std::thread _thread;
};

} // namespace Kivo
