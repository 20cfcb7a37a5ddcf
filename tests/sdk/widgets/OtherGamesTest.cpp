/*
 * Tests a widget that shows a rotating list of other games, from the remote list through icon
 * downloads to the tap that opens a link. The fixture joins a scripted SDK, a loopback HTTP server
 * for icons and an opener that records addresses. A test usually spawns the widget, lets
 * AnswerRemote deliver the list and then steps the world while checking the entry on display.
 * Calling AnswerRemote before Spawn exercises the other path, where the widget finds the result at
 * its start. Icons come from the server or from files put in the download cache beforehand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scenes/Instantiate.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/widgets/DownloadManager.h"
#include "sdk/widgets/OtherGames.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace sdktest {
namespace {

using engine::outside::DependencyStatus;
using engine::outside::LastFetchStatus;
using Ovix::DownloadManager;
using Ovix::OtherGames;

// Builds one list element as JSON text. Going through the library escapes the values, so a name or
// link with quotes would still give valid JSON.
std::string Entry(const std::string& name, const std::string& link, const std::string& image) {
    return nlohmann::json{{"name", name}, {"link", link}, {"image_url", image}}.dump();
}

// Makes a square PNG with four bytes per pixel, all set to 200; a side of 128 needs 128 * 128 * 4
// = 65,536 bytes before encoding.
std::string Icon(int side) {
    engine::PixelImage image{side, side, std::vector<std::uint8_t>(static_cast<size_t>(side * side * 4), 200)};
    const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(image);
    return std::string(png.begin(), png.end());
}

class OtherGamesTest : public ::testing::Test {
protected:
    OtherGamesTest() {
        // Reports a network regardless of the machine running the test, so that icon requests are
        // not refused as offline.
        engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
        // Records the address instead of opening it, so a tap can be checked without starting a
        // browser.
        engine::UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        sdk.Build();
        server.server().Get(R"(/icon/(\w+))", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Icon(256), "image/png");
        });
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        // Holds its answer until a test sets releaseSlow, which keeps a download in flight for as
        // long as the test needs.
        server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            while (!releaseSlow.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            response.set_content(Icon(64), "image/png");
        });
    }
    ~OtherGamesTest() override {
        // Ends the wait in the "/slow" handler; a test that finished with the request still open
        // would otherwise leave it looping while the server shuts down.
        releaseSlow = true;
        engine::Application::SetReachabilitySource(nullptr);
    }

    // Remote configuration answers with the list (or fails, keeping the
    // stored copy as the value).
    void AnswerRemote(const std::string& list, LastFetchStatus status = LastFetchStatus::Success) {
        if (status == LastFetchStatus::Success) {
            sdk.remote->ScriptFetch({{"cf_other_games", list}}, status);
        } else {
            // The failed fetch delivers no values, so the list is put where the stored copy is
            // read: the configuration key "cf_other_games" behind the prefix "ov_rc_".
            engine::Prefs::SetString("ov_rc_cf_other_games", list);
            sdk.remote->ScriptFetch({}, status);
        }
        // The fetch result and the dependency answer are both scripted before the managers are
        // initialised, so neither starts without a reply waiting.
        sdk.analytics->AnswerAutomatically(DependencyStatus::Available);
        sdk.sdk.analyticsManager->Initialize(nullptr);
        sdk.sdk.remoteConfigManager->Initialize(nullptr);
        // The state is optional: empty until an answer arrives, then true or false. Waiting for
        // has_value therefore ends after a failed fetch as well as a successful one.
        ASSERT_GE(testsupport::StepUntil(sdk.world, [] { return Ovix::RemoteConfigManager::IsInitialized().has_value(); }), 0);
        sdk.world.Step(2);  // the completion is raised at the executor's next pass
    }
    OtherGames* Spawn() {
        auto* prototype = engine::Prefabs::Prototype("Ovix/OtherGames");
        EXPECT_NE(prototype, nullptr);
        // The test works on a copy, so changes to the widget do not reach the prototype that later
        // spawns are made from.
        widget = engine::Instantiate(prototype)->GetComponent<OtherGames>();
        sdk.world.Step();  // its start
        return widget;
    }
    // Icons already in the cache answer inside the request.
    void CacheIcon(const std::string& url) {
        // The path is derived from the address, the file type and the size, so these must match
        // what the widget asks for; otherwise the lookup misses and a real download is tried.
        ASSERT_TRUE(engine::Files::WriteText(DownloadManager::GetCachedFilePath(url, DownloadManager::FileType::ImageJpg, "128_128"),
                                             Icon(128)));
    }
    bool Shown() const { return widget->gameObject()->activeSelf(); }
    std::string Label() const { return widget->_txtName->text(); }
    // Counts requests whose path matches exactly, which shows whether an icon was fetched again or
    // not at all.
    int Hits(const std::string& path) {
        int hits = 0;
        for (const auto& seen : server.seen()) hits += seen.path == path ? 1 : 0;
        return hits;
    }
    // Steps real time, noting each entry shown and when.
    std::vector<std::pair<std::string, float>> WatchRotation(float seconds) {
        // Returns pairs of label and time. The entry already on display is noted after the first
        // step, because the list is still empty then; later ones are noted when the index changes.
        // A negative index means no entry is shown and adds nothing, and a span of zero or less
        // returns an empty list.
        std::vector<std::pair<std::string, float>> shown;
        int last = widget->currentGameIndex();
        const float end = engine::Time::realtimeSinceStartup() + seconds;
        while (engine::Time::realtimeSinceStartup() < end) {
            sdk.world.Step();
            if (widget->currentGameIndex() != last || shown.empty()) {
                if (widget->currentGameIndex() >= 0) shown.emplace_back(Label(), engine::Time::realtimeSinceStartup());
                last = widget->currentGameIndex();
            }
        }
        return shown;
    }

    SdkWorld sdk;
    testsupport::LoopbackServer server;
    std::vector<std::string> opened;
    // Atomic because the test sets it while the server's handler is polling it on another thread.
    std::atomic<bool> releaseSlow{false};
    OtherGames* widget = nullptr;
};

TEST_F(OtherGamesTest, EntriesRotateEveryFifteenSecondsOfRealTimeEvenWhileTheGameIsPaused) {
    std::vector<std::string> entries;
    for (const std::string name : {"A", "B", "C"}) {
        const std::string icon = "https://cdn.invalid/" + name + ".png";
        CacheIcon(icon);
        entries.push_back(Entry(name, "https://store.invalid/" + name, icon));
    }
    Spawn();
    EXPECT_FALSE(Shown());
    // Stops game time before the list arrives, so a rotation driven by scaled time would never
    // come due.
    sdk.world.SetTimeScale(0.0f);
    AnswerRemote("[" + entries[0] + "," + entries[1] + "," + entries[2] + "]");
    ASSERT_TRUE(Shown());

    const auto shown = WatchRotation(50.0f);
    // In 50 seconds the entries appear at about 0, 15, 30 and 45 seconds, so the fourth is "A"
    // again and shows the list wrapping round.
    ASSERT_EQ(shown.size(), 4u);
    const float start = shown[0].second;
    const std::vector<std::string> names{"A", "B", "C", "A"};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, names[i]);
        // Times are read once per frame, so the tolerance allows for small offsets. Measuring from
        // the first entry keeps an error from adding up over the rotations.
        EXPECT_NEAR(shown[i].second - start, 15.0f * static_cast<float>(i), 0.05f) << i;
    }
    EXPECT_TRUE(widget->_gameIcon->texture());
}

TEST_F(OtherGamesTest, ARotationDueWhileAnIconDownloadsIsSkipped) {
    const std::string list = "[" + Entry("Slow", "https://store.invalid/s", server.url("/slow")) + "," +
                             Entry("Next", "https://store.invalid/n", server.url("/icon/next")) + "]";
    Spawn();
    AnswerRemote(list);
    sdk.world.Step();
    ASSERT_EQ(Label(), "Slow");
    const float start = engine::Time::realtimeSinceStartup();
    sdk.world.StepSeconds(16.0f);  // the rotation at 15 s falls due while the icon is on its way
    EXPECT_EQ(Label(), "Slow");
    releaseSlow = true;
    ASSERT_GE(testsupport::StepUntil(sdk.world, [&] { return widget->_gameIcon->texture() != nullptr; }), 0);
    // Watches until 31 seconds after the start, which takes in the rotation due at 30 but not the
    // one at 45. Had the missed rotation been postponed rather than dropped, "Next" would have
    // come up soon after the icon arrived, at about 16 seconds.
    const auto shown = WatchRotation(start + 31.0f - engine::Time::realtimeSinceStartup());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().first, "Next");
    EXPECT_NEAR(shown.back().second - start, 30.0f, 0.05f);
}

TEST_F(OtherGamesTest, TheListKeepsEveryUsableEntryAndStaysHiddenWithoutOne) {
    const std::string good1 = Entry("One", "https://store.invalid/1", "https://cdn.invalid/1.png");
    const std::string good3 = Entry("Three", "market://details?id=three", "http://cdn.invalid/3.png");
    // One list text with the names that should survive and the number of error lines it should
    // log. Dropping an entry does not always log: a missing member costs one line, a null element
    // or a numeric link none.
    struct Case {
        std::string what;
        std::string list;
        std::vector<std::string> names;
        int errorLines;
    };
    const std::vector<Case> cases{
        {"a member missing costs only its element",
         "[" + good1 + R"(,{"name":"Two","link":"https://store.invalid/2"},)" + good3 + "]", {"One", "Three"}, 1},
        {"an element that is not an object", "[" + good1 + R"(,7,)" + good3 + "]", {"One", "Three"}, 1},
        {"null elements are skipped", "[null," + good1 + "]", {"One"}, 0},
        {"a numeric link drops the entry", R"([{"name":"N","link":5,"image_url":"https://cdn.invalid/n.png"}])", {}, 0},
        {"a name that is not text is none",
         R"([{"name":{},"link":"https://store.invalid/x","image_url":"https://cdn.invalid/x.png"}])", {""}, 0},
        {"a script link is refused", "[" + Entry("J", "javascript:alert(1)", "https://cdn.invalid/j.png") + "," + good1 + "]",
         {"One"}, 1},
        {"a file link is refused", "[" + Entry("F", "file:///etc/passwd", "https://cdn.invalid/f.png") + "]", {}, 1},
        {"an icon outside the web is refused", "[" + Entry("I", "https://store.invalid/i", "file:///etc/passwd") + "]", {}, 1},
        {"an object instead of a list", "{}", {}, 0},
        {"an empty list", "[]", {}, 0},
        {"text that is not JSON", "not json", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No remote answer is given in this test, so the list reaches the widget through the
        // stored copy.
        engine::Prefs::SetString("ov_rc_cf_other_games", c.list);
        Spawn();
        // Cleared after the spawn, so the count below covers just what Initialization logs.
        sdk.world.logs().Clear();
        widget->Initialization();
        std::vector<std::string> names;
        for (const auto& game : widget->gamesList()) names.push_back(game.name);
        EXPECT_EQ(names, c.names);
        // Holds for unusable lists too: even text that is not JSON counts as handled, leaving the
        // widget initialised but hidden.
        EXPECT_TRUE(widget->isInitialized());
        EXPECT_EQ(sdk.world.logs().CountContaining("OtherGames: Init failed, details: "), c.errorLines);
        // An entry whose name is not text stays in the list with an empty name, so it still brings
        // the widget up.
        EXPECT_EQ(Shown(), !c.names.empty());
        // Removes this case's widget, and the step lets that take effect before the next one is
        // spawned.
        engine::Object::Destroy(widget->gameObject());
        sdk.world.Step();
    }
}

TEST_F(OtherGamesTest, AnEmptyRemoteTextKeepsTheWidgetHiddenAndWaiting) {
    Spawn();
    AnswerRemote("", LastFetchStatus::Failure);
    EXPECT_FALSE(Shown());
    // Empty text is treated differently from "[]": the list counts as not yet received, so the
    // widget stays uninitialised.
    EXPECT_FALSE(widget->isInitialized());
    // Still subscribed: a later answer with a list brings it up.
    engine::Prefs::SetString("ov_rc_cf_other_games", "[" + Entry("Late", "https://store.invalid/l", "https://cdn.invalid/l.png") + "]");
    // The managers have already reported their result, so the event is raised by hand to stand for
    // a later answer.
    Ovix::RemoteConfigManager::OnInitialized().Invoke();
    EXPECT_TRUE(Shown());
}

TEST_F(OtherGamesTest, RemoteConfigurationThatAlreadyFailedInitialisesAtStart) {
    AnswerRemote("[" + Entry("Stored", "https://store.invalid/s", "https://cdn.invalid/s.png") + "]", LastFetchStatus::Failure);
    // Compares with false and not with an empty state: the fetch must have finished and failed
    // before the widget exists, so no later event can initialise it.
    ASSERT_EQ(Ovix::RemoteConfigManager::IsInitialized(), false);
    Spawn();
    EXPECT_TRUE(widget->isInitialized());
    EXPECT_TRUE(Shown());
}

TEST_F(OtherGamesTest, AnIconIsTriedAgainOnlyAfterNoInternet) {
    const std::string list = "[" + Entry("Offline", "https://store.invalid/o", server.url("/icon/offline")) + "," +
                             Entry("Broken", "https://store.invalid/b", server.url("/missing")) + "]";
    Spawn();
    engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    AnswerRemote(list);  // "Offline" shown, its icon refused for want of a network
    ASSERT_EQ(Label(), "Offline");
    // The flag stays false after a refusal for lack of a network, which leaves the icon to be
    // tried again on the entry's next turn.
    EXPECT_FALSE(widget->gamesList()[0].IsImageLoaded);
    engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });

    for (int round = 0; round < 2; ++round) {
        // Slightly more than the 15-second interval, so the rotation has surely happened when the
        // label is read. The extra tenths over four waits stay far below another interval.
        sdk.world.StepSeconds(15.1f);
        ASSERT_EQ(Label(), "Broken");
        // The flag turns true after the 404 even though there is no texture, so it marks an
        // attempt as finished, not as successful.
        ASSERT_GE(testsupport::StepUntil(sdk.world, [&] { return widget->gamesList()[1].IsImageLoaded; }), 0);
        sdk.world.StepSeconds(15.1f);
        ASSERT_EQ(Label(), "Offline");
        // The second turn of "Offline" fetches the icon now that a network is reported; in the
        // second round the texture is already there.
        ASSERT_GE(testsupport::StepUntil(sdk.world, [&] { return widget->gamesList()[0].texture != nullptr; }), 0);
    }
    EXPECT_EQ(Hits("/missing"), 1);  // a failed icon is not fetched again
    // The refused first attempt did not reach the server, so the one request is the retry, and the
    // second round adds none.
    EXPECT_EQ(Hits("/icon/offline"), 1);
    EXPECT_FALSE(widget->gamesList()[1].texture);
}

TEST_F(OtherGamesTest, ATapLogsTheNameAndOpensTheLink) {
    const std::string icon = "https://cdn.invalid/tap.png";
    // With the icon cached, the test needs no download and can go straight to the tap.
    CacheIcon(icon);
    Spawn();
    AnswerRemote("[" + Entry("Tap Game", "https://store.invalid/tap", icon) + "]");
    sdk.world.Step();
    widget->_btnGame->onClick().Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.invalid/tap"});
    const auto events = sdk.analytics->events();
    // Guards the back() calls below. The last event is checked because the SDK may have logged
    // others before the tap.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "other_game_click");
    ASSERT_EQ(events.back().parameters.size(), 1u);
    EXPECT_EQ(events.back().parameters[0].name, "name");
    EXPECT_EQ(std::get<std::string>(events.back().parameters[0].value), "Tap Game");
}

TEST_F(OtherGamesTest, AnIconArrivingAfterTheWidgetIsGoneChangesNothing) {
    Spawn();
    AnswerRemote("[" + Entry("Gone", "https://store.invalid/g", server.url("/slow")) + "]");
    sdk.world.Step();
    // Makes sure the request is really in flight; if it had already ended, destroying the widget
    // would prove nothing.
    ASSERT_TRUE(DownloadManager::Instance()->IsDownloading());
    engine::Object::Destroy(widget->gameObject());
    sdk.world.Step();
    releaseSlow = true;
    // Waits for the released download to finish with its requester gone. Getting through this
    // without a crash is the check, and the widget pointer must not be touched here.
    ASSERT_GE(testsupport::StepUntil(sdk.world, [] { return !DownloadManager::Instance()->IsDownloading(); }), 0);
}

// Needs no SDK or server, so it uses a bare world and inspects the prototype itself without making
// a copy.
TEST(OtherGamesPrefabTest, TheTemplateBuildsTheSameWiredTreeEveryTime) {
    engine::testing::World world;
    // Reports each problem as its own failure and carries on, so one run lists them all.
    for (const std::string& problem : engine::Prefabs::CheckAllBuilders()) ADD_FAILURE() << problem;
    const engine::GameObject* prototype = engine::Prefabs::Prototype("Ovix/OtherGames");
    ASSERT_NE(prototype, nullptr);
    const OtherGames* widget = prototype->GetComponent<OtherGames>();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->_btnGame && widget->_gameIcon && widget->_txtName);
    // The rotation tests above rely on this interval in their 15-second arithmetic.
    EXPECT_FLOAT_EQ(widget->_timeRefresh, 15.0f);
}

} // namespace
} // namespace sdktest
