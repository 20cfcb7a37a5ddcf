#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/outside/MediationStandIn.h"
#include "engine/platform/Screen.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/StandaloneInputModule.h"

namespace {

using namespace engine::outside;
using Outcome = MediationLoadOutcome;

// Writes every callback as a line, from whichever thread it comes on.
class Recorder {
public:
    // The line and its thread are stored under one lock, so the two lists keep matching positions.
    void Add(std::string line) {
        std::lock_guard lock(_mutex);
        _lines.push_back(std::move(line));
        _threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy, so the caller can go through it without the lock while another thread adds
    // lines.
    std::vector<std::string> lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(_mutex);
        return _threads;
    }

    MediationFullScreenCallbacks FullScreen() {
        MediationFullScreenCallbacks c;
        c.onLoaded = [this](const std::string& id, const MediationAdInfo& ad) {
            // A fill after one second reads "loaded:inter:LocalTestAds:1000", with the latency in
            // milliseconds.
            Add("loaded:" + id + ":" + ad.networkName + ":" + std::to_string(ad.latencyMillis));
        };
        c.onLoadFailed = [this](const std::string& id, const MediationErrorInfo& e) { Add("loadFailed:" + id + ":" + e.message); };
        c.onDisplayed = [this](const std::string& id, const MediationAdInfo&) { Add("displayed:" + id); };
        c.onDisplayFailed = [this](const std::string& id, const MediationErrorInfo& e, const MediationAdInfo&) {
            Add("displayFailed:" + id + ":" + e.message);
        };
        c.onClicked = [this](const std::string& id, const MediationAdInfo&) { Add("clicked:" + id); };
        c.onHidden = [this](const std::string& id, const MediationAdInfo&) { Add("hidden:" + id); };
        c.onRevenuePaid = [this](const std::string& id, const MediationAdInfo& ad) {
            // std::to_string prints six decimals, so a revenue of 0.0005 becomes "0.000500" in the
            // expected line.
            Add("paid:" + id + ":" + std::to_string(ad.revenue) + ":" + ad.revenuePrecision);
        };
        c.onReceivedReward = [this](const std::string& id, const MediationReward&, const MediationAdInfo&) { Add("reward:" + id); };
        return c;
    }
    MediationViewCallbacks Views() {
        MediationViewCallbacks c;
        // View lines carry their own prefix, which keeps them apart from full-screen lines in the
        // shared list.
        c.onLoaded = [this](const std::string& id, const MediationAdInfo&) { Add("viewLoaded:" + id); };
        c.onLoadFailed = [this](const std::string& id, const MediationErrorInfo& e) { Add("viewLoadFailed:" + id + ":" + e.message); };
        c.onClicked = [this](const std::string& id, const MediationAdInfo&) { Add("viewClicked:" + id); };
        c.onRevenuePaid = [this](const std::string& id, const MediationAdInfo&) { Add("viewPaid:" + id); };
        c.onExpanded = [this](const std::string& id, const MediationAdInfo&) { Add("expanded:" + id); };
        c.onCollapsed = [this](const std::string& id, const MediationAdInfo&) { Add("collapsed:" + id); };
        return c;
    }

private:
    // Mutable so that the const readers can lock it as well.
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::vector<std::thread::id> _threads;
};

class MediationStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed screen size makes the pixel position of the close button predictable.
        engine::Screen::SetResolution(1080, 1920);
        MediationNetwork::Use(standIn);
        // Both full-screen formats write the same kinds of line into one recorder; only the ad id
        // tells them apart.
        standIn->Subscribe(MediationAdFormat::Interstitial, recorder.FullScreen());
        standIn->Subscribe(MediationAdFormat::Rewarded, recorder.FullScreen());
        standIn->Subscribe(MediationViewFormat::Banner, recorder.Views());
        standIn->Subscribe(MediationViewFormat::MRec, recorder.Views());
    }

    void Configure(const std::function<void(MediationStandInSettings&)>& change) {
        // Starts from the current settings, so a test changes just the fields it names and keeps
        // earlier changes.
        MediationStandInSettings settings = standIn->settings();
        change(settings);
        standIn->Configure(settings);
    }

    // Loads a full-screen ad and waits for its fill.
    void LoadFilled(MediationAdFormat format, const std::string& id) {
        standIn->LoadAd(format, id);
        // The default latency is 1 s, and the extra 0.1 s takes the clock past it.
        world.StepSeconds(1.1f);
        // A failed ASSERT leaves only this helper, so the calling test goes on with its own
        // checks.
        ASSERT_TRUE(standIn->IsAdReady(format, id));
    }

    // One step advances 0.1 s, which sets how finely the tests can place an event in time.
    engine::testing::World world{0.1f};
    std::shared_ptr<MediationStandIn> standIn = std::make_shared<MediationStandIn>();
    Recorder recorder;
};

