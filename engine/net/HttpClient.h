#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class WebRequestOperation;

// The engine's one HTTP client, shared by everything that talks to the web.
//
// Transfers run on one worker thread that owns a libcurl multi handle; the
// main thread never waits on the network. Finished transfers are queued by
// the worker and handed to their requests in step 2 of the frame
// (FramePhase::DrainHandOffs), where each operation completes, so a routine
// waiting on it resumes later in the same frame. A frame with nothing
// finished costs one atomic load.
//
// Every transfer has a time limit: the request's own `timeout`, or else the
// default below. A runtime reset aborts what is in flight and drops finished
// transfers not yet handed over, so nothing reaches the next test.
class HttpClient {
public:
    // Seconds a transfer may take when its request sets no time-out. Default 30.
    static float defaultTimeout();
    static void SetDefaultTimeout(float seconds);

    // Starts the transfer of an operation's request. Called by
    // WebRequest::SendWebRequest.
    static void Submit(const std::shared_ptr<WebRequestOperation>& operation);
    // Asks the worker to end one transfer early.
    static void Abort(std::uint64_t transferId);

    // Hands finished transfers to their requests (the frame hook calls it).
    static void Pump();
    // Requests sent and not yet handed back.
    static std::size_t inFlightCount();
};

} // namespace engine
