#include <gtest/gtest.h>

#include <memory>

#include "engine/outside/MediationStandIn.h"
#include "engine/outside/TestAdViews.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/render/GpuTestSupport.h"

namespace {

using engine::Rect;
using engine::Vector2;
using namespace engine::outside;

// Where the nine anchors and a dp point put a view, inside a safe area that
// leaves 10 pixels on the left, 20 at the bottom, 30 on the right and 40 at
// the top of a 400 x 800 screen.
TEST(TestAdViewRectTest, AViewSitsAtItsAnchorOrDpPointInsideTheSafeArea) {
    engine::testing::World world;
    engine::Screen::SetResolution(400, 800);
    engine::Screen::SetSafeArea(Rect(10.0f, 20.0f, 360.0f, 740.0f));
    const Vector2 sizeDp(50.0f, 25.0f);  // 100 x 50 pixels at a density of 2
    struct Case {
        MediationViewPosition position;
        Rect expected;
    };
    const Case cases[] = {
        {MediationViewPosition::TopLeft, Rect(10, 710, 100, 50)},     {MediationViewPosition::TopCenter, Rect(140, 710, 100, 50)},
        {MediationViewPosition::TopRight, Rect(270, 710, 100, 50)},   {MediationViewPosition::CenterLeft, Rect(10, 365, 100, 50)},
        {MediationViewPosition::Centered, Rect(140, 365, 100, 50)},   {MediationViewPosition::CenterRight, Rect(270, 365, 100, 50)},
        {MediationViewPosition::BottomLeft, Rect(10, 20, 100, 50)},   {MediationViewPosition::BottomCenter, Rect(140, 20, 100, 50)},
        {MediationViewPosition::BottomRight, Rect(270, 20, 100, 50)},
    };
    for (const Case& c : cases) {
        MediationViewState state;
        state.position = c.position;
        EXPECT_EQ(TestAdViewRect(state, sizeDp, 2.0f), c.expected) << static_cast<int>(c.position);
    }

    // A dp point is the view's top-left corner, measured from the safe area's top-left.
    MediationViewState atPoint;
    atPoint.dpPoint = std::make_pair(5.0f, 10.0f);
    EXPECT_EQ(TestAdViewRect(atPoint, sizeDp, 2.0f), Rect(20, 690, 100, 50));
}

// The stand-in in use on a 360 x 640 headless screen of 320 dpi: two pixels
// to the dp, so a banner is 360 x 100 pixels.
class TestAdViewsTest : public gputest::HeadlessTarget {
protected:
    void SetUp() override {
        Open(360, 640);
        if (!surface) return;
        engine::Screen::SetDpi(320.0f);
        MediationNetwork::Use(standIn);
    }

    // Pixels inside `area` whose red channel is below `below`.
    int CountDarkerThan(Rect area, int below) const {
        const auto frame = Frame();
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
                count += frame.at(static_cast<std::size_t>(y * surface->width() + x)).r < below ? 1 : 0;
            }
        }
        return count;
    }

    // A grey box reaching the corners of `area`, with its label's dark text inside.
    void ExpectLabelledBox(Rect area) const {
        const int left = static_cast<int>(area.x), bottom = static_cast<int>(area.y);
        const int right = static_cast<int>(area.xMax()) - 1, top = static_cast<int>(area.yMax()) - 1;
        gputest::ExpectColor(Pixel(left, bottom), 158, 158, 158);
        gputest::ExpectColor(Pixel(right, top), 158, 158, 158);
        EXPECT_GT(CountDarkerThan(area, 100), 100) << "the label's text is drawn";
    }

    std::shared_ptr<MediationStandIn> standIn = std::make_shared<MediationStandIn>();
};

TEST_F(TestAdViewsTest, AShownBannerIsALabelledGreyBoxAtTheBottomAndAHiddenOneLeavesNothing) {
    if (!surface) return;
    standIn->CreateView(MediationViewFormat::Banner, "banner", MediationViewPosition::BottomCenter);
    world.Step(2);
    EXPECT_EQ(LitPixels(), 0) << "created but not shown";

    standIn->ShowView(MediationViewFormat::Banner, "banner");
    world.Step(2);
    ExpectLabelledBox(Rect(0, 0, 360, 100));
    EXPECT_EQ(LitPixels(), 360 * 100) << "the box and nothing else";

    standIn->HideView(MediationViewFormat::Banner, "banner");
    world.Step(2);
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(TestAdViewsTest, ViewsDrawAboveTheGameAndUnderTheFullScreenTestAd) {
    if (!surface) return;
    engine::Screen::SetDpi(160.0f);  // one pixel to the dp: the MREC is 300 x 250 pixels
    engine::ui::Image(engine::ui::Canvas("Game", 30000), "Backdrop", engine::Color::white);
    standIn->CreateMRecAt("mrec", 30.0f, 20.0f);
    standIn->ShowView(MediationViewFormat::MRec, "mrec");
    world.Step(2);
    ExpectLabelledBox(Rect(30, 640 - 20 - 250, 300, 250));
    gputest::ExpectColor(Pixel(29, 619), 255, 255, 255);
    gputest::ExpectColor(Pixel(30, 620), 255, 255, 255);

    standIn->LoadAd(MediationAdFormat::Interstitial, "inter");
    world.StepSeconds(1.1f);
    standIn->ShowAd(MediationAdFormat::Interstitial, "inter");
    world.Step(2);
    ASSERT_TRUE(standIn->IsOverlayOpen());
    EXPECT_LT(Pixel(30, 619).r, 60) << "the full-screen ad covers the MREC";
}

} // namespace
