#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/base/RuntimeReset.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/World.h"
#include "tests/support/LoopbackSocket.h"

namespace {

// The frame's hand-off step of the HTTP client with nothing finished.
void BM_HttpPumpIdle(benchmark::State& state) {
    engine::testing::World world;
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) engine::HttpClient::Pump();
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_HttpPumpIdle);

// A loopback port that takes connections into its backlog and never answers,
// so requests stay in flight.
class SilentListener {
public:
    SilentListener() {
        const testsupport::LoopbackSocket socket = testsupport::ListenOnLoopback(256);
        _fd = socket.fd;
        _port = socket.port;
    }
    ~SilentListener() { ::close(_fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _fd = -1;
    int _port = 0;
};

// The same step with 100 requests in flight.
void BM_HttpPumpWith100InFlight(benchmark::State& state) {
    engine::testing::World world;
    SilentListener listener;
    std::vector<std::shared_ptr<engine::WebRequestOperation>> operations;
    for (int i = 0; i < 100; ++i) {
        auto request = engine::WebRequest::Get(listener.url());
        request->timeout = 600.0f;
        operations.push_back(request->SendWebRequest());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the worker connect them
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) engine::HttpClient::Pump();
    bench::AllocationCounter::Report(state, before);
    state.counters["inFlight"] = static_cast<double>(engine::HttpClient::inFlightCount());
}
BENCHMARK(BM_HttpPumpWith100InFlight);

} // namespace
