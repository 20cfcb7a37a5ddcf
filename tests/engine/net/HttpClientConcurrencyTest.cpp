#include <gtest/gtest.h>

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

using engine::WebRequest;

namespace {

class HttpClientConcurrency : public ::testing::Test {
protected:
    HttpClientConcurrency() {
        server.server().Get(R"(/item/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // Later items answer sooner, so completions arrive out of order.
            const int index = std::stoi(request.matches[1]);
            std::this_thread::sleep_for(std::chrono::milliseconds(40 - index));
            response.set_content("item " + request.matches[1].str(), "text/plain");
        });
    }
    engine::testing::World world;
    testsupport::LoopbackServer server;
};

TEST_F(HttpClientConcurrency, ParallelRequestsEachGetTheirOwnReply) {
    std::vector<std::shared_ptr<engine::WebRequestOperation>> operations;
    for (int i = 0; i < 24; ++i) operations.push_back(WebRequest::Get(server.url("/item/" + std::to_string(i)))->SendWebRequest());
    EXPECT_EQ(engine::HttpClient::inFlightCount(), operations.size());
    const auto allDone = [&] {
        for (const auto& operation : operations)
            if (!operation->isDone()) return false;
        return true;
    };
    ASSERT_GE(testsupport::StepUntil(world, allDone), 0);
    for (size_t i = 0; i < operations.size(); ++i)
        EXPECT_EQ(operations[i]->webRequest->text(), "item " + std::to_string(i));
    EXPECT_EQ(engine::HttpClient::inFlightCount(), 0u);
}

TEST_F(HttpClientConcurrency, AResetDropsWhatIsInFlight) {
    auto operation = WebRequest::Get(server.url("/item/1"))->SendWebRequest();
    engine::RuntimeReset::ResetAll();
    EXPECT_EQ(engine::HttpClient::inFlightCount(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    world.Step(3);
    EXPECT_FALSE(operation->isDone());
    // The client still works afterwards.
    auto next = WebRequest::Get(server.url("/item/2"))->SendWebRequest();
    ASSERT_GE(testsupport::StepUntil(world, [&] { return next->isDone(); }), 0);
    EXPECT_EQ(next->webRequest->text(), "item 2");
}

} // namespace