TEST_F(MediationStandInTest, LoadsAnswerAfterTheLatencyByScriptThenByFillRate) {
    // The scripted outcomes are used up in order, one for each load. The last one brings its own
    // latency of 0.3 s in place of the default.
    standIn->ScriptLoads("inter", {Outcome::Fail("server error"), Outcome::NoFill(), Outcome::Fill(0.3f)});
    for (int i = 0; i < 3; ++i) {
        standIn->LoadAd(MediationAdFormat::Interstitial, "inter");
        // Looks just before each answer is due, at 0.9 s for a latency of 1 s and at 0.2 s for the
        // scripted 0.3 s. The next 0.2 s then carries the clock past it.
        world.StepSeconds(i == 2 ? 0.2f : 0.9f);
        EXPECT_EQ(recorder.lines().size(), static_cast<size_t>(i)) << "answered before the latency";
        world.StepSeconds(0.2f);
    }
    // The script is empty by now, so the fill rate decides, and 0 makes the fourth load fail with
    // "No fill".
    Configure([](auto& s) { s.fillRate = 0.0f; });
    standIn->LoadAd(MediationAdFormat::Interstitial, "inter");
    world.StepSeconds(1.1f);

    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"loadFailed:inter:server error", "loadFailed:inter:No fill",
                                                          "loaded:inter:LocalTestAds:300",
                                                          "loadFailed:inter:No fill"}));
}

TEST_F(MediationStandInTest, HalfTheUnscriptedLoadsFillAtAHalfFillRate) {
    // Without latency all ten answers are due within the single step below.
    Configure([](auto& s) { s.fillRate = 0.5f; s.latencySeconds = 0.0f; });
    for (int i = 0; i < 10; ++i) standIn->LoadAd(MediationAdFormat::Rewarded, "unit" + std::to_string(i));
    world.Step();
    int fills = 0;
    // Searching backwards from position 0 can match only at the start, so this counts the lines
    // that begin with the prefix.
    for (const auto& line : recorder.lines()) fills += line.rfind("loaded:", 0) == 0;
    // Exactly five and not roughly five: the rate has to be met over ten loads, with no luck
    // involved.
    EXPECT_EQ(fills, 5);
}

TEST_F(MediationStandInTest, ALoadedAdExpiresAfterItsTime) {
    Configure([](auto& s) { s.expirySeconds = 5.0f; });
    LoadFilled(MediationAdFormat::Interstitial, "inter");
    // Loading ended at 1.1 s, so this reaches 5.8 s, and the 0.3 s further down moves on to 6.1 s,
    // past the expiry.
    world.StepSeconds(4.7f);  // the fill came at 1 s: ready until 6 s
    EXPECT_TRUE(standIn->IsAdReady(MediationAdFormat::Interstitial, "inter"));
    world.StepSeconds(0.3f);
    EXPECT_FALSE(standIn->IsAdReady(MediationAdFormat::Interstitial, "inter"));

    LoadFilled(MediationAdFormat::Interstitial, "inter");
    // Expires the ad at once, without waiting for its time to run out.
    standIn->ExpireAd("inter");
    EXPECT_FALSE(standIn->IsAdReady(MediationAdFormat::Interstitial, "inter"));
}

