/*
 * Exercises the web request module and the CSV downloader over real HTTP against a server on the
 * loopback address. The fixture registers the routes; a test sends its requests, lets the
 * callbacks write into an Outcome and steps the world until the outcome is there. The server keeps
 * what it has seen, so the tests can check the request as sent as well as the reply. The log is
 * compared too, both for lines that must appear and for text that must not.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WWWForm.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/World.h"
#include "framework/services/network/CSVDownloader.h"
#include "framework/services/network/WebRequestManager.h"
#include "tests/support/LoopbackServer.h"

using Kivo::WebRequestManager;
using testsupport::StepUntil;

namespace {

// What the two callbacks of one request heard.
struct Outcome {
    // Optional, so that an empty body still counts as a success and differs from a callback that
    // was never called.
    std::optional<std::string> success;
    std::optional<std::string> error;
    bool done() const { return success || error; }
    WebRequestManager::Callback OnSuccess() {
        // The callback keeps a pointer to this Outcome, which must therefore stay in place until
        // the request has ended.
        return [this](const std::string& body) { success = body; };
    }
    WebRequestManager::Callback OnError() {
        return [this](const std::string& text) { error = text; };
    }
};

class WebRequestManagerTest : public ::testing::Test {
protected:
    WebRequestManagerTest() {
        web = engine::GameObject::Create("WebRequestManager")->AddComponent<WebRequestManager>();
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            // Sends back the method and the body with a colon between them, so a test can read
            // from the reply what reached the server.
            response.set_content(request.method + ":" + request.body, "text/plain");
        };
        server.server().Get("/echo", echo);
        server.server().Post("/echo", echo);
        server.server().Put("/echo", echo);
        server.server().Delete("/gone", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("nothing", "text/plain");
        });
        server.server().Get("/csv", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("é,ü\n", "text/csv; charset=utf-8");
        });
        server.server().Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
        });
    }

    // A negative result from StepUntil means that the outcome did not arrive, and the test fails.
    void Wait(const Outcome& outcome) { ASSERT_GE(StepUntil(world, [&] { return outcome.done(); }), 0); }

    engine::testing::World world;
    testsupport::LoopbackServer server;
    WebRequestManager* web = nullptr;
};

TEST_F(WebRequestManagerTest, EachVerbSendsItsMethodBodyAndContentType) {
    engine::WWWForm form;
    form.AddField("k", "a b");
    Outcome get, post, json, put;
    web->Get(server.url("/echo"), get.OnSuccess(), get.OnError());
    web->Post(server.url("/echo"), form, post.OnSuccess(), post.OnError());
    web->PostJson(server.url("/echo"), R"({"x":1})", json.OnSuccess(), json.OnError());
    web->Put(server.url("/echo"), R"({"y":2})", put.OnSuccess(), put.OnError());
    ASSERT_GE(StepUntil(world, [&] { return get.done() && post.done() && json.done() && put.done(); }), 0);
    EXPECT_EQ(get.success, "GET:");
    // The form is sent URL-encoded, where the blank in "a b" becomes a plus sign.
    EXPECT_EQ(post.success, "POST:k=a+b");
    EXPECT_EQ(json.success, R"(POST:{"x":1})");
    EXPECT_EQ(put.success, R"(PUT:{"y":2})");
    std::vector<std::string> types;
    for (const auto& seen : server.seen()) types.push_back(seen.method + " " + seen.contentType);
    // The four requests are under way together and may reach the server in any order, so the list
    // is sorted before it is compared.
    std::sort(types.begin(), types.end());
    // The GET carries no content type, which leaves only the blank after its method.
    const std::vector<std::string> expected = {"GET ", "POST application/json", "POST application/x-www-form-urlencoded",
                                               "PUT application/json"};
    EXPECT_EQ(types, expected);
}

TEST_F(WebRequestManagerTest, DefaultHeadersReplaceTheJsonContentTypeAndAreNeverLogged) {
    web->AddDefaultHeader("Content-Type", "application/xml");
    web->AddDefaultHeader("Authorization", "Bearer s3cret");
    // Setting a name again replaces its value, so together with Authorization there are two
    // headers and not three. Removing an unknown name changes nothing.
    web->AddDefaultHeader("Content-Type", "text/plain");
    web->RemoveDefaultHeader("X-Not-There");
    ASSERT_EQ(web->defaultHeaders().size(), 2u);
    Outcome outcome;
    // The query holds a token, so the logged address has to stop before the question mark.
    web->PostJson(server.url("/echo?token=t0ken"), "{}", outcome.OnSuccess(), outcome.OnError());
    Wait(outcome);
    const auto seen = server.seen().back();
    EXPECT_EQ(seen.contentType, "text/plain");
    EXPECT_EQ(seen.headers.find("Authorization")->second, "Bearer s3cret");
    EXPECT_TRUE(world.logs().Contains("[WebRequestManager] Sending request to: POST " + server.url("/echo")));
    // The echoed reply is "POST:{}", which is 4 + 1 + 2 = 7 bytes. By default only this size is
    // logged, not the text.
    EXPECT_TRUE(world.logs().Contains("[WebRequestManager] Request successful: 7 bytes"));
    EXPECT_FALSE(world.logs().Contains("s3cret"));
    EXPECT_FALSE(world.logs().Contains("t0ken"));
    EXPECT_FALSE(world.logs().Contains("POST:{}"));
}

TEST_F(WebRequestManagerTest, TheWholeBodyIsLoggedOnlyUnderTheDebugSetting) {
    web->logResponseBodies = true;
    Outcome outcome;
    web->Get(server.url("/echo"));  // no callbacks at all: still logged
    web->Get(server.url("/echo"), outcome.OnSuccess());
    Wait(outcome);
    // The first request has no callback to wait for, so the log is watched until the lines of both
    // requests are there.
    ASSERT_GE(StepUntil(world, [&] { return world.logs().CountContaining("Request successful: GET:") == 2; }), 0);
}

TEST_F(WebRequestManagerTest, A404ReachesOnErrorWithTheClientsText) {
    Outcome outcome;
    web->Get(server.url("/missing"), outcome.OnSuccess(), outcome.OnError());
    Wait(outcome);
    EXPECT_FALSE(outcome.success);
    // The error text is the status line, not the body "nothing" that came with the reply.
    EXPECT_EQ(outcome.error, "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(world.logs().Contains("[WebRequestManager] Request failed: HTTP/1.1 404 Not Found"));
}

TEST_F(WebRequestManagerTest, OnlySuccessReachesOnSuccess) {
    // A reply that arrives but cannot be processed is no success.
    Outcome outcome;
    auto request = engine::WebRequest::Get(server.url("/echo"));
    // The folder does not exist, so the reply cannot be stored although the server answers
    // normally.
    request->SetDownloadFile(world.dataPath() + "/no/such/folder/file.txt");
    // The verb methods take an address and not a prepared request, so the coroutine that handles
    // one is started directly.
    web->StartCoroutine(web->HandleRequest(request, outcome.OnSuccess(), outcome.OnError()));
    Wait(outcome);
    EXPECT_EQ(request->result(), engine::WebRequestResult::DataProcessingError);
    EXPECT_FALSE(outcome.success);
    EXPECT_TRUE(outcome.error);
}

TEST_F(WebRequestManagerTest, ADeleteWithAnEmpty204GivesAnEmptySuccess) {
    Outcome outcome;
    web->Delete(server.url("/gone"), outcome.OnSuccess(), outcome.OnError());
    Wait(outcome);
    // The callback must have run with an empty text; an unset success would not compare equal.
    EXPECT_EQ(outcome.success, "");
    EXPECT_EQ(server.seen().back().method, "DELETE");
}

TEST_F(WebRequestManagerTest, AStalledReplyEndsInAnErrorAfterTheTimeOut) {
    server.server().Get("/stall", [](const httplib::Request&, httplib::Response& response) {
        // Sleeps for 0.7 seconds, well past the limit of 0.2 seconds set below, so the client
        // gives up first.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        response.set_content("late", "text/plain");
    });
    engine::HttpClient::SetDefaultTimeout(0.2f);
    Outcome outcome;
    web->Get(server.url("/stall"), outcome.OnSuccess(), outcome.OnError());
    Wait(outcome);
    EXPECT_EQ(outcome.error, "Request timeout");
}

TEST_F(WebRequestManagerTest, DownloadCsvDecodesUtf8AndLogsAFailureWithoutCallingBack) {
    std::vector<std::string> texts;
    web->DownloadCSV(server.url("/csv"), [&](const std::string& text) { texts.push_back(text); });
    web->DownloadCSV(server.url("/broken"), [&](const std::string& text) { texts.push_back(text); });
    // The failed download calls nothing back, so its log line is the only sign here that it has
    // ended.
    ASSERT_GE(StepUntil(world, [&] { return world.logs().Contains("⚠️ Error downloading CSV: "); }), 0);
    ASSERT_GE(StepUntil(world, [&] { return !texts.empty(); }), 0);
    // A few more steps give an unwanted callback from the failed download the chance to show up.
    world.Step(3);
    EXPECT_EQ(texts, std::vector<std::string>{"é,ü\n"});
    EXPECT_TRUE(world.logs().Contains("⚠️ Error downloading CSV: HTTP/1.1 500 Internal Server Error"));
    // Csv downloads go around the hooks.
    EXPECT_FALSE(world.logs().Contains("[WebRequestManager]"));
}

TEST_F(WebRequestManagerTest, ACsvDownloaderRemovesItselfAfterEitherOutcome) {
    for (const char* path : {"/csv", "/broken"}) {
        auto* owner = engine::GameObject::Create("CSVDownloader");
        // Turns false once the downloader has destroyed its own game object, which both outcomes
        // have in common and the loop can wait for.
        engine::Ref<engine::GameObject> alive(owner);
        int calls = 0;
        owner->AddComponent<Kivo::CSVDownloader>()->DownloadCSV(server.url(path), [&](const std::string&) { ++calls; });
        ASSERT_GE(StepUntil(world, [&] { return !alive; }), 0) << path;
        // A success calls back exactly once, a failure not at all.
        EXPECT_EQ(calls, std::string(path) == "/csv" ? 1 : 0);
    }
    // The log is not cleared between the two rounds, so this count also shows that the successful
    // download logged no error.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "⚠️ Error downloading CSV: HTTP/1.1 500"));
}

} // namespace
