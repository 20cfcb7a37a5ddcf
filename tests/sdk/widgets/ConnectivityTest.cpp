/*
 * Checks the connectivity watcher against a real HTTP server on this machine and a scripted
 * reachability source. Build writes the server's origin into the settings, StartCheck begins the
 * loop, and a test then changes the reachability or the server's answer and steps the world. The
 * results are read from the popup, the time scale and the number of requests the server saw.
 * Replies come in real time from another thread, so the values shared with it are atomic and some
 * helpers wait on the wall clock as well as on frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/outside/NativeBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/controls/Button.h"
#include "sdk/widgets/InternetChecker.h"
#include "sdk/widgets/InternetCheckerObject.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/widgets/WidgetFacade.h"
#include "tests/support/LoopbackServer.h"

namespace {

using engine::NetworkReachability;
using Ovix::InternetChecker;

// Counts the calls to the Wi-Fi settings screen.
class CountingBridge : public engine::outside::NativeBridge {
public:
    std::optional<float> AdaptiveBannerHeight(int) override { return std::nullopt; }
    // Counts the call and answers false; no settings screen is opened during the test.
    bool OpenWifiSettings() override {
        ++wifiScreens;
        return false;
    }
    int wifiScreens = 0;
};

// The connectivity endpoint: answers "/generate_204" with the status it is
// given, after an optional delay.
class Endpoint {
public:
    Endpoint() {
        // The handler reads both values anew for each request, so a test can change the answer
        // while the loop runs. A GET route in httplib also serves HEAD, which is the method the
        // checker uses.
        server.server().Get("/generate_204", [this](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
            response.status = status.load();
        });
    }
    // Counts every request the server has recorded, whatever its path or method.
    int Probes() { return static_cast<int>(server.seen().size()); }

    // Both values are declared before the server, so they are destroyed after it and the handler
    // never reads a dead one.
    std::atomic<int> status{204};
    std::atomic<int> delayMs{0};
    testsupport::LoopbackServer server;
};

std::string Settings(const std::string& extra) {
    // The extra text goes in right before the closing brace, so it must be empty or start with a
    // comma, as in `, "NETWORK_CHECK_SERVER_ENABLE": false`.
    return R"({"SDK_AUTO_INIT": false, "NETWORK_CHECK_ENABLE": true,
               "NETWORK_CHECK_NOTIFY_TEMPLATE": "Ovix/NetworkCheckNotify")" + extra + "}";
}

class ConnectivityTest : public ::testing::Test {
protected:
    // The SDK built with the check on and the endpoint on this machine.
    // `beforeStart` runs in the fresh world before the SDK is built; with
    // `bannerNetwork` the facade's banners come from a scripted network.
    void Build(const std::string& extra = "", const std::function<void()>& beforeStart = nullptr,
               bool bannerNetwork = false) {
        sdk = std::make_unique<sdktest::SdkWorld>(
            Settings(R"(, "NETWORK_CHECK_SERVER_URL": ")" + endpoint.server.origin() + "\"" + extra));
        // The source reads the atomic at each call, so assigning `reachability` is all a test
        // needs to do to change the network.
        engine::Application::SetReachabilitySource([this] { return reachability.load(); });
        if (beforeStart) beforeStart();
        if (bannerNetwork) {
            facade.Build(*sdk);
        } else {
            sdk->Build();
        }
        sdk->world.Step();  // the checker starts and makes its popup
        checker = sdk->sdk.internetChecker;
    }
    // The popup is null when the checker was switched off before it started; that counts as not
    // shown.
    bool PopupShown() const { return checker->Popup() && checker->Popup()->gameObject()->activeSelf(); }
    // Steps until the server has answered `probes` probes, then a third of a
    // second more (less than a tick) for the answer to reach the checker.
    void StepThroughProbes(int probes) {
        // A negative result means the wait ran out. ASSERT_GE then leaves this helper alone, and
        // the calling test goes on to its own checks.
        ASSERT_GE(testsupport::StepUntil(sdk->world, [&] { return endpoint.Probes() >= probes; }), 0);
        // Twenty frames of a sixtieth make the third of a second in engine time. The sleeps add at
        // least 60 ms of wall time, which the reply needs to cross from the server.
        for (int frame = 0; frame < 20; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            sdk->world.Step();
        }
    }
    // Seconds of real time until the popup is in the wanted state (-1: not within `limit`).
    float SecondsUntilPopup(bool shown, float limit) {
        // Measured in real time because the popup sets the time scale to 0, which would hold a
        // scaled clock. If the popup is already in the wanted state, the result is 0.
        const float start = engine::Time::realtimeSinceStartup();
        while (PopupShown() != shown) {
            if (engine::Time::realtimeSinceStartup() - start > limit) return -1.0f;
            sdk->world.Step();
        }
        return engine::Time::realtimeSinceStartup() - start;
    }

    // Members are destroyed from the last to the first: the SDK world goes before the server it
    // probes and before the reachability value its source reads.
    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    Endpoint endpoint;
    std::unique_ptr<sdktest::SdkWorld> sdk;
    sdktest::WidgetFacade facade;
    InternetChecker* checker = nullptr;
};

TEST_F(ConnectivityTest, LosingTheNetworkShowsThePopupAndHoldsTheClockUntilItComesBack) {
    Build();
    InternetChecker::StartCheck(0);
    StepThroughProbes(1);
    const testsupport::SeenRequest first = endpoint.server.seen().front();
    EXPECT_EQ(first.method, "HEAD");
    EXPECT_EQ(first.path, "/generate_204");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    reachability = NetworkReachability::NotReachable;
    // The helper may wait for 2 s, but the loss has to be noticed within 1 s. The lower bound
    // catches the -1 of a wait that ran out.
    const float offline = SecondsUntilPopup(true, 2.0f);
    EXPECT_GE(offline, 0.0f);
    EXPECT_LE(offline, 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Taken once the popup is up, so the second that follows shows that reachability is asked
    // first and a probe is sent only when there is a network.
    const int probesWhileOffline = endpoint.Probes();
    sdk->world.StepSeconds(1.0f);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(endpoint.Probes(), probesWhileOffline) << "no probe without a network";

    // The first tick that sees a network again probes at once.
    reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    // The network comes back as mobile data instead of the local network of the start; either kind
    // counts as online.
    StepThroughProbes(probesWhileOffline + 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ConnectivityTest, OfflineTheShowingBannersGoAsideUntilTheNetworkComesBack) {
    sdktest::WidgetNetwork::units = {sdktest::BannerUnitConfig("banner", Ovix::AdUnitSize::Adaptive)};
    // With the server check off, reachability alone decides, and the test does not wait for
    // replies.
    Build(R"(, "NETWORK_CHECK_SERVER_ENABLE": false, "BANNER_NETWORK": "Admob")", nullptr, true);
    Ovix::AdsManager::ShowBanner("home", "banner");
    sdk->world.Step();
    // The pointer is kept through the whole test, so it is the same banner object that goes aside
    // and comes back, not a new one.
    const Ovix::AbstractBanner* banner = Ovix::AdsManager::GetBannerByName("banner");
    ASSERT_TRUE(banner->IsShowing);
    InternetChecker::StartCheck(0);

    reachability = NetworkReachability::NotReachable;
    sdk->world.StepSeconds(1.1f);
    ASSERT_TRUE(PopupShown());
    EXPECT_FALSE(banner->IsShowing);

    reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // The return gets 0.2 s to take effect, far less than the 1.1 s allowed for the loss.
    sdk->world.StepSeconds(0.2f);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(banner->IsShowing);
}

// Reachability reports a network throughout, so the popup here depends on the probe alone. A reply
// of 200 counts as a failure, while 204 counts as success.
TEST_F(ConnectivityTest, AFailedProbeHoldsUntilAProbeSucceedsAndIsRepeatedAtEveryTick) {
    Build();
    endpoint.status = 200;  // a network without internet (a portal, say)
    InternetChecker::StartCheck(0);
    StepThroughProbes(1);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // Every tick probes again, and the popup stays up in between.
    for (int tick = 2; tick <= 4; ++tick) {
        // The number is the total of probes since the start, so round 2 waits for the second reply
        // and round 4 for the fourth.
        StepThroughProbes(tick);
        EXPECT_TRUE(PopupShown()) << "tick " << tick;
    }

    endpoint.status = 204;
    StepThroughProbes(5);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Online again, the next probe waits for the probe interval.
    const int probes = endpoint.Probes();
    // Five seconds would hold several of the repeated probes seen above, so an unchanged count
    // shows that the loop has left that faster rhythm.
    sdk->world.StepSeconds(5.0f);
    EXPECT_EQ(endpoint.Probes(), probes);
}

TEST_F(ConnectivityTest, AProbeThatOutlastsItsTimeOutCountsAsOffline) {
    Build();
    // The reply would be a valid 204 after 6 s. A popup that comes earlier can only stem from the
    // 5 s time-out.
    endpoint.delayMs = 6000;
    InternetChecker::StartCheck(0);
    // Measured on the steady clock, since the time-out runs in real time and not in frames. The
    // bound of 4.5 s leaves half a second of slack.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_GE(testsupport::StepUntil(sdk->world, [&] { return PopupShown(); }, 8.0), 0);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 4.5) << "offline only once the 5 s have passed";
    // Removing the delay and stopping the loop keeps a further slow request from holding up the
    // end of the test.
    endpoint.delayMs = 0;
    InternetChecker::StopCheck();
}

// The server is up and its address is in the settings, so the zero at the end is due to the switch
// alone.
TEST_F(ConnectivityTest, WithoutTheServerCheckNoProbeIsEverSent) {
    Build(R"(, "NETWORK_CHECK_SERVER_ENABLE": false)");
    InternetChecker::StartCheck(0);
    sdk->world.StepSeconds(3.0f);
    reachability = NetworkReachability::NotReachable;
    sdk->world.StepSeconds(1.0f);
    EXPECT_TRUE(PopupShown());
    reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    sdk->world.StepSeconds(1.0f);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(endpoint.Probes(), 0);
}

// The popup puts back the time scale it found, not a fixed 1. The game was paused at 0 before the
// loss, so it has to be at 0 after the return.
TEST_F(ConnectivityTest, APopupOverAPausedGameLeavesItPaused) {
    Build(R"(, "NETWORK_CHECK_SERVER_ENABLE": false)");
    InternetChecker::StartCheck(0);
    sdk->world.SetTimeScale(0.0f);
    reachability = NetworkReachability::NotReachable;
    sdk->world.StepSeconds(1.1f);
    ASSERT_TRUE(PopupShown());
    reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    sdk->world.StepSeconds(1.5f);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ConnectivityTest, AStartWhileRunningKeepsTheLoopAndSwitchedOffItStops) {
    Build(R"(, "NETWORK_CHECK_SERVER_ENABLE": false)");
    InternetChecker::StartCheck(0);
    // A second start must neither stop the loop nor reset it.
    InternetChecker::StartCheck(0);
    EXPECT_TRUE(checker->IsChecking());
    reachability = NetworkReachability::NotReachable;
    sdk->world.StepSeconds(1.1f);
    EXPECT_TRUE(PopupShown()) << "the second start did not stop the loop";

    // Switched off remotely (the stored copy of the last fetch): a start stops the loop.
    engine::Prefs::SetString("ov_rc_internet_checker_active", "false");
    // StartCheck reads the flag at each call. Finding it off, it ends the loop, takes the popup
    // down and gives the clock back.
    InternetChecker::StartCheck(0);
    EXPECT_FALSE(checker->IsChecking());
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Repeating the start shows that the switched-off state is stable and that the calls do not
    // toggle the loop.
    InternetChecker::StartCheck(0);
    EXPECT_FALSE(checker->IsChecking());
}

TEST_F(ConnectivityTest, SwitchedOffRemotelyNothingStarts) {
    // The flag is stored before the SDK is built, so the checker never makes a popup. In the test
    // before, the popup already existed when the flag changed.
    Build("", [] { engine::Prefs::SetString("ov_rc_internet_checker_active", "false"); });
    InternetChecker::StartCheck(0);
    EXPECT_FALSE(checker->IsChecking());
    EXPECT_EQ(checker->Popup(), nullptr);
    sdk->world.StepSeconds(2.0f);
    EXPECT_EQ(endpoint.Probes(), 0);
}

TEST_F(ConnectivityTest, AMissingTemplateIsReportedAtEveryStart) {
    // Uses a world of its own and leaves the fixture's unbuilt, because the template has to be
    // replaced and not added.
    sdktest::SdkWorld world(R"({"SDK_AUTO_INIT": false, "NETWORK_CHECK_ENABLE": true, "NETWORK_CHECK_NOTIFY_TEMPLATE": "Ovix/Missing"})");
    engine::Application::SetReachabilitySource([] { return NetworkReachability::NotReachable; });
    world.Build();
    world.world.Step();
    InternetChecker::StartCheck(0);
    InternetChecker::StartCheck(0);
    // Two starts give two lines, so starting up alone reports nothing, and the first report does
    // not silence the second.
    EXPECT_EQ(world.world.logs().CountContaining("InternetCheck: popupNoInternet is null"), 2);
    EXPECT_FALSE(world.sdk.internetChecker->IsChecking());
}

TEST_F(ConnectivityTest, ThePopupButtonsOpenTheWifiScreenAndClose) {
    auto bridge = std::make_shared<CountingBridge>();
    // The test keeps its own shared pointer to the bridge, so the counter can be read after the
    // bridge has been handed over.
    Build(R"(, "NETWORK_CHECK_SERVER_ENABLE": false)", [&] { engine::outside::NativeBridge::Use(bridge); });
    InternetChecker::StartCheck(0);
    reachability = NetworkReachability::NotReachable;
    sdk->world.StepSeconds(1.1f);
    ASSERT_TRUE(PopupShown());

    checker->Popup()->_openSettings->onClick().Invoke();
    EXPECT_EQ(bridge->wifiScreens, 1);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(checker->IsChecking());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // Closing releases the clock but leaves the loop running, which is why the popup can return
    // below.
    checker->Popup()->_closeButton->onClick().Invoke();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Still offline: the next tick opens it again.
    sdk->world.StepSeconds(0.5f);
    EXPECT_TRUE(PopupShown());
}

TEST(ConnectivityEndpointTest, TheProbeGoesOverHttpsOrToThisMachine) {
    struct Case {
        const char* base;
        const char* probe;
    };
    for (const Case& c : {Case{"https://check.example", "https://check.example/generate_204"},
                          Case{"https://check.example/", "https://check.example/generate_204"},
                          Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080/generate_204"},
                          Case{"http://localhost", "http://localhost/generate_204"},
                          Case{"http://check.example", ""}, Case{"http://localhost.example", ""},
                          Case{"file:///etc/passwd", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.base);
        // The base is read from the settings, so each case needs a new world. StartCheck is not
        // called, so no case sends a request.
        sdktest::SdkWorld world(std::string(R"({"SDK_AUTO_INIT": false, "NETWORK_CHECK_SERVER_URL": ")") + c.base + "\"}");
        world.Build();
        EXPECT_EQ(InternetChecker::ProbeUrl(), c.probe);
    }
}

} // namespace