TEST_F(MediationStandInTest, AShowOpensAnOverlayAboveEveryCanvasUntilClosed) {
    // A game canvas with a very high sorting order, which the overlay still has to beat.
    engine::ui::Canvas("Game", 30000);
    LoadFilled(MediationAdFormat::Interstitial, "inter");
    standIn->ShowAd(MediationAdFormat::Interstitial, "inter");
    world.Step();

    engine::GameObject* overlay = standIn->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(overlay->GetComponent<engine::Canvas>()->sortingOrder(), 30000);
    std::vector<std::string> texts;
    // Collected from the whole overlay, so the check doesn't depend on where in it the label sits.
    for (auto* text : overlay->GetComponentsInChildren<engine::Text>()) texts.push_back(text->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Test Ad"), texts.end());
    EXPECT_FALSE(standIn->IsAdReady(MediationAdFormat::Interstitial, "inter")) << "a shown ad is used up";

    world.StepSeconds(10.0f);
    EXPECT_TRUE(standIn->IsOverlayOpen()) << "only a headless run closes it by itself";
    standIn->ClickAd();
    standIn->CloseAd();
    // The click and the close are reported in the order of the calls, and the revenue line comes
    // with the display, before either of them.
    world.Step(2);
    EXPECT_FALSE(standIn->IsOverlayOpen());
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"loaded:inter:LocalTestAds:1000", "displayed:inter",
                                                          "paid:inter:0.000500:exact", "clicked:inter", "hidden:inter"}));
}

TEST_F(MediationStandInTest, AShowWithoutAReadyAdFailsToDisplay) {
    // Nothing was loaded, so the show must answer with a failure instead of staying silent, or a
    // game waiting for the close would hang.
    standIn->ShowAd(MediationAdFormat::Interstitial, "inter");
    world.Step();
    EXPECT_FALSE(standIn->IsOverlayOpen());
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"displayFailed:inter:Ad not ready"}));
}

TEST_F(MediationStandInTest, AClickOnTheCloseButtonClosesTheOverlay) {
    // Taps reach UI buttons only through an event system with an input module, so the test sets up
    // both.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>()->gameObject()->AddComponent<engine::StandaloneInputModule>();
    LoadFilled(MediationAdFormat::Interstitial, "inter");
    standIn->ShowAd(MediationAdFormat::Interstitial, "inter");
    // The overlay has to exist before it can be tapped. The centre of the button is 100 px in from
    // both edges: 40 px of margin plus half of 120.
    world.Step(2);
    // The button sits 40 px in from the top-right corner, 120 px square.
    world.input().Tap(engine::Vector2(1080 - 100, 1920 - 100));
    world.Step(3);
    EXPECT_FALSE(standIn->IsOverlayOpen());
    EXPECT_EQ(recorder.lines().back(), "hidden:inter");
}

TEST_F(MediationStandInTest, AHeadlessRunClosesTheOverlayAfterTheDisplayTime) {
    engine::outside::MediationStandIn::SetClosesByItselfByDefault(true);
    standIn = std::make_shared<MediationStandIn>();
    // The new object has no recorder subscribed, which is why this test looks only at the overlay.
    MediationNetwork::Use(standIn);
    LoadFilled(MediationAdFormat::Interstitial, "inter");
    standIn->ShowAd(MediationAdFormat::Interstitial, "inter");
    // The two checks enclose a display time of 3 s: still open after 2.85 s, closed by 3.15 s.
    world.StepSeconds(2.85f);
    EXPECT_TRUE(standIn->IsOverlayOpen());
    world.StepSeconds(0.3f);
    EXPECT_FALSE(standIn->IsOverlayOpen());
}

// One reward timing together with the lines expected at two moments after the close.
struct RewardCase {
    MediationRewardTiming timing;
    float delay;
    std::vector<std::string> afterClose;  // the lines after the paid one, 0.1 s after the close
    std::vector<std::string> later;       // what has come 1 s after the close
};

// Adds the parameter to the ordinary fixture, so the reward cases share its set-up and helpers.
class MediationStandInRewardTest : public MediationStandInTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(MediationStandInRewardTest, TheRewardComesBeforeTheCloseAfterADelayOrNever) {
    Configure([](auto& s) {
        s.rewardTiming = GetParam().timing;
        s.rewardDelaySeconds = GetParam().delay;
    });
    LoadFilled(MediationAdFormat::Rewarded, "reward");
    standIn->ShowAd(MediationAdFormat::Rewarded, "reward");
    world.Step();
    standIn->CloseAd();
    // The loaded, displayed and paid lines have come by now. Remembering their number lets the
    // tail below start at the first line after them.
    const size_t before = recorder.lines().size();
    world.Step();
    auto tail = [&] {
        const std::vector<std::string> all = recorder.lines();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    };
    // This first look is what separates a delayed reward from one given before the close.
    EXPECT_EQ(tail(), GetParam().afterClose);
    world.StepSeconds(1.0f);
    EXPECT_EQ(tail(), GetParam().later);
}

