/*
 * Drives the translation call end to end against an HTTP server running inside the test process.
 * The fixture points the service at that server, whose handler answers /translate_a/single with
 * either a canned reply or an echo of the query. Tests start a request, step the world so that the
 * callback can run, and then check the success flag with its text and the number of calls. Some
 * also look at what the server received or what was logged.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/presentation/translation/GoogleTranslate.h"
#include "tests/support/LoopbackServer.h"

using Kivo::GoogleTranslate;

namespace {

using Result = std::optional<std::pair<bool, std::string>>;

class GoogleTranslateTest : public ::testing::Test {
protected:
    // The service address is replaced before a test can send anything, so requests reach the local
    // server. The handler reads status and reply anew for each request, so a test has to set them
    // before it calls Translate.
    GoogleTranslateTest() {
        modules->SetModules(Kivo::ModuleType::UIManager);
        Kivo::MainBuilder::CreateHub(modules.get(), nullptr);
        GoogleTranslate::SetServiceAddress(server.origin());
        server.server().Get("/translate_a/single", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string q = request.get_param_value("q");
            if (q == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(200));
            response.status = status;
            // With reply left empty, the query comes back with an exclamation mark as the first
            // segment: q=fast gives [[["fast!","x",null]],null,"en"]. That lets a test tell which
            // request a result belongs to.
            response.set_content(reply.empty() ? R"([[[")" + q + R"(!","x",null]],null,"en"])" : reply,
                                 "application/json");
        });
    }

    // The callback holds references to both arguments, so they must outlive the request. Calls are
    // counted apart from the result because a second callback with the same answer would otherwise
    // go unnoticed.
    GoogleTranslate::Callback Into(Result& result, int& calls) {
        return [&result, &calls](bool ok, const std::string& text) {
            result = std::pair{ok, text};
            ++calls;
        };
    }

    void Translate(const std::string& text, Result& result, int& calls, std::string sl = "en", std::string tl = "vi") {
        GoogleTranslate::Instance()->TranslateText(std::move(sl), std::move(tl), text, Into(result, calls));
    }

    std::unique_ptr<Kivo::MainModules> modules = std::make_unique<Kivo::MainModules>();
    engine::testing::World world;
    testsupport::LoopbackServer server;
    int status = 200;
    std::string reply;
};

// Unescaped, the text would split at the ampersand into q and an extra parameter c; the exact key
// list and the value of q rule that out. The reply has two segments, and only the first one's text
// is expected.
TEST_F(GoogleTranslateTest, TheTextTravelsEscapedAndTheFirstSegmentComesBack) {
    reply = R"([[["Xin chào","Hello",null],["Tạm biệt","Bye",null]],null,"en"])";
    Result result;
    int calls = 0;
    Translate("a b&c=d é", result, calls);
    ASSERT_GE(testsupport::StepUntil(world, [&] { return calls > 0; }), 0);
    // Extra steps give a repeated callback the chance to raise calls above 1.
    world.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, (std::pair<bool, std::string>{true, "Xin chào"}));

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : seen[0].params) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"client", "dt", "q", "sl", "tl"}));
    EXPECT_EQ(seen[0].params.find("q")->second, "a b&c=d é");
    EXPECT_EQ(seen[0].params.find("sl")->second, "en");
    EXPECT_EQ(seen[0].params.find("tl")->second, "vi");
}

TEST_F(GoogleTranslateTest, FailuresAndOddRepliesCallBackFalseOnce) {
    struct Case {
        int status;
        std::string reply;
    };
    // One HTTP error with a valid JSON body, then four 200 replies without a usable translation:
    // not JSON, an empty array, a number where the text belongs, and an object in place of the
    // array.
    const Case cases[] = {{500, "{}"}, {200, "oops"}, {200, "[]"}, {200, R"([[[1]]])"}, {200, R"({"a":1})"}};
    for (const Case& c : cases) {
        status = c.status;
        reply = c.reply;
        Result result;
        int calls = 0;
        Translate("hello", result, calls);
        ASSERT_GE(testsupport::StepUntil(world, [&] { return calls > 0; }), 0) << c.reply;
        world.Step(2);
        EXPECT_EQ(calls, 1) << c.reply;
        EXPECT_EQ(result, (std::pair<bool, std::string>{false, ""})) << c.reply;
    }
    EXPECT_TRUE(world.logs().Contains("HTTP/1.1 500 Internal Server Error"));
}

TEST_F(GoogleTranslateTest, AStalledRequestEndsWithTheClientTimeOut) {
    // 50 ms is shorter than the handler's 200 ms sleep for "slow", so the client gives up before
    // the otherwise valid answer arrives.
    engine::HttpClient::SetDefaultTimeout(0.05f);
    Result result;
    int calls = 0;
    Translate("slow", result, calls);
    ASSERT_GE(testsupport::StepUntil(world, [&] { return calls > 0; }), 0);
    EXPECT_EQ(result, (std::pair<bool, std::string>{false, ""}));
    EXPECT_TRUE(world.logs().Contains("Request timeout"));
}

TEST_F(GoogleTranslateTest, CodesThatAreNotLanguageCodesAreRefusedWithoutARequest) {
    // Pasted raw into a query string, the first pair would add a second q and the second pair a
    // second sl. One step must be enough for the refusal to call back.
    for (const auto& [sl, tl] : {std::pair{"en&q=evil", "vi"}, std::pair{"en", "vi&sl=fr"}, std::pair{"", "vi"}}) {
        Result result;
        int calls = 0;
        Translate("hello", result, calls, sl, tl);
        world.Step();
        EXPECT_EQ(calls, 1) << sl << " " << tl;
        EXPECT_EQ(result, (std::pair<bool, std::string>{false, ""}));
    }
    EXPECT_TRUE(server.seen().empty());
    for (const char* code : {"en", "vi", "zh-CN", "sr-Latn", "auto", "fil"})
        EXPECT_TRUE(GoogleTranslate::IsLanguageCode(code)) << code;
}

TEST_F(GoogleTranslateTest, RequestsAnsweredInReverseOrderEachGetTheirOwnResult) {
    Result first, second;
    int firstCalls = 0, secondCalls = 0;
    Translate("slow", first, firstCalls);
    Translate("fast", second, secondCalls);
    ASSERT_GE(testsupport::StepUntil(world, [&] { return firstCalls > 0 && secondCalls > 0; }), 0);
    EXPECT_EQ(first, (std::pair<bool, std::string>{true, "slow!"}));
    EXPECT_EQ(second, (std::pair<bool, std::string>{true, "fast!"}));
    // The server lists "fast" first although it was sent second, which confirms that the two
    // requests overlapped.
    EXPECT_EQ(server.seen().front().params.find("q")->second, "fast");
}

} // namespace
