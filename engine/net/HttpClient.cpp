/*
 * Connects web request operations on the main thread with the worker that runs their transfers.
 * Submit copies a request into a spec, files the operation under a fresh id and passes the spec to
 * the worker. Pump, run by a frame hook, collects the outcomes, finds each operation by id, stores
 * the result in its request and completes it. A runtime reset aborts the worker's transfers and
 * empties this bookkeeping.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/FrameHooks.h"
#include "engine/net/WebRequest.h"
#include "engine/net/detail/HttpWorker.h"

namespace engine {

namespace {

constexpr float kDefaultTimeoutSeconds = 30.0f;

// Main-thread bookkeeping: the operations waiting for their transfer.
struct ClientState {
    // Keyed by transfer id. The shared pointer keeps an operation alive until its outcome arrives,
    // even if the caller has dropped it.
    std::unordered_map<std::uint64_t, std::shared_ptr<WebRequestOperation>> inFlight;
    std::vector<detail::HttpTransferOutcome> finished;  // reused every pump
    std::atomic<float> defaultTimeout{kDefaultTimeoutSeconds};
};

ClientState& State() {
    // Built on first use, so it does not depend on the order in which static objects are set up.
    static ClientState state;
    return state;
}

std::uint64_t NextTransferId() {
    // Not restarted by a runtime reset, so a late outcome cannot match an operation sent after it.
    // Relaxed order is enough, as the numbers only have to be unique.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

long TimeoutMs(float seconds) { return static_cast<long>(std::lround(static_cast<double>(seconds) * 1000.0)); }

const FrameHookRegistrar kFrameHook{FramePhase::DrainHandOffs, &HttpClient::Pump};

const RuntimeResetRegistrar kReset{[] {
    // An outcome that still turns up after this finds no entry in Pump and is skipped.
    detail::HttpWorker::Instance().AbortAll();
    ClientState& state = State();
    state.inFlight.clear();
    state.finished.clear();
    state.defaultTimeout.store(kDefaultTimeoutSeconds);
}};

} // namespace

float HttpClient::defaultTimeout() { return State().defaultTimeout.load(); }

void HttpClient::SetDefaultTimeout(float seconds) { State().defaultTimeout.store(std::max(seconds, 0.0f)); }

void HttpClient::Submit(const std::shared_ptr<WebRequestOperation>& operation) {
    const WebRequest& request = *operation->webRequest;
    detail::HttpTransferSpec spec;
    spec.id = NextTransferId();
    spec.method = request.method();
    spec.url = request.url();
    spec.headers = request.requestHeaders();
    spec.body = request.body();
    spec.downloadFile = request.downloadFile();
    spec.maxBodyBytes = std::max<std::int64_t>(request.maxResponseBytes, 0);
    // A request time-out of zero or less selects the default; 1.5 seconds is passed on as 1500.
    spec.timeoutMs = TimeoutMs(request.timeout > 0.0f ? request.timeout : defaultTimeout());
    operation->webRequest->AttachTransfer(spec.id);
    // The entry is in place before the worker gets the spec, so no outcome can arrive without one.
    // The spec is moved last because its id is needed until here.
    State().inFlight.emplace(spec.id, operation);
    detail::HttpWorker::Instance().Submit(std::move(spec));
}

void HttpClient::Abort(std::uint64_t transferId) { detail::HttpWorker::Instance().Abort(transferId); }

void HttpClient::Pump() {
    detail::HttpWorker& worker = detail::HttpWorker::Instance();
    if (!worker.HasFinished()) return;
    ClientState& state = State();
    worker.TakeFinished(state.finished);
    for (detail::HttpTransferOutcome& outcome : state.finished) {
        const auto found = state.inFlight.find(outcome.id);
        if (found == state.inFlight.end()) continue;  // sent before a reset
        // The operation leaves the map before its listeners run: one of them may submit a new
        // request, and that insertion can rehash the map and invalidate the iterator.
        const std::shared_ptr<WebRequestOperation> operation = std::move(found->second);
        state.inFlight.erase(found);
        // The result is stored first, so listeners called by Complete find the request finished.
        operation->webRequest->Finish(outcome.result, outcome.responseCode, std::move(outcome.error),
                                      std::move(outcome.body));
        // A listener that throws costs only its own completion.
        try {
            operation->Complete();
        } catch (const std::exception& error) {
            Console::LogException(error);
        } catch (...) {
            Console::LogException("Unknown exception in a web request completion");
        }
    }
    // Destroys the outcomes but keeps the vector's capacity for the next pump.
    state.finished.clear();
}

std::size_t HttpClient::inFlightCount() { return State().inFlight.size(); }

} // namespace engine