// With a delay of 0.5 s the reward is still missing after 0.1 s and present after 1.1 s. The third
// case waits just as long to show that no reward ever comes.
INSTANTIATE_TEST_SUITE_P(
    Timings, MediationStandInRewardTest,
    ::testing::Values(RewardCase{MediationRewardTiming::BeforeClose, 0.0f, {"reward:reward", "hidden:reward"}, {"reward:reward", "hidden:reward"}},
                      RewardCase{MediationRewardTiming::AfterClose, 0.5f, {"hidden:reward"}, {"hidden:reward", "reward:reward"}},
                      RewardCase{MediationRewardTiming::Never, 0.0f, {"hidden:reward"}, {"hidden:reward"}}));

TEST_F(MediationStandInTest, ViewsKeepTheirStateAndFillAfterTheLatency) {
    // Creating a view also starts its first load, so no load call follows.
    standIn->CreateView(MediationViewFormat::Banner, "banner", MediationViewPosition::BottomCenter);
    standIn->SetBannerExtraParameter("banner", "adaptive_banner", "True");
    standIn->StopViewAutoRefresh(MediationViewFormat::Banner, "banner");
    standIn->CreateMRecAt("mrec", 10.0f, 20.0f);
    standIn->ShowView(MediationViewFormat::MRec, "mrec");
    world.StepSeconds(1.1f);

    const auto banner = standIn->View(MediationViewFormat::Banner, "banner").value();
    EXPECT_TRUE(banner.exists);
    // The banner was never shown and still loads and reports revenue, so filling doesn't depend on
    // being visible.
    EXPECT_FALSE(banner.shown);
    EXPECT_EQ(banner.position, MediationViewPosition::BottomCenter);
    EXPECT_EQ(banner.extraParameters.at("adaptive_banner"), "True");
    EXPECT_FALSE(banner.autoRefresh);
    EXPECT_EQ(banner.loads, 1);
    const auto mrec = standIn->View(MediationViewFormat::MRec, "mrec").value();
    EXPECT_TRUE(mrec.shown);
    // A view placed by coordinates has no named position; the point takes its place.
    EXPECT_FALSE(mrec.position.has_value());
    EXPECT_EQ(mrec.dpPoint, std::make_pair(10.0f, 20.0f));
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"viewLoaded:banner", "viewPaid:banner", "viewLoaded:mrec", "viewPaid:mrec"}));

    standIn->ExpandView(MediationViewFormat::MRec, "mrec");
    standIn->CollapseView(MediationViewFormat::MRec, "mrec");
    standIn->HideView(MediationViewFormat::MRec, "mrec");
    world.Step();
    EXPECT_FALSE(standIn->View(MediationViewFormat::MRec, "mrec")->shown);
    // Hiding comes last but writes no line, so the collapse remains the final entry.
    EXPECT_EQ(recorder.lines().back(), "collapsed:mrec");
}

TEST_F(MediationStandInTest, AViewDestroyedOrCreatedAnewBeforeItsFillReportsOnlyTheNewLoad) {
    standIn->CreateView(MediationViewFormat::Banner, "banner", MediationViewPosition::TopCenter);
    standIn->CreateView(MediationViewFormat::MRec, "mrec", MediationViewPosition::Centered);
    // Halfway through the latency, so both first loads are still pending when the views are
    // destroyed or replaced.
    world.StepSeconds(0.5f);
    standIn->DestroyView(MediationViewFormat::Banner, "banner");
    standIn->CreateView(MediationViewFormat::MRec, "mrec", MediationViewPosition::TopLeft);
    // The old loads were due at 1 s and the new one at 1.5 s. The clock reaches 2.5 s, so a stale
    // answer would have shown up.
    world.StepSeconds(2.0f);
    // A destroyed view can still be looked up, but it is marked as not existing.
    EXPECT_FALSE(standIn->View(MediationViewFormat::Banner, "banner")->exists);
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"viewLoaded:mrec", "viewPaid:mrec"}));
}

