#pragma once

// A web server on an ephemeral port of 127.0.0.1 for one test, plus a helper
// that steps the engine until something is done. Tests only.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/World.h"
#include "tests/support/LoopbackSocket.h"

namespace testsupport {

// What the server saw of one request.
struct SeenRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
    httplib::Params params;
    httplib::Headers headers;
};

class LoopbackServer {
public:
    LoopbackServer() {
        // One request per connection, so stopping never waits out a kept-alive client.
        _server.set_keep_alive_max_count(1);
        // Recorded before the reply is written, not in the logger (which runs after it), so
        // a client that has its answer always finds its request seen.
        _server.set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) { Record(request); });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        _server.stop();
        _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return _server; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(_port); }

    std::vector<SeenRequest> seen() {
        std::lock_guard lock(_mutex);
        return _seen;
    }

private:
    void Record(const httplib::Request& request) {
        std::lock_guard lock(_mutex);
        _seen.push_back({request.method, request.path, request.get_header_value("Content-Type"), request.body,
                         request.params, request.headers});
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<SeenRequest> _seen;
};

// Steps frames (sleeping a little between them, since the network runs on
// wall time) until `done` holds or `wallSeconds` have passed. Returns the
// number of frames run, or -1 on a time-out.
inline int StepUntil(engine::testing::World& world, const std::function<bool()>& done, double wallSeconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    int frames = 0;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return -1;
        world.Step();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

} // namespace testsupport
