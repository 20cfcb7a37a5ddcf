/*
 * Drives the engine's web requests against a local server and checks what each side sees: the
 * method, headers and body that arrive, and the result, status and error text that come back. A
 * request is configured first, then sent, and its outcome is read only after the world has been
 * stepped until the operation is done. The fixture registers pages for success, failure, delay and
 * a broken connection, and the tests share them. Separate tests cover escaping and the log form of
 * addresses without any server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlText.h"
#include "engine/net/WWWForm.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/World.h"
#include "tests/support/LoopbackServer.h"

using engine::WebRequest;
using engine::WebRequestResult;
using testsupport::LoopbackServer;
using testsupport::StepUntil;

namespace {

// Runs a fetch as a coroutine and leaves its outcome in two fields that the test polls from
// outside.
class Waiter : public engine::Behaviour {
    ENGINE_OBJECT(Waiter, engine::Behaviour, "Test", 0)
public:
    // The address is taken by value so that the coroutine frame owns it; a reference could dangle
    // once the coroutine is suspended.
    engine::Routine Fetch(std::string url) {
        auto request = WebRequest::Get(std::move(url));
        // Suspends until the operation completes. The local request lives in the coroutine frame,
        // so its text can still be read after the resume.
        co_yield std::shared_ptr<engine::AsyncOperation>(request->SendWebRequest());
        resumedFrame = engine::Time::frameCount();
        body = request->text();
    }
    // -1 means not resumed yet, which works because the test waits for a value of 0 or more.
    int resumedFrame = -1;
    std::string body;
};

// A file that can't be opened gives an empty string, so a missing file shows up as a mismatch in
// the comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest() {
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            // The reply repeats the method and the body, so a request without a body gives "GET "
            // with the space at the end.
            response.set_content(request.method + " " + request.body, "text/plain");
        };
        server.server().Get("/echo", echo);
        server.server().Post("/echo", echo);
        server.server().Put("/echo", echo);
        server.server().Delete("/echo", echo);
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server.server().Get("/empty", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        server.server().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Longer than the 0.3 s timeouts below, so those requests run out before this page
            // answers.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            response.set_content("late", "text/plain");
        });
        server.server().Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            // Announces 1000 bytes, sends 5 and hangs up.
            response.set_content_provider(1000, "text/plain",
                                          [](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write("hello", 5);
                                              // Returning false makes the server drop the
                                              // connection with 995 announced bytes still unsent.
                                              return false;
                                          });
        });
    }

    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        // Keeps the operation so that the loop can poll it, and hands the request back for the
        // checks. Running one request to its end before the next also means that the server's last
        // entry belongs to it.
        auto operation = request->SendWebRequest();
        EXPECT_GE(StepUntil(world, [&] { return operation->isDone(); }), 0) << request->url();
        return request;
    }

    engine::testing::World world;
    LoopbackServer server;
};

TEST_F(WebRequestTest, EachMethodReachesTheServerWithItsBodyAndContentType) {
    engine::WWWForm form;
    // The ampersand has to be escaped or it would split the field in two; the space becomes a plus
    // sign.
    form.AddField("name", "Tom & Jerry");
    form.AddField("score", "10");
    struct Case {
        std::shared_ptr<WebRequest> request;
        std::string method, body, contentType;
    };
    auto json = WebRequest::Put(server.url("/echo"), R"({"a":1})");
    // Replaces the type that a PUT otherwise carries, which the "raw" case below expects to be
    // application/octet-stream.
    json->SetRequestHeader("Content-Type", "application/json");
    const Case cases[] = {
        {WebRequest::Get(server.url("/echo")), "GET", "", ""},
        {WebRequest::Post(server.url("/echo"), form), "POST", "name=Tom+%26+Jerry&score=10",
         "application/x-www-form-urlencoded"},
        {WebRequest::Post(server.url("/echo"), R"({"a":1})", "application/json"), "POST", R"({"a":1})",
         "application/json"},
        {json, "PUT", R"({"a":1})", "application/json"},
        {WebRequest::Put(server.url("/echo"), "raw"), "PUT", "raw", "application/octet-stream"},
        {WebRequest::Delete(server.url("/echo")), "DELETE", "", ""},
    };
    // Content types and bodies are checked on the server's side as well, since a correct reply
    // alone wouldn't show which headers were sent.
    for (const Case& c : cases) {
        Run(c.request);
        EXPECT_EQ(c.request->result(), WebRequestResult::Success) << c.method << " " << c.request->error();
        EXPECT_EQ(c.request->responseCode(), 200);
        EXPECT_EQ(c.request->text(), c.method + " " + c.body);
        const auto seen = server.seen();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().method, c.method);
        EXPECT_EQ(seen.back().body, c.body);
        EXPECT_EQ(seen.back().contentType, c.contentType) << c.method;
    }
}

TEST_F(WebRequestTest, HeadOfA204ReadsNoBody) {
    // The page is registered for GET only; httplib answers HEAD from the same handlers.
    auto request = Run(WebRequest::Head(server.url("/empty")));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 204);
    EXPECT_TRUE(request->text().empty());
    EXPECT_EQ(server.seen().back().method, "HEAD");
}

TEST_F(WebRequestTest, HeadersKeepTheirOrderAndASecondSetReplaces) {
    auto request = WebRequest::Get(server.url("/echo"));
    request->SetRequestHeader("X-First", "1");
    request->SetRequestHeader("X-Second", "2");
    // Names match without regard to case. The value is replaced, while the place and the first
    // spelling stay.
    request->SetRequestHeader("x-first", "one");
    // A line break inside a value would start a header of its own on the wire. The whole header is
    // expected to be left out, which is why the count stays at 2.
    request->SetRequestHeader("X-Evil", "a\r\nX-Injected: yes");
    ASSERT_EQ(request->requestHeaders().size(), 2u);
    EXPECT_EQ(request->requestHeaders()[0].first, "X-First");
    EXPECT_EQ(request->requestHeaders()[0].second, "one");
    Run(request);
    const auto headers = server.seen().back().headers;
    EXPECT_EQ(headers.find("X-First")->second, "one");
    EXPECT_EQ(headers.count("X-Injected"), 0u);
    EXPECT_EQ(headers.count("X-Evil"), 0u);
}

TEST_F(WebRequestTest, FailuresCarryTheirResultAndErrorText) {
    // Nothing listens on this port, so the connection itself is refused and no status ever
    // arrives.
    const std::string closed = "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/";
    struct Case {
        std::string url;
        WebRequestResult result;
        long status;
        std::string error;
    };
    // A status of 0 means that no reply came. The cut page keeps its 200 because the headers had
    // arrived before the body broke off, yet it still counts as a connection error. Only the 404
    // is a protocol error.
    const Case cases[] = {
        {server.url("/missing"), WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {closed, WebRequestResult::ConnectionError, 0, "Cannot connect to destination host"},
        {"file:///etc/hostname", WebRequestResult::ConnectionError, 0, "Unsupported protocol"},
        {server.url("/cut"), WebRequestResult::ConnectionError, 200, "Failed to receive data"},
    };
    for (const Case& c : cases) {
        auto request = Run(WebRequest::Get(c.url));
        EXPECT_EQ(request->result(), c.result) << c.url;
        EXPECT_EQ(request->responseCode(), c.status) << c.url;
        EXPECT_EQ(request->error(), c.error) << c.url;
    }
    // An error status still leaves the server's page readable.
    EXPECT_EQ(Run(WebRequest::Get(server.url("/missing")))->text(), "no such page");
}

TEST_F(WebRequestTest, ASlowReplyTimesOutWhileFramesKeepRunning) {
    auto request = WebRequest::Get(server.url("/slow"));
    request->timeout = 0.3f;
    auto operation = request->SendWebRequest();
    const int frames = StepUntil(world, [&] { return operation->isDone(); });
    // A client that blocked the main thread would finish in very few frames.
    EXPECT_GT(frames, 10);  // the main thread went on stepping while it waited
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
}

TEST_F(WebRequestTest, TheDefaultTimeOutAppliesWhenTheRequestSetsNone) {
    // This is set on the class and not on a request, so it reaches the one below, which has no
    // timeout of its own.
    engine::HttpClient::SetDefaultTimeout(0.3f);
    auto request = Run(WebRequest::Get(server.url("/slow")));
    EXPECT_EQ(request->error(), "Request timeout");
}

TEST_F(WebRequestTest, ARoutineWaitingOnTheOperationResumesInTheFrameItCompletes) {
    auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Fetch(server.url("/echo")));
    // The wait is on the coroutine's own field and not on the operation, so it ends only once the
    // body has been stored.
    ASSERT_GE(StepUntil(world, [&] { return waiter->resumedFrame >= 0; }), 0);
    EXPECT_EQ(waiter->body, "GET ");
    // By the time the coroutine has resumed, the client must have let go of the request.
    EXPECT_EQ(engine::HttpClient::inFlightCount(), 0u);
}

TEST_F(WebRequestTest, ADownloadReplacesTheFileOnlyWhenWhole) {
    const std::string path = world.dataPath() + "/page.txt";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // any request starts.
    std::ofstream(path) << "old";
    auto failed = WebRequest::Get(server.url("/missing"));
    failed->SetDownloadFile(path);
    Run(failed);
    EXPECT_EQ(failed->result(), WebRequestResult::ProtocolError);

    auto cut = WebRequest::Get(server.url("/cut"));
    cut->SetDownloadFile(path);
    Run(cut);
    EXPECT_EQ(cut->result(), WebRequestResult::ConnectionError);
    // Neither the error page nor the five bytes of the cut reply may have touched the file.
    EXPECT_EQ(ReadFile(path), "old");

    auto fetched = WebRequest::Get(server.url("/echo"));
    fetched->SetDownloadFile(path);
    Run(fetched);
    EXPECT_EQ(fetched->result(), WebRequestResult::Success);
    // With a download file set, the body goes to disk and is not also kept as text.
    EXPECT_TRUE(fetched->text().empty());
    EXPECT_EQ(ReadFile(path), "GET ");
    // No partial file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(WebRequestTest, AnAbortedRequestEndsAsAConnectionError) {
    auto request = WebRequest::Get(server.url("/slow"));
    auto operation = request->SendWebRequest();
    // Aborted before a single step. The operation must still complete, so that anything waiting on
    // it is released.
    request->Abort();
    ASSERT_GE(StepUntil(world, [&] { return operation->isDone(); }, 1.0), 0);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, AReplyBodyOverItsCapEndsTheRequest) {
    server.server().Get("/big", [](const httplib::Request&, httplib::Response& response) {
        // This reply announces its length, so the excess could be known before the body is read.
        response.set_content(std::string(5000, 'x'), "text/plain");
    });
    // No length announced: the cap is met while the body arrives.
    server.server().Get("/stream", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(1000, 'y');
            // Five chunks make 5000 bytes. Four of them, 4000 bytes, fit under the cap of 4096,
            // and the fifth crosses it.
            for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
            sink.done();
            return true;
        });
    });
    for (const char* path : {"/big", "/stream"}) {
        auto capped = WebRequest::Get(server.url(path));
        capped->maxResponseBytes = 4096;
        Run(capped);
        EXPECT_EQ(capped->result(), WebRequestResult::DataProcessingError) << path;
        EXPECT_EQ(capped->error(), "Reply body exceeds the size limit") << path;
        // What had arrived before the cap was met is thrown away, not handed over as a shortened
        // text.
        EXPECT_TRUE(capped->text().empty()) << path;

        auto roomy = WebRequest::Get(server.url(path));
        // Exactly the size of the body: the cap is inclusive, so a reply of 5000 bytes passes.
        roomy->maxResponseBytes = 5000;
        Run(roomy);
        EXPECT_EQ(roomy->result(), WebRequestResult::Success) << path;
        EXPECT_EQ(roomy->text().size(), 5000u) << path;
    }
}

TEST(UrlEscapeTest, EscapesInFormStyleAndReadsBack) {
    struct Case {
        std::string text, escaped;
    };
    // Unreserved characters stay as they are. An accented letter is escaped byte by byte, so é
    // gives two groups for its two UTF-8 bytes. A literal plus must be escaped, because a bare one
    // reads back as a space.
    const Case cases[] = {
        {"a b&c=d", "a+b%26c%3Dd"},
        {"é", "%C3%A9"},
        {"safe-_.~09AZaz", "safe-_.~09AZaz"},
        {"+%/?#", "%2B%25%2F%3F%23"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::EscapeURL(c.text), c.escaped);
        EXPECT_EQ(engine::UnEscapeURL(c.escaped), c.text);
    }
    // A percent sign without two hex digits after it is kept as plain text instead of being
    // dropped or raising an error.
    EXPECT_EQ(engine::UnEscapeURL("100%"), "100%");
    EXPECT_EQ(engine::UnEscapeURL("%zz"), "%zz");
}

TEST(UrlEscapeTest, TheLoggedFormOfAnAddressDropsQueryFragmentAndCredentials) {
    EXPECT_EQ(engine::UrlForLog("https://api.example.test/v1/items?token=s3cret&x=1"), "https://api.example.test/v1/items");
    // The port survives while the name and password before the @ and the fragment go.
    EXPECT_EQ(engine::UrlForLog("https://user:pw@host.test:8443/p#frag"), "https://host.test:8443/p");
    // The query may follow the host directly, so the cut can't rely on a slash after the host.
    EXPECT_EQ(engine::UrlForLog("http://host.test?k=v"), "http://host.test");
}

} // namespace