TEST_F(MediationStandInTest, StartAnswersOnceWithTheCountryAndConsentDecidesPersonalisedAds) {
    int answers = 0;
    std::string country;
    standIn->AddSdkInitializedHandler([&](const MediationSdkConfiguration& configuration) {
        ++answers;
        country = configuration.countryCode;
    });
    // Loaded before consent is given, so this ad counts as not personalised; the second load comes
    // after consent.
    standIn->LoadAd(MediationAdFormat::Interstitial, "a");
    world.StepSeconds(1.1f);
    standIn->SetHasUserConsent(true);
    standIn->Start();
    // The second start is counted but must not call the handler again.
    standIn->Start();
    standIn->LoadAd(MediationAdFormat::Interstitial, "b");
    world.StepSeconds(1.1f);

    EXPECT_EQ(answers, 1);
    EXPECT_EQ(country, "US");
    EXPECT_EQ(standIn->startCount(), 2);
    EXPECT_EQ(standIn->hasUserConsent(), true);
    EXPECT_EQ(standIn->servedPersonalised(), (std::vector<bool>{false, true}));
    EXPECT_EQ(recorder.lines().back(), "loaded:b:LocalTestAds:1000");
}

TEST_F(MediationStandInTest, SettingsComeFromTheDataFolderAndAMalformedFileKeepsTheDefaults) {
    // The text given for the fill rate has the wrong type. Only that field falls back to its
    // default of 1, while the other two are taken from the file.
    std::ofstream(MediationStandIn::FilePath()) << R"({"latencySeconds": 0.25, "rewardTiming": "Never", "fillRate": "all"})";
    // Settings are read during construction, so a new object is needed after each change to the
    // file.
    const MediationStandInSettings read = MediationStandIn().settings();
    EXPECT_FLOAT_EQ(read.latencySeconds, 0.25f);
    EXPECT_EQ(read.rewardTiming, MediationRewardTiming::Never);
    EXPECT_FLOAT_EQ(read.fillRate, 1.0f);

    // Overwrites the file with broken JSON. Now every field keeps its default, and the problem is
    // logged instead of thrown.
    std::ofstream(MediationStandIn::FilePath()) << "[1, 2";
    EXPECT_FLOAT_EQ(MediationStandIn().settings().latencySeconds, 1.0f);
    EXPECT_TRUE(world.logs().Contains("mediation.json is not a JSON object"));
}

TEST_F(MediationStandInTest, TheLocalStandInRunsUnlessAnotherIsPutIn) {
    MediationNetwork::Use(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MediationStandIn>(MediationNetwork::Current()), nullptr);
    EXPECT_NE(MediationNetwork::Current(), standIn);
}

// Every callback of the stand-in arrives on its worker, never on the main thread.
class MediationStandInConcurrency : public MediationStandInTest {};

TEST_F(MediationStandInConcurrency, EveryCallbackArrivesOffTheMainThread) {
    // The ad closes itself after 0.5 s, so the last second of the test also covers the hidden and
    // reward callbacks.
    Configure([](auto& s) { s.closesByItself = true; s.displaySeconds = 0.5f; });
    standIn->AddSdkInitializedHandler([this](const MediationSdkConfiguration&) { recorder.Add("started"); });
    standIn->Start();
    standIn->LoadAd(MediationAdFormat::Rewarded, "reward");
    standIn->CreateView(MediationViewFormat::Banner, "banner", MediationViewPosition::BottomCenter);
    // The script works for views too: this one makes the view load fail, so that callback is
    // covered as well.
    standIn->ScriptLoads("mrec", {Outcome::Fail("x")});
    standIn->CreateView(MediationViewFormat::MRec, "mrec", MediationViewPosition::Centered);
    world.StepSeconds(1.1f);
    standIn->ShowAd(MediationAdFormat::Rewarded, "reward");
    standIn->ShowAd(MediationAdFormat::Interstitial, "missing");
    world.Step();
    standIn->ClickAd();
    standIn->ExpandView(MediationViewFormat::Banner, "banner");
    world.StepSeconds(1.0f);

    // One start, one load, two banner lines and one failed view come first. The shows add
    // displayed, paid and displayFailed, and then come clicked, expanded, reward and hidden:
    // twelve in all.
    EXPECT_EQ(recorder.lines().size(), 12u);
    const auto main = std::this_thread::get_id();
    for (const auto& thread : recorder.threads()) EXPECT_NE(thread, main);
    for (const auto& thread : standIn->callbackThreads()) EXPECT_NE(thread, main);
}

} // namespace
