#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine::detail {

// What the worker needs to run one transfer: a copy of the request, so the
// worker never touches main-thread objects.
struct HttpTransferSpec {
    std::uint64_t id = 0;
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string downloadFile;
    long timeoutMs = 0;
    std::int64_t maxBodyBytes = 0;  // 0: no limit
};

// What came back, handed to the main thread.
struct HttpTransferOutcome {
    std::uint64_t id = 0;
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string body;
};

// The thread that owns the libcurl multi handle. Submissions and aborts are
// queued under a lock and the thread is woken; finished transfers are queued
// back under a second lock with an atomic flag, so the main thread's check
// when nothing is finished takes no lock.
class HttpWorker {
public:
    static HttpWorker& Instance();
    ~HttpWorker();

    void Submit(HttpTransferSpec spec);
    void Abort(std::uint64_t id);
    // Drops every transfer in flight without an outcome, and every outcome
    // not yet taken.
    void AbortAll();

    bool HasFinished() const { return _hasFinished.load(std::memory_order_acquire); }
    // Swaps the finished outcomes into `out` (emptied first).
    void TakeFinished(std::vector<HttpTransferOutcome>& out);

private:
    HttpWorker() = default;
    void EnsureStarted();
    void Run();
    void Wake();
    void Post(HttpTransferOutcome outcome);

    std::mutex _inboxMutex;
    std::vector<HttpTransferSpec> _incoming;
    std::vector<std::uint64_t> _aborts;
    bool _abortAll = false;
    bool _stop = false;

    std::mutex _outboxMutex;
    std::vector<HttpTransferOutcome> _finished;
    std::atomic<bool> _hasFinished{false};

    std::mutex _startMutex;
    std::thread _thread;
    void* _multi = nullptr;  // CURLM*, owned by the worker thread once started
};

// The error text of a protocol error: "HTTP/1.1 404 Not Found". A reason
// phrase the server sent is kept; a missing one comes from the standard list.
std::string StatusErrorText(std::string_view version, long status, std::string_view reason);

} // namespace engine::detail
