/*
 * Checks two components that fit a UI to the screen: one grows a content box when banners are
 * switched off by a remote default, the other gives an overlay canvas its sorting order and its
 * scaler's match value. The order of setup matters: the SDK world with its settings comes first,
 * then the resolution where the shape counts, then the objects under test. The adjuster is checked
 * right after its object is enabled, the overlay canvas after one frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "sdk/widgets/MrecLayoutAdjuster.h"
#include "sdk/widgets/OverlayCanvas.h"
#include "tests/sdk/SdkTestSupport.h"

namespace sdktest {
namespace {

// The value travels as the text "true" or "false", with the Boolean type named beside it.
std::string BannersActive(bool active) {
    return std::string(R"({"remoteDefaults": [{"key": "ad_banner_active", "type": "Boolean", "value": ")") +
           (active ? "true" : "false") + R"("}]})";
}

// A screen's content box between anchors (0.1, 0.2) and (0.8, 0.7), with the
// adjuster built dormant and then woken, as a screen prefab copy would be.
struct AdjustedBox {
    engine::RectTransform* box = nullptr;
    Ovix::MrecLayoutAdjuster* adjuster = nullptr;

    explicit AdjustedBox(float minAnchorLeftBottom) {
        engine::GameObject* screen = engine::GameObject::CreateUI("Screen");
        // The adjuster does its work when its object is enabled, so the object stays inactive
        // until both the box and the minimum are set.
        screen->SetActive(false);
        box = engine::ui::Panel(screen, "Content", {0.1f, 0.2f}, {0.8f, 0.7f});
        adjuster = screen->AddComponent<Ovix::MrecLayoutAdjuster>();
        adjuster->_rectBoxContent = box;
        adjuster->_minAnchorLeftBottom = minAnchorLeftBottom;
        screen->SetActive(true);
    }
};

// Compares with float tolerance, since an anchor reached by adding, such as 0.7 + 0.2, need not
// equal the literal 0.9 bit for bit.
void ExpectAnchors(const engine::RectTransform* box, engine::Vector2 min, engine::Vector2 max) {
    EXPECT_FLOAT_EQ(box->anchorMin().x, min.x);
    EXPECT_FLOAT_EQ(box->anchorMin().y, min.y);
    EXPECT_FLOAT_EQ(box->anchorMax().x, max.x);
    EXPECT_FLOAT_EQ(box->anchorMax().y, max.y);
}

TEST(MrecLayoutAdjusterTest, WithBannersOnTheBoxKeepsItsAnchors) {
    SdkWorld sdk(R"({"SDK_AUTO_INIT": false})", BannersActive(true));
    sdk.Build();
    engine::Screen::SetResolution(1080, 1920);
    AdjustedBox adjusted(-1.0f);
    ExpectAnchors(adjusted.box, {0.1f, 0.2f}, {0.8f, 0.7f});
}

TEST(MrecLayoutAdjusterTest, WithBannersOffTheBoxGrowsOverTheirRoom) {
    struct Case {
        int width, height;
        float minAnchorLeftBottom;
        engine::Vector2 min, max;
    };
    // With -1 the gain equals the box's own lower anchor on that axis: 0.7 + 0.2 = 0.9 in
    // portrait, 0.8 + 0.1 = 0.9 in landscape. With 0.05 the upper anchors stay and one lower
    // anchor takes that value: the bottom in portrait, the left in landscape.
    const Case cases[] = {
        {1080, 1920, -1.0f, {0.1f, 0.2f}, {0.8f, 0.9f}},  // portrait: the top edge rises
        {1920, 1080, -1.0f, {0.1f, 0.2f}, {0.9f, 0.7f}},  // landscape: the right edge moves out
        {1080, 1920, 0.05f, {0.1f, 0.05f}, {0.8f, 0.7f}}, // a positive minimum: the bottom edge drops
        {1920, 1080, 0.05f, {0.05f, 0.2f}, {0.8f, 0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " min " << c.minAnchorLeftBottom);
        SdkWorld sdk(R"({"SDK_AUTO_INIT": false})", BannersActive(false));
        sdk.Build();
        engine::Screen::SetResolution(c.width, c.height);
        AdjustedBox adjusted(c.minAnchorLeftBottom);
        ExpectAnchors(adjusted.box, c.min, c.max);
    }
}

TEST(MrecLayoutAdjusterTest, EachEnableStartsAgainFromTheRememberedAnchors) {
    SdkWorld sdk(R"({"SDK_AUTO_INIT": false})", BannersActive(false));
    sdk.Build();
    engine::Screen::SetResolution(1080, 1920);
    AdjustedBox adjusted(-1.0f);
    engine::GameObject* screen = adjusted.adjuster->gameObject();
    // Disabled before the shape changes, so the landscape size is first met by the next enable.
    screen->SetActive(false);
    engine::Screen::SetResolution(1920, 1080);
    screen->SetActive(true);
    // Had the second enable started from the box as already grown, the portrait gain would remain
    // and the upper anchors would be (0.9, 0.9).
    ExpectAnchors(adjusted.box, {0.1f, 0.2f}, {0.9f, 0.7f});
}

TEST(OverlayCanvasTest, SortingOrderFromSettingsAndMatchByScreenShape) {
    struct Case {
        int width, height;
        float match;
    };
    // A match of 0 scales by width and 1 by height. 1536 / 2048 is 0.75 and 1080 / 1920 is 0.5625:
    // both are portrait, yet they need opposite matches, so orientation alone can't decide.
    const Case cases[] = {
        {1536, 2048, 1.0f}, // tablet, portrait: height
        {2048, 1536, 0.0f}, // tablet, landscape: width
        {1080, 1920, 0.0f}, // phone, portrait: width
        {1920, 1080, 1.0f}, // phone, landscape: height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        SdkWorld sdk(R"({"SDK_AUTO_INIT": false, "OVERLAY_CANVAS_ORDER": 321})");
        sdk.Build();
        engine::Screen::SetResolution(c.width, c.height);
        // Starts with order 0 and match 0.5, which no case expects, so a component that did
        // nothing would fail.
        engine::GameObject* root = engine::ui::Canvas("Overlay", 0, {1080.0f, 1920.0f}, 0.5f);
        auto* overlay = root->AddComponent<Ovix::OverlayCanvas>();
        overlay->_canvasUI = root->GetComponent<engine::Canvas>();
        sdk.world.Step();
        EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder(), 321);
        EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight(), c.match);
    }
}

TEST(OverlayCanvasTest, ACanvasWithoutScalerOnlyTakesTheOrder) {
    SdkWorld sdk(R"({"SDK_AUTO_INIT": false, "OVERLAY_CANVAS_ORDER": 77})");
    sdk.Build();
    // Put together by hand so that it has no CanvasScaler; the component must cope with that and
    // still set the order.
    engine::GameObject* root = engine::GameObject::CreateUI("Overlay");
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<Ovix::OverlayCanvas>()->_canvasUI = canvas;
    sdk.world.Step();
    EXPECT_EQ(canvas->sortingOrder(), 77);
}

} // namespace
} // namespace sdktest
