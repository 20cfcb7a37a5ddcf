/*
 * Follows banner and MREC units through show, load, fill, failure, retry, dismissal and restore,
 * using a scripted network that records requests and answers only when told to. The fixture
 * collects hub events, and a test may change the static unit list before Start creates the
 * manager. Show and load calls leave text such as "load:banner" in the request log, while fills
 * are reported by hand and handled on the next step. Two further groups check MREC pixel positions
 * and a manager without unit lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/ads/ScriptedNetwork.h"

namespace sdktest {
namespace {

using Ovix::AdShowStatus;
using Ovix::AdStatus;
using Ovix::AdUnitType;

// Banners and MRECs share one ad type, and the size alone decides which of the two a unit is.
Ovix::AdUnitConfig BannerUnit(const std::string& name, Ovix::AdUnitSize size = Ovix::AdUnitSize::Banner) {
    Ovix::AdUnitConfig config = Unit(name, AdUnitType::Banner);
    config.Size = size;
    return config;
}

class BannerLifecycleTest : public ::testing::Test {
protected:
    explicit BannerLifecycleTest(const std::string& remoteDefaults = R"({"remoteDefaults": []})")
        : sdk(R"({"SDK_AUTO_INIT": false, "AD_DEBUG_LOG_ENABLE": true})", remoteDefaults) {
        ScriptedNetworkManager::active = true;
        ScriptedNetworkManager::units = {BannerUnit("banner"), BannerUnit("banner2"), BannerUnit("mrec", Ovix::AdUnitSize::MREC)};
        // The handlers are attached before the manager exists, so nothing it reports from its
        // first call on is missed.
        auto& events = Ovix::AdsManagerCallbacks::Banner;
        events.OnDisplayEvent.Add([this](const Ovix::AdData& d) { displays.push_back(d); });
        events.OnDisplayCompletedEvent.Add([this](const Ovix::AdData& d, AdShowStatus s) { completions.emplace_back(d, s); });
        events.OnLoadedFailedEvent.Add([this](const Ovix::AdData&, float, const std::string& m) { failures.push_back(m); });
    }
    // Kept apart from the constructor so that a test can edit the units first. The manager is
    // ready for requests on return.
    ScriptedNetworkManager& Start() {
        sdk.Build();
        manager = engine::GameObject::Create("Network")->AddComponent<ScriptedNetworkManager>();
        manager->Initialize(nullptr);
        manager->Answer(true);
        return *manager;
    }
    // Looks among the banners first, then the MRECs. The result is dereferenced unchecked, so the
    // name must belong to a configured unit and Start must have run.
    ScriptedBanner& Banner(const std::string& name) {
        Ovix::AbstractBanner* ad = manager->GetBannerByName(name);
        if (!ad) ad = manager->GetMRecByName(name);
        return static_cast<ScriptedBanner&>(*ad);
    }
    void Fill(const std::string& name) {
        // The ad has to be held before the report arrives, and the step lets the manager act on
        // that report.
        Banner(name).networkHoldsAd = true;
        manager->OnBannerLoaded(Banner(name), 100);
        sdk.world.Step();
    }
    // Shows the unit and fills its view.
    void ShowFilled(const std::string& name) {
        // Showing first marks the unit as wanted on screen. Filled the other way round, its view
        // would be hidden on arrival.
        manager->ShowBannerMRec("p", name, Banner(name).IsMRec());
        Fill(name);
    }

    SdkWorld sdk;
    ScriptedNetworkManager* manager = nullptr;
    std::vector<Ovix::AdData> displays;
    std::vector<std::pair<Ovix::AdData, AdShowStatus>> completions;
    std::vector<std::string> failures;
};

TEST_F(BannerLifecycleTest, ShowWithoutAViewLoadsAndTheFillShowsIt) {
    Start();
    manager->ShowBanner("home", "banner");
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].Placement, "home");
    EXPECT_EQ(displays[0].AdType, AdUnitType::Banner);
    // The display event is raised with the request's data, before a unit id is filled in.
    EXPECT_FALSE(displays[0].AdUnitId.has_value());
    EXPECT_TRUE(Banner("banner").IsShowing);
    EXPECT_EQ(manager->requests, std::vector<std::string>{"load:banner"});
    // A show that turned into a load is not answered yet.
    EXPECT_TRUE(completions.empty());

    Fill("banner");
    EXPECT_EQ(manager->requests.back(), "show:banner");
    EXPECT_EQ(Banner("banner").LoadStatus, AdStatus::Loaded);

    manager->ShowBanner("again", "banner");
    // Exactly one completion shows that the earlier fill sent none. This second show finds a
    // loaded view and is answered inside the call.
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].second, AdShowStatus::ShowOk);
    EXPECT_EQ(completions[0].first.AdUnitId, std::optional<std::string>("banner-id"));
}

TEST_F(BannerLifecycleTest, UnknownNameAnswersWithTheDefaultData) {
    Start();
    manager->ShowBanner("home", "nope");
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].second, AdShowStatus::AdUnitNotExists);
    EXPECT_EQ(completions[0].first.Placement, "home");
    EXPECT_FALSE(completions[0].first.AdUnitId.has_value());
    EXPECT_EQ(manager->GetBannerByName(""), &Banner("banner"));
}

TEST_F(BannerLifecycleTest, SecondLoadIsRefusedUntilTheFirstTimesOut) {
    Start();
    manager->LoadBanner("banner");
    manager->LoadBanner("banner");
    EXPECT_EQ(manager->requests.size(), 1u);
    EXPECT_TRUE(sdk.world.logs().Contains("ScriptedManager:LoadBanner: Unable to load ad 'banner'. Reason: Ad status is Loading"));
    // One long frame takes the pending load past its time limit. The next request is then
    // accepted, and the old load is reported as failed just once.
    sdk.world.StepFrame(60.5f);
    manager->LoadBanner("banner");
    EXPECT_EQ(failures, std::vector<std::string>{"Load ad time out"});
    EXPECT_EQ(manager->requests.size(), 2u);
}

TEST_F(BannerLifecycleTest, FailedLoadsRetryAtDoublingIntervalsOnlyWhenAsked) {
    ScriptedNetworkManager::units[0].IsReloadIfFail = true;
    ScriptedNetworkManager::units[0].MaxRetryAttempts = 3;
    Start();
    std::vector<float> loadTimes;
    // Both units raise this event, so the times are filtered by unit id.
    Ovix::AdsManagerCallbacks::Banner.OnLoadEvent.Add([&](const Ovix::AdData& data) {
        if (data.AdUnitId == "banner-id") loadTimes.push_back(engine::Time::time());
    });
    auto failEveryLoad = [&] {
        // Remembers how many requests were answered, so each load fails exactly once even as
        // retries lengthen the list.
        size_t handled = 0;
        while (engine::Time::time() < 25.0f) {
            for (; handled < manager->requests.size(); ++handled) {
                // Drops the five characters of "load:" to get the unit name.
                const std::string name = manager->requests[handled].substr(5);
                manager->OnBannerLoadFailed(Banner(name), 10, "no fill");
            }
            sdk.world.Step();
        }
    };
    manager->LoadBanner("banner");
    manager->LoadBanner("banner2");
    failEveryLoad();

    ASSERT_GE(loadTimes.size(), 5u);
    // The wait doubles with each failure and stops growing at the third: 2, 4, 8, then 8 again.
    // The maximum of 3 thus caps the wait, not the number of tries. The fifth load comes after 2 +
    // 4 + 8 + 8 = 22 s, within the 25 s that the loop runs.
    const std::vector<float> expected = {2, 4, 8, 8};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(loadTimes[i + 1] - loadTimes[i], expected[i], 0.05f) << i;
    EXPECT_EQ(Banner("banner2").LoadStatus, AdStatus::NotLoaded);
    EXPECT_EQ(Banner("banner2").LoadedRetryAttempts, 0);
    // The second unit did not ask for retries, so its one failure leaves it idle with its attempt
    // count at 0.
    EXPECT_EQ(std::count(manager->requests.begin(), manager->requests.end(), "load:banner2"), 1);
}

TEST_F(BannerLifecycleTest, ViewOptionsChangedDuringALoadMakeTheFillLoadAgain) {
    Start();
    ScriptedBanner& ad = Banner("banner");
    const Ovix::AdViewOptions moved(Ovix::AdUnitPosition::Bottom, 0, 10, false);
    manager->ShowBanner("p", "banner");
    // The load under way was made for the old options, so the unit is marked as needing a new
    // view.
    manager->UpdateAdViewBanner("banner", moved);
    EXPECT_TRUE(ad.IsNewAdViewRequired);
    manager->OnBannerLoaded(ad, 100);
    sdk.world.Step();
    // The fill belongs to the outdated view and is followed by another load instead of a show.
    EXPECT_EQ(manager->requests, (std::vector<std::string>{"load:banner", "load:banner"}));

    manager->UpdateAdViewBanner("banner", moved);
    EXPECT_FALSE(ad.IsNewAdViewRequired) << "equal options need no new view";
}

TEST_F(BannerLifecycleTest, FillForAUnitNotWantedOnScreenHidesTheView) {
    Start();
    manager->LoadBanner("banner");
    Fill("banner");
    // The unit was loaded but never shown, so its view must not appear just because the ad
    // arrived.
    EXPECT_EQ(manager->requests.back(), "hide:banner");
}

TEST_F(BannerLifecycleTest, NestedDismissesOfOneListAllComeBackOnRestore) {
    Start();
    ShowFilled("banner");
    ShowFilled("mrec");
    // A marker unlike the placement used to show it, so the test can tell that restoring leaves
    // the placement alone.
    Banner("banner").Placement = "kept";
    displays.clear();
    completions.clear();

    manager->HideMRec("mrec");  // the collapsible MREC hides itself...
    manager->ShowMRec("p", "mrec");
    manager->DismissBannerMRecs();  // ...the collapsible dismisses the banners,
    manager->ShowMRec("p", "mrec");
    // Only the MREC is visible now, as the banner was put aside by the first dismissal. The list
    // must grow rather than be replaced, or the banner would be lost.
    manager->DismissBannerMRecs();  // the rating screen dismisses again
    manager->DismissInternetBannerMRecs();
    EXPECT_FALSE(Banner("banner").IsShowing);
    EXPECT_TRUE(manager->DismissNoInternetBannerList()->empty()) << "lists are independent";
    displays.clear();
    completions.clear();

    // One restore answers both dismissals. It raises no display or completion events and leaves
    // the list empty.
    manager->RestoreBannerMRecs();
    EXPECT_TRUE(Banner("banner").IsShowing);
    EXPECT_TRUE(Banner("mrec").IsShowing);
    EXPECT_EQ(Banner("banner").Placement, "kept");
    EXPECT_TRUE(displays.empty());
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(manager->DismissBannerList()->empty());
}

TEST_F(BannerLifecycleTest, RestoreLoadsAUnitThatIsNoLongerReady) {
    Start();
    ShowFilled("banner");
    manager->DismissOpenBannerMRecs();
    // The ad is lost while the unit is off screen, so restoring finds nothing to show and has to
    // load again.
    Banner("banner").networkHoldsAd = false;
    manager->requests.clear();
    manager->RestoreOpenBannerMRecs();
    EXPECT_EQ(manager->requests, std::vector<std::string>{"load:banner"});
}

TEST_F(BannerLifecycleTest, PreloadTakesMRecsFirstAndSkipsUnitsNotMarked) {
    // The MREC stands last in the list, so seeing it load first proves the order comes from its
    // size and not from its position.
    ScriptedNetworkManager::units = {BannerUnit("banner"), BannerUnit("unmarked"), BannerUnit("mrec", Ovix::AdUnitSize::MREC)};
    ScriptedNetworkManager::units[0].IsPreload = true;
    ScriptedNetworkManager::units[2].IsPreload = true;
    Start();
    std::vector<float> times;
    // The MREC load is never answered, so the walk has to use up its waiting time before it moves
    // on to the banner.
    manager->StartCoroutine(manager->PreloadBannerMRecs());
    times.push_back(engine::Time::time());
    while (manager->requests.size() < 2 && engine::Time::time() < 10.0f) sdk.world.Step();
    EXPECT_EQ(manager->requests, (std::vector<std::string>{"load:mrec", "load:banner"}));
    // 26 polls of 0.2 s: the float budget does not reach 0 after 25.
    EXPECT_NEAR(engine::Time::time() - times[0], 5.2f, 0.05f);
}

TEST(BannerPositionTest, MRecPixelPositionFollowsAnchorOffsetsAndSafeArea) {
    engine::testing::World world;
    engine::Screen::SetResolution(1080, 1920);
    // At 480 dpi one dp is 480 / 160 = 3 pixels, so a 300 x 250 dp MREC covers 900 x 750 pixels.
    engine::Screen::SetDpi(480);
    struct Case {
        const char* name;
        Ovix::AdUnitPosition position;
        float dpX, dpY;
        bool notch;
        engine::Rect safeArea;
        engine::Vector2 expected;
    };
    const engine::Rect whole(0, 0, 1080, 1920);
    // Centre is (1080 - 900) / 2 = 90 and (1920 - 750) / 2 = 585. Safe areas count from the bottom
    // while results count from the top, so a height of 1820 leaves a top inset of 100. At the
    // bottom right, insets of 80 and 50 give 180 - 80 = 100 and 1170 - 50 = 1120, and the dp
    // offsets are not applied. For the offsets row, 10 and 20 dp become 30 and 60 pixels.
    const std::vector<Case> cases = {
        {"centre", Ovix::AdUnitPosition::Center, 0, 0, false, whole, {90, 585}},
        {"top inset", Ovix::AdUnitPosition::TopLeft, 0, 0, true, engine::Rect(0, 0, 1080, 1820), {0, 100}},
        {"left inset", Ovix::AdUnitPosition::TopLeft, 0, 0, true, engine::Rect(40, 0, 1040, 1920), {40, 0}},
        {"right and bottom win", Ovix::AdUnitPosition::BottomRight, 100, 100, true, engine::Rect(0, 50, 1000, 1870), {100, 1120}},
        {"offsets", Ovix::AdUnitPosition::TopLeft, 10, 20, false, whole, {30, 60}},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSafeArea(c.safeArea);
        Ovix::AdUnitConfig config = BannerUnit("m", Ovix::AdUnitSize::MREC);
        config.Position = c.position;
        config.X = c.dpX;
        config.Y = c.dpY;
        config.IsSupportNotch = c.notch;
        // The position depends only on the configuration and the screen, so the unit needs no
        // manager.
        ScriptedBanner unit(config);
        const engine::Vector2 at = unit.GetMRecCustomPosition();
        EXPECT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_EQ(at.y, c.expected.y) << c.name;
    }
}

// Turns banners off through the remote defaults and keeps the rest of the setup.
class BannersSwitchedOffTest : public BannerLifecycleTest {
protected:
    BannersSwitchedOffTest()
        : BannerLifecycleTest(R"({"remoteDefaults": [{"key": "ad_banner_active", "type": "Boolean", "value": "false"}]})") {}
};

TEST_F(BannersSwitchedOffTest, ShowAnswersRemoveAdAndLeavesTheUnit) {
    Start();
    manager->ShowBanner("home", "banner");
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].second, AdShowStatus::RemoveAd);
    // The unit id is present, unlike for an unknown name, so the unit is looked up before the
    // switch refuses it.
    EXPECT_EQ(completions[0].first.AdUnitId, std::optional<std::string>("banner-id"));
    EXPECT_FALSE(Banner("banner").IsShowing);
    EXPECT_TRUE(manager->requests.empty());
}

TEST(InactiveBannerNetworkTest, WalksOverAbsentListsDoNothing) {
    SdkWorld sdk(R"({"SDK_AUTO_INIT": false, "AD_DEBUG_LOG_ENABLE": true})");
    sdk.Build();
    // Set before the component is created, so the manager ends up without unit lists.
    ScriptedNetworkManager::active = false;
    auto* manager = engine::GameObject::Create("Network")->AddComponent<ScriptedNetworkManager>();
    manager->HideAllBanner();
    manager->HideAllMrec();
    manager->DismissBannerMRecs();
    manager->RestoreBannerMRecs();
    manager->DismissOpenBannerMRecs();
    manager->RestoreInternetBannerMRecs();
    manager->LoadBanner("x");
    EXPECT_TRUE(sdk.world.logs().Contains("ScriptedManager:LoadBanner: No ad unit found with the name 'x'"));
    // No value at all, as opposed to an empty list, is how an absent list shows. The calls above
    // must cope with that and send no requests.
    EXPECT_FALSE(manager->DismissBannerList().has_value());
    EXPECT_TRUE(manager->requests.empty());
    // The flag is static, so it is put back for tests that run later in the same process.
    ScriptedNetworkManager::active = true;
}

} // namespace
} // namespace sdktest
