/*
 * Runs many HTTP requests at once against a small socket server and checks that replies aren't
 * mixed up and that a runtime reset forgets requests under way. The server works on its own thread
 * and answers connections one after another, while the test thread steps the world until the
 * operations report that they are done. The client's count of requests in flight is class-wide
 * state, read before and after each phase.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RuntimeReset.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/World.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackSocket.h"

using engine::WebRequest;

namespace {

// A one-thread loopback server written on plain sockets, so the only threads
// here are the test's and the client's own: it answers "GET /item/N" with
// "item N", one connection at a time, and stops when the test ends.
class PlainServer {
public:
    PlainServer() {
        const testsupport::LoopbackSocket socket = testsupport::ListenOnLoopback(64);
        _listen = socket.fd;
        _port = socket.port;
        // The thread starts last because Serve reads the listening descriptor set above.
        _thread = std::thread([this] { Serve(); });
    }
    ~PlainServer() {
        // The flag goes up first, then the thread is joined, and only then is the descriptor
        // closed. Closing earlier would leave the thread polling a number that the system may
        // already have given to something else.
        _stop = true;
        _thread.join();
        ::close(_listen);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    void Serve() {
        while (!_stop) {
            pollfd entry{_listen, POLLIN, 0};
            // The 20 ms limit brings the loop back to the stop flag even when nobody connects, so
            // the destructor never waits for a client.
            if (::poll(&entry, 1, 20) <= 0) continue;
            const int client = ::accept(_listen, nullptr, nullptr);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }
    static void Answer(int client) {
        std::string request;
        char buffer[1024];
        // One read may deliver only part of the headers. Searching the whole text again also finds
        // a blank line split across two reads.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            // 0 means that the peer closed and a negative value is an error; either way there is
            // nobody to answer.
            if (got <= 0) return;
            request.append(buffer, static_cast<size_t>(got));
        }
        const size_t start = request.find("/item/");
        const size_t end = request.find(' ', start);
        // For "GET /item/7 HTTP/1.1" start is 4 and end is 11, so one character is taken from
        // position 10: "7".
        const std::string body = start == std::string::npos ? "?" : "item " + request.substr(start + 6, end - start - 6);
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

class HttpClientConcurrency : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the server thread has been joined before the
    // world goes away.
    engine::testing::World world;
    PlainServer server;
};

TEST_F(HttpClientConcurrency, ParallelRequestsEachGetTheirOwnReply) {
    std::vector<std::shared_ptr<engine::WebRequestOperation>> operations;
    for (int i = 0; i < 24; ++i)
        operations.push_back(WebRequest::Get(server.url("/item/" + std::to_string(i)))->SendWebRequest());
    // Counted before any step, so each request must already be registered when its send call
    // returns.
    EXPECT_EQ(engine::HttpClient::inFlightCount(), operations.size());
    const auto allDone = [&] {
        for (const auto& operation : operations)
            if (!operation->isDone()) return false;
        return true;
    };
    // A result below 0 is taken to mean that the condition was never met.
    ASSERT_GE(testsupport::StepUntil(world, allDone), 0);
    for (size_t i = 0; i < operations.size(); ++i)
        EXPECT_EQ(operations[i]->webRequest->text(), "item " + std::to_string(i));
    EXPECT_EQ(engine::HttpClient::inFlightCount(), 0u);
}

TEST_F(HttpClientConcurrency, AResetDropsWhatIsInFlight) {
    auto operation = WebRequest::Get(server.url("/item/1"))->SendWebRequest();
    engine::RuntimeReset::ResetAll();
    EXPECT_EQ(engine::HttpClient::inFlightCount(), 0u);
    // Gives the server real time to answer, so that a reply still being tracked would surface in
    // the steps below.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    world.Step(3);
    // A dropped operation stays unfinished: it reports neither success nor an error.
    EXPECT_FALSE(operation->isDone());
    // The client still works afterwards.
    auto next = WebRequest::Get(server.url("/item/2"))->SendWebRequest();
    ASSERT_GE(testsupport::StepUntil(world, [&] { return next->isDone(); }), 0);
    EXPECT_EQ(next->webRequest->text(), "item 2");
}

} // namespace
