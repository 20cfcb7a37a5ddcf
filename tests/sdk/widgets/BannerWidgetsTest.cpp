/*
 * Runs two banner helpers inside a scripted SDK world: a coloured strip placed behind a banner,
 * and a collapsible MREC that goes up and down over half the screen on a timer. Each fixture fills
 * WidgetNetwork::units, lets the facade build the SDK, and steps the world once before it takes
 * the widget pointer. Tests then call the widget or AdsManager, step frames, and read back the
 * engine objects, the banners' IsShowing flags and the fake network's request list. Derived
 * fixtures change the settings or the remote defaults and reuse the rest of the setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/widgets/BannerBackground.h"
#include "sdk/widgets/BannerCollapsiable.h"
#include "tests/sdk/widgets/WidgetFacade.h"

namespace sdktest {
namespace {

using Ovix::AdUnitPosition;
using Ovix::AdUnitSize;

// --- strip ---

class BannerStripTest : public ::testing::Test {
protected:
    // The order and colour in this default are the values the first test reads back. A derived
    // fixture that passes its own settings replaces the whole text, so neither is carried over.
    explicit BannerStripTest(const std::string& settings = WidgetSettings(R"("BANNER_COVER_CANVAS_ORDER": 123,
                                                                          "BANNER_COVER_COLOR": {"r": 0, "g": 0.5, "b": 0, "a": 1})"))
        : sdk(settings) {
        // The unit list is static and outlives a test, so each fixture assigns it whole instead of
        // adding to it.
        WidgetNetwork::units = {BannerUnitConfig("banner", AdUnitSize::Adaptive)};
        // This resolution is where the tests get their numbers: a full-width strip is 1080 wide
        // and the top edge lies at y = 1920.
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::SetDpi(480.0f);
        facade.Build(sdk);
        sdk.world.Step();
        strip = sdk.sdk.adWidgets.bannerBackground;
    }
    engine::RectTransform* Rect() { return strip->_rectBackground.Get(); }
    // Reads the scene object instead of _isShowing. The two can differ within a frame: Hide drops
    // the flag at once, while the object follows at the next step.
    bool IsStripShown() { return strip->_canvasUI->gameObject()->activeInHierarchy(); }

    // The world is declared before the facade, so it is also destroyed after it. The strip is a
    // plain pointer into the SDK's widgets and is not owned here.
    SdkWorld sdk;
    WidgetFacade facade;
    Ovix::BannerBackground* strip = nullptr;
};

// A scale factor of 1 at 480 dpi means one canvas unit is one screen pixel. The later tests depend
// on this when they compare the strip's rect with a banner height in pixels.
TEST_F(BannerStripTest, WakesHiddenOnItsOwnPixelCanvas) {
    EXPECT_FALSE(IsStripShown());
    EXPECT_FALSE(strip->_isShowing);
    EXPECT_EQ(strip->_canvasUI->sortingOrder(), 123);
    EXPECT_EQ(strip->_bannerBackground->color(), engine::Color(0.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(strip->_canvasUI->scaleFactor(), 1.0f);
}

// Top positions pin the strip's upper edge to y = 1920 with a pivot of 1. The others in the table,
// Center among them, pin its lower edge to y = 0 with a pivot of 0.
TEST_F(BannerStripTest, TheEdgeOfTheBannerPlacesTheStrip) {
    struct Case {
        AdUnitPosition position;
        engine::Vector2 pivot;
        float y;
    };
    const Case cases[] = {
        {AdUnitPosition::TopLeft, {0.0f, 1.0f}, 1920.0f},
        {AdUnitPosition::Top, {0.0f, 1.0f}, 1920.0f},
        {AdUnitPosition::Center, {0.0f, 0.0f}, 0.0f},
        {AdUnitPosition::BottomRight, {0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        strip->Show(AdUnitSize::Banner, c.position);
        EXPECT_FALSE(IsStripShown()); // posted to the executor's next pass
        sdk.world.Step();
        EXPECT_TRUE(IsStripShown());
        EXPECT_EQ(Rect()->pivot(), c.pivot);
        EXPECT_NEAR(Rect()->position().x, 0.0f, 0.01f);
        EXPECT_NEAR(Rect()->position().y, c.y, 0.01f);
        // The expected height comes from AdsManager for the same size and position, so the test
        // follows its rule and not a fixed number. The check above zero rules out a match between
        // two empty heights.
        const float height = Ovix::AdsManager::GetBannerHeightInPx(AdUnitSize::Banner, c.position, false);
        EXPECT_GT(height, 0.0f);
        EXPECT_EQ(Rect()->rect().size(), engine::Vector2(1080.0f, height));
        // Leaves the strip down, so that the next round can again check that Show has no visible
        // effect before a step.
        strip->Hide();
        sdk.world.Step();
    }
}

// A strip that compared this pair with its starting values alone could take the first show for a
// repeated one and skip the layout. The full-width rect proves that the layout ran.
TEST_F(BannerStripTest, TheFirstShowForTheInitialPairIsLaidOut) {
    strip->Show(AdUnitSize::None, AdUnitPosition::Bottom);
    sdk.world.Step();
    EXPECT_TRUE(IsStripShown());
    const float height = Ovix::AdsManager::GetBannerHeightInPx(AdUnitSize::None, AdUnitPosition::Bottom, false);
    EXPECT_EQ(Rect()->rect().size(), engine::Vector2(1080.0f, height));
}

// A size of 10 by 10, which no full-width layout gives, serves as a marker. It survives an equal
// show, also with a hide in between, and vanishes once the pair changes.
TEST_F(BannerStripTest, TheSameBannerIsLaidOutOnceAndShowsAgainAfterAHide) {
    strip->Show(AdUnitSize::Adaptive, AdUnitPosition::Bottom);
    sdk.world.Step();
    // Whatever moved the strip since, an equal show keeps it there.
    Rect()->SetSizeDelta({10.0f, 10.0f});
    strip->Show(AdUnitSize::Adaptive, AdUnitPosition::Bottom);
    sdk.world.Step();
    EXPECT_EQ(Rect()->sizeDelta(), engine::Vector2(10.0f, 10.0f));

    strip->Hide();
    EXPECT_FALSE(strip->_isShowing);
    sdk.world.Step();
    EXPECT_FALSE(IsStripShown());
    strip->Show(AdUnitSize::Adaptive, AdUnitPosition::Bottom);
    sdk.world.Step();
    EXPECT_TRUE(IsStripShown());
    EXPECT_EQ(Rect()->sizeDelta(), engine::Vector2(10.0f, 10.0f));

    // The size is the same as before; the new position alone is enough to force a fresh layout
    // over the marker.
    strip->Show(AdUnitSize::Adaptive, AdUnitPosition::Top);
    sdk.world.Step();
    EXPECT_NE(Rect()->sizeDelta(), engine::Vector2(10.0f, 10.0f));
}

// Both calls are made before a single step, so work posted by the earlier one must not undo the
// later one.
TEST_F(BannerStripTest, AHideInTheFrameOfTheShowEndsHidden) {
    strip->Show(AdUnitSize::Adaptive, AdUnitPosition::Bottom);
    strip->Hide();
    sdk.world.Step();
    EXPECT_FALSE(IsStripShown());

    // And the other way round the later call wins too.
    strip->Hide();
    strip->Show(AdUnitSize::Adaptive, AdUnitPosition::Bottom);
    sdk.world.Step();
    EXPECT_TRUE(IsStripShown());
    // The overload without a size and position has to keep the same call order.
    strip->Show();
    strip->Hide();
    sdk.world.Step();
    EXPECT_FALSE(IsStripShown());
}

class BannerStripOffTest : public BannerStripTest {
protected:
    BannerStripOffTest() : BannerStripTest(WidgetSettings(R"("BANNER_COVER_ENABLE": false)")) {}
};

// The step gives any posted work its chance to run, so a strip that is still hidden shows that
// neither overload left a delayed show behind.
TEST_F(BannerStripOffTest, EveryShowIsAHide) {
    strip->Show(AdUnitSize::Adaptive, AdUnitPosition::Bottom);
    strip->Show();
    sdk.world.Step();
    EXPECT_FALSE(IsStripShown());
    EXPECT_FALSE(strip->_isShowing);
}

// --- collapsible MREC ---

std::string CollapsibleSettings(const std::string& name) {
    // The name is spliced into the JSON between two raw strings without escaping, so it must hold
    // no quote or backslash. With "mrec" the text ends in "BANNER_COLL_AD_NAME": "mrec".
    return WidgetSettings(R"("BANNER_COLL_ENABLE": true, "BANNER_COLL_AD_NAME": ")" + name + R"(")");
}

class CollapsibleTest : public ::testing::Test {
protected:
    explicit CollapsibleTest(const std::string& name = "mrec", const std::string& remote = RemoteDefaults({}))
        : sdk(CollapsibleSettings(name), remote) {
        // Two MREC units on opposite edges let the configured name decide which half of the screen
        // is used. "mrec" must stay ahead of "mrec_top", because the missing-unit test expects the
        // first MREC to step in.
        WidgetNetwork::units = {BannerUnitConfig("banner", AdUnitSize::Adaptive),
                                BannerUnitConfig("mrec", AdUnitSize::MREC, AdUnitPosition::Bottom),
                                BannerUnitConfig("mrec_top", AdUnitSize::MREC, AdUnitPosition::Top)};
        facade.Build(sdk);
        sdk.world.Step();
        widget = sdk.sdk.adWidgets.bannerCollapsible;
    }
    // The home banner is up, as the game shows it.
    void ShowHomeBanner() {
        Ovix::AdsManager::ShowBanner("home", "banner");
        sdk.world.Step();
        // Drops what the home banner itself requested, so index 0 in a test is the first request
        // caused by the widget.
        facade.network->requests.clear();
    }
    bool IsBannerShowing() { return Ovix::AdsManager::GetBannerByName("banner")->IsShowing; }
    // Returned by reference, so a test can clear the network's own list between two phases.
    std::vector<std::string>& Requests() { return facade.network->requests; }
    // Scaled seconds at which the backdrop went up and down over a span.
    std::vector<float> Toggles(float seconds) {
        // Time is counted from this call, not from StartAd, and a change is dated by the start of
        // the frame that made it. The tests therefore allow 0.05 s of slack.
        std::vector<float> toggles;
        bool last = widget->IsShowing();
        for (float t = 0.0f; t < seconds; t += sdk.world.frameSeconds()) {
            sdk.world.Step();
            if (widget->IsShowing() != last) {
                last = widget->IsShowing();
                toggles.push_back(t);
            }
        }
        return toggles;
    }

    SdkWorld sdk;
    WidgetFacade facade;
    Ovix::BannerCollapsiable* widget = nullptr;
};

// Five seconds up and thirty down give changes at 5, 35, 40 and 70. The span of 71 s ends after
// the fourth and before the next one at 75.
TEST_F(CollapsibleTest, TheCycleShowsTheMrecForFiveOfEveryThirtyFiveSeconds) {
    widget->StartAd(0.0f);
    // With no delay the MREC is up inside the call, before any step.
    EXPECT_TRUE(widget->IsShowing());
    const std::vector<float> toggles = Toggles(71.0f);
    ASSERT_EQ(toggles.size(), 4u);
    const float expected[] = {5.0f, 35.0f, 40.0f, 70.0f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(toggles[i], expected[i], 0.05f);
}

TEST_F(CollapsibleTest, ShowingPutsTheOtherBannersAsideAndHidingBringsThemBack) {
    ShowHomeBanner();
    widget->StartAd(0.0f);
    EXPECT_FALSE(IsBannerShowing());
    ASSERT_GE(Requests().size(), 2u);
    // The banner has to leave before the MREC is requested, so its hide is checked by index, while
    // the load may sit further down the list.
    EXPECT_EQ(Requests()[0], "hide:banner");
    EXPECT_TRUE(std::find(Requests().begin(), Requests().end(), "load:mrec") != Requests().end());
    EXPECT_TRUE(Ovix::AdsManager::GetMRecByName("mrec")->IsShowing);
    EXPECT_EQ(Ovix::AdsManager::GetMRecByName("mrec")->Placement, "collapsible");

    Requests().clear();
    // Called directly instead of waiting for the cycle. The checks below run without a step, so
    // the swap back is complete when the call returns.
    widget->HideAd();
    EXPECT_FALSE(Ovix::AdsManager::GetMRecByName("mrec")->IsShowing);
    EXPECT_TRUE(IsBannerShowing());
    ASSERT_FALSE(Requests().empty());
    EXPECT_EQ(Requests()[0], "hide:mrec");
    EXPECT_TRUE(sdk.world.logs().Contains("BannerCollapsible: ShowAd"));
    EXPECT_TRUE(sdk.world.logs().Contains("BannerCollapsible: HideAd"));
}

// Closing early does not restart the cycle. The button is pressed at 1 s, and the next show comes
// 34 s later, at 35 s from the start, just as if the MREC had stayed up for its full five seconds.
TEST_F(CollapsibleTest, TheCloseButtonHidesEarlyAndTheCycleShowsAgainLater) {
    widget->StartAd(0.0f);
    sdk.world.StepSeconds(1.0f);
    widget->_closeButton->onClick().Invoke();
    EXPECT_FALSE(widget->IsShowing());
    const std::vector<float> toggles = Toggles(35.0f);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_NEAR(toggles[0], 34.0f, 0.05f);
}

TEST_F(CollapsibleTest, AStartDelayIsWaitedOnGameTime) {
    widget->StartAd(3.0f);
    EXPECT_TRUE(sdk.world.logs().Contains("BannerCollapsible: Start"));
    EXPECT_TRUE(sdk.world.logs().Contains("BannerCollapsible: Delay 3s"));
    EXPECT_FALSE(widget->IsShowing());
    // With the clock held, five seconds of frames use up nothing of the delay. The full 3 s are
    // still to be waited once the scale is back at 1.
    sdk.world.SetTimeScale(0.0f);
    sdk.world.StepSeconds(5.0f);
    EXPECT_FALSE(widget->IsShowing());
    sdk.world.SetTimeScale(1.0f);
    const std::vector<float> toggles = Toggles(3.5f);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_NEAR(toggles[0], 3.0f, 0.05f);
}

// The 40 s watched at the end are longer than one 35 s cycle, so a loop that survived the stop
// would show up as a toggle.
TEST_F(CollapsibleTest, StopWhileUpHidesAndRestores) {
    ShowHomeBanner();
    widget->StartAd(0.0f);
    widget->StopAd();
    EXPECT_FALSE(widget->IsShowing());
    EXPECT_TRUE(IsBannerShowing());
    EXPECT_TRUE(Toggles(40.0f).empty());
}

TEST_F(CollapsibleTest, StopWhileDownLeavesAnotherCallersDismissAlone) {
    ShowHomeBanner();
    widget->StartAd(0.0f);
    // Six seconds lie in the down part of the cycle, when the widget has already brought the
    // banners back and has nothing left to restore.
    sdk.world.StepSeconds(6.0f); // the cycle hid the MREC again
    ASSERT_TRUE(IsBannerShowing());
    Ovix::AdsManager::DismissBannerMRecs(); // the rating screen puts the banner aside
    ASSERT_FALSE(IsBannerShowing());
    // A restore issued here would bring the banner up under the screen that had just put it aside.
    widget->StopAd();
    EXPECT_FALSE(IsBannerShowing());
    Ovix::AdsManager::RestoreBannerMRecs(); // the rating screen is done
    EXPECT_TRUE(IsBannerShowing());
}

// StartAd is not called, so the placement is already done when the widget wakes. Anchor and pivot
// of the button share the upper right corner, which keeps it inside its parent.
TEST_F(CollapsibleTest, ABottomUnitTakesTheLowerHalfWithTheCloseButtonOnTop) {
    const engine::RectTransform* backdrop = widget->_bannerBg->rectTransform();
    EXPECT_EQ(widget->_adMrecName, "mrec");
    EXPECT_EQ(backdrop->anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(backdrop->anchorMax(), engine::Vector2(1.0f, 0.5f));
    const engine::RectTransform* close = widget->_closeButton->rectTransform();
    EXPECT_EQ(close->anchorMin(), engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(close->pivot(), engine::Vector2(1.0f, 1.0f));
    EXPECT_FALSE(widget->IsShowing());
}

class CollapsibleTopTest : public CollapsibleTest {
protected:
    CollapsibleTopTest() : CollapsibleTest("mrec_top") {}
};

// The mirror of the bottom case: the backdrop spans 0.5 to 1, and the button moves to the lower
// right corner. In both cases it sits on the side away from the screen edge the unit uses.
TEST_F(CollapsibleTopTest, ATopUnitTakesTheUpperHalfWithTheCloseButtonBelow) {
    const engine::RectTransform* backdrop = widget->_bannerBg->rectTransform();
    EXPECT_EQ(backdrop->anchorMin(), engine::Vector2(0.0f, 0.5f));
    EXPECT_EQ(backdrop->anchorMax(), engine::Vector2(1.0f, 1.0f));
    const engine::RectTransform* close = widget->_closeButton->rectTransform();
    EXPECT_EQ(close->anchorMin(), engine::Vector2(1.0f, 0.0f));
    EXPECT_EQ(close->anchorMax(), engine::Vector2(1.0f, 0.0f));
    EXPECT_EQ(close->pivot(), engine::Vector2(1.0f, 0.0f));
}

class CollapsibleMissingUnitTest : public CollapsibleTest {
protected:
    CollapsibleMissingUnitTest() : CollapsibleTest("X") {}
};

// The error is logged during setup, before any ad starts. The unknown name is dropped, and StartAd
// still works with the first MREC unit in the list.
TEST_F(CollapsibleMissingUnitTest, AMissingUnitIsReportedAndTheFirstMrecServes) {
    EXPECT_TRUE(sdk.world.logs().Contains(engine::LogLevel::Error, "BannerCollapsiable: X was not found."));
    EXPECT_EQ(widget->_adMrecName, "");
    widget->StartAd(0.0f);
    EXPECT_TRUE(Ovix::AdsManager::GetMRecByName("mrec")->IsShowing);
}

class CollapsibleRemoteTest : public CollapsibleTest {
protected:
    CollapsibleRemoteTest()
        : CollapsibleTest("mrec", RemoteDefaults({{"ad_banner_coll_time_show", "Double", "10"},
                                                  {"ad_banner_coll_time_hide", "Double", "0.5"}})) {}
};

// The remote 10 is taken over. The remote 0.5 is below one second and is ignored, so the length
// stays at 5.
TEST_F(CollapsibleRemoteTest, RemoteLengthsApplyFromOneSecondOn) {
    EXPECT_FLOAT_EQ(widget->_waitShow, 10.0f);
    EXPECT_FLOAT_EQ(widget->_waitHide, 5.0f);
}

class CollapsibleOffTest : public CollapsibleTest {
protected:
    // The settings still enable the widget, so this shows that the remote flag alone can switch it
    // off.
    CollapsibleOffTest() : CollapsibleTest("mrec", RemoteDefaults({{"ad_banner_collapsible_active", "Boolean", "false"}})) {}
};

// ShowHomeBanner emptied the request list, so an empty list at the end means that neither start
// nor stop touched a banner.
TEST_F(CollapsibleOffTest, StartDoesNothingAndStopOnlyHidesTheBackdrop) {
    ShowHomeBanner();
    widget->StartAd(0.0f);
    EXPECT_FALSE(widget->_isActived);
    EXPECT_TRUE(Toggles(40.0f).empty());
    widget->StopAd();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(IsBannerShowing());
}

} // namespace
} // namespace sdktest
