/*
 * Checks how a UI rectangle gets its size and position from its parent, and how that result
 * reaches world and screen space. The tests build a small parent and child tree, set anchors,
 * pivot, size or position, and read the derived values back. Those reads need no frame step,
 * because setters take effect at once here; only a new screen resolution waits for the world to
 * step. Later tests take the same numbers through a scaled canvas, through the screen point
 * helpers, and through the replacement of a plain transform by a rectangle one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Compares size as well as position, so a rectangle with the right corner but the wrong extent
// still fails. The rect is measured from the pivot, which is why x and y are negative for a
// centred pivot.
void ExpectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The cast is unchecked and relies on CreateUI giving the object a RectTransform;
// CreateUiFindsRectTransformByName proves that with a dynamic_cast. Without a parent the rectangle
// is a root.
RectTransform* MakeRect(const char* name, RectTransform* parent = nullptr) {
    return static_cast<RectTransform*>(GameObject::CreateUI(name, parent)->transform());
}

// Inputs and expected results for one placement. Size is the anchor span times the parent size
// plus sizeDelta, and the rect starts at minus pivot times size. The local position is the
// parent's lower left corner, plus the point that the pivot picks between the anchors, plus
// anchoredPosition. Fields are filled by position in the table below, so their order matters.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector3 localPosition;
    Rect rect;
};

class RectPlacement : public ::testing::TestWithParam<PlacementCase> {
protected:
    // A fixture member, so each test gets its own world, built before the test body creates any
    // object.
    engine::testing::World world;
};

// Parent: 200 x 100 with its pivot in the middle, so its rect is (-100, -50, 200, 100).
TEST_P(RectPlacement, PlacesChildInParentRect) {
    const PlacementCase& c = GetParam();
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta(Vector2(200.0f, 100.0f));
    RectTransform* child = MakeRect("Child", parent);
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchoredPosition);

    ExpectNear(child->localPosition(), c.localPosition);
    ExpectNear(child->rect(), c.rect);
}

// TopBarStretch shows the arithmetic: the anchors span the full width and no height, so the size
// is (200 + 0, 0 + 30). With pivot (0.5, 1) the rect starts at (-100, -30), and the pivot lands at
// x = -100 + 0.5 * 200 = 0 and y = -50 + 100 = 50. The names become test name suffixes, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectPlacement,
    ::testing::Values(
        PlacementCase{"CentrePoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {10, 20, 0},
                      {-25, -20, 50, 40}},
        PlacementCase{"BottomLeftPoint", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}, {-95, -45, 0}, {0, 0, 30, 30}},
        PlacementCase{"TopRightPoint", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 10}, {95, 45, 0}, {-20, -10, 20, 10}},
        PlacementCase{"FullStretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {0, 0, 0},
                      {-90, -45, 180, 90}},
        PlacementCase{"TopBarStretch", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 50, 0}, {-100, -30, 200, 30}},
        PlacementCase{"StretchPivotCorner", {0, 0}, {1, 1}, {0, 0}, {10, 0}, {0, 0}, {-90, -50, 0},
                      {0, 0, 200, 100}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

class RectTransformTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(RectTransformTest, OffsetsDescribeEdgesFromAnchors) {
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta(Vector2(200.0f, 100.0f));
    RectTransform* child = MakeRect("Child", parent);
    child->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    // Offsets run from the anchors to the child's edges. Left is -100 + 10 = -90, bottom -50 + 10
    // = -40, right 100 - 30 = 70 and top 50 - 20 = 30. That gives 160 x 70 with its centre, the
    // pivot, at (-10, -5).
    child->SetOffsetMin(Vector2(10.0f, 10.0f));
    child->SetOffsetMax(Vector2(-30.0f, -20.0f));

    ExpectNear(child->rect(), Rect(-80.0f, -35.0f, 160.0f, 70.0f));
    ExpectNear(child->localPosition(), Vector3(-10.0f, -5.0f, 0.0f));
    EXPECT_NEAR(child->offsetMin().x, 10.0f, 1e-4f);
    EXPECT_NEAR(child->offsetMax().y, -20.0f, 1e-4f);
}

TEST_F(RectTransformTest, ParentResizeLaysOutChildrenAgain) {
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta(Vector2(200.0f, 100.0f));
    RectTransform* stretched = MakeRect("Stretched", parent);
    stretched->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    stretched->SetSizeDelta(Vector2(0, 0));
    RectTransform* corner = MakeRect("Corner", stretched);
    corner->SetAnchors(Vector2(1, 1), Vector2(1, 1));
    corner->SetSizeDelta(Vector2(10, 10));

    // Nothing touches the children after this call, so the new size has to travel down two levels
    // by itself: first to the stretched rect, then to the one anchored in its corner.
    parent->SetSizeDelta(Vector2(400.0f, 300.0f));

    ExpectNear(stretched->rect(), Rect(-200.0f, -150.0f, 400.0f, 300.0f));
    // The grandchild follows the corner of the resized middle rect.
    ExpectNear(corner->localPosition(), Vector3(200.0f, 150.0f, 0.0f));
    // Only the derived local position moves. The anchored position is an input of the layout and
    // must come through a parent resize unchanged.
    EXPECT_EQ(corner->anchoredPosition(), Vector2(0.0f, 0.0f));
}

TEST_F(RectTransformTest, WritingLocalPositionMovesAnchoredPosition) {
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta(Vector2(200.0f, 100.0f));
    RectTransform* child = MakeRect("Child", parent);
    child->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    // The anchor point is the parent's lower left corner at (-100, -50), so a local position of
    // (0, 0) is (100, 50) away from it. The depth has no anchor and passes straight through.
    child->SetLocalPosition(Vector3(0.0f, 0.0f, 5.0f));

    EXPECT_EQ(child->anchoredPosition(), Vector2(100.0f, 50.0f));
    EXPECT_FLOAT_EQ(child->anchoredPosition3D().z, 5.0f);
    // And the layout keeps it when the parent rect changes.
    parent->SetSizeDelta(Vector2(400.0f, 100.0f));
    // At width 400 the anchor corner is at (-200, -50), and adding the kept (100, 50) gives (-100,
    // 0).
    ExpectNear(child->localPosition(), Vector3(-100.0f, 0.0f, 5.0f));
}

TEST_F(RectTransformTest, SizeHelpersKeepAnchors) {
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta(Vector2(200.0f, 100.0f));
    RectTransform* child = MakeRect("Child", parent);
    child->SetAnchors(Vector2(0.25f, 0), Vector2(0.75f, 1));
    // The anchors span half of the parent's width, 100, so a width of 150 is reached by setting
    // sizeDelta.x to 50 and leaving the anchors alone.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150.0f);
    EXPECT_NEAR(child->rect().width, 150.0f, 1e-4f);
    EXPECT_NEAR(child->sizeDelta().x, 50.0f, 1e-4f);

    // Unlike the call above, this one does move the anchors: both y anchors go to the chosen edge,
    // so the inset stays fixed to the parent's top.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10.0f, 30.0f);
    EXPECT_EQ(child->anchorMin().y, 1.0f);
    EXPECT_EQ(child->anchorMax().y, 1.0f);
    // Its top edge sits 10 below the parent's top (y 50).
    EXPECT_NEAR(child->localPosition().y + child->rect().yMax(), 40.0f, 1e-4f);
    EXPECT_NEAR(child->rect().height, 30.0f, 1e-4f);
}

TEST_F(RectTransformTest, WorldCornersUnderScaledOverlayCanvas) {
    engine::Screen::SetResolution(1080, 1920);
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    // The canvas takes the factor without a step. One canvas unit now covers two pixels, so a 1080
    // x 1920 screen gives a 540 x 960 root rect.
    scaler->SetScaleFactor(2.0f);
    ASSERT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);

    auto* root = static_cast<RectTransform*>(canvasObject->transform());
    ExpectNear(root->rect(), Rect(-270.0f, -480.0f, 540.0f, 960.0f));
    RectTransform* full = MakeRect("Full", root);
    full->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    full->SetSizeDelta(Vector2(0, 0));
    RectTransform* box = MakeRect("Box", root);
    // The size is left at its default of 100 x 100. On screen the centre is at x = 540 + 10 * 2 =
    // 560 and y = 960, and each half side is 50 * 2 = 100, hence the corners (460, 860) and (660,
    // 1060).
    box->SetAnchoredPosition(Vector2(10.0f, 0.0f));

    // Corners run from bottom left to top left, top right and bottom right.
    auto fullCorners = full->GetWorldCorners();
    ExpectNear(fullCorners[0], Vector3(0, 0, 0));
    ExpectNear(fullCorners[1], Vector3(0, 1920, 0));
    ExpectNear(fullCorners[2], Vector3(1080, 1920, 0));
    ExpectNear(fullCorners[3], Vector3(1080, 0, 0));
    auto boxCorners = box->GetWorldCorners();
    ExpectNear(boxCorners[0], Vector3(460.0f, 860.0f, 0.0f));
    ExpectNear(boxCorners[2], Vector3(660.0f, 1060.0f, 0.0f));

    // Overlay: screen points are world points.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(box, Vector2(500.0f, 900.0f), nullptr));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(box, Vector2(700.0f, 900.0f), nullptr));
    // This point is the box's pivot on screen, so it must map back to the local origin. The result
    // is optional, so it is checked before being read.
    auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(box, Vector2(560.0f, 960.0f), nullptr);
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 0.0f, 1e-3f);
    EXPECT_NEAR(local->y, 0.0f, 1e-3f);
    // Its box on screen, the same while it is inactive.
    ExpectNear(engine::RectTransformUtility::ScreenRect(box), Rect(460.0f, 860.0f, 200.0f, 200.0f));
    box->gameObject()->SetActive(false);
    ExpectNear(engine::RectTransformUtility::ScreenRect(box), Rect(460.0f, 860.0f, 200.0f, 200.0f));
    box->gameObject()->SetActive(true);

    // The canvas follows a new screen size in the next UI update.
    engine::Screen::SetResolution(1440, 2560);
    // Needed here, since the canvas picks up the resolution during the step and not when it is
    // set.
    world.Step();
    ExpectNear(full->GetWorldCorners()[2], Vector3(1440.0f, 2560.0f, 0.0f));
}

TEST_F(RectTransformTest, AddingImageConvertsPlainTransformKeepingRefs) {
    GameObject* parentObject = GameObject::CreateUI("Parent");
    static_cast<RectTransform*>(parentObject->transform())->SetSizeDelta(Vector2(300.0f, 300.0f));
    GameObject* plain = GameObject::Create("Plain", parentObject->transform());
    plain->transform()->SetLocalPosition(Vector3(12.0f, -7.0f, 0.0f));
    // Taken before the conversion, to show that a reference to the old transform leads to the new
    // one afterwards.
    engine::Ref<engine::Transform> before = plain->transform();
    ASSERT_EQ(dynamic_cast<RectTransform*>(plain->transform()), nullptr);

    plain->AddComponent<engine::Image>();

    auto* rect = dynamic_cast<RectTransform*>(plain->transform());
    ASSERT_NE(rect, nullptr);
    ASSERT_TRUE(before);
    EXPECT_EQ(before.Get(), static_cast<engine::Transform*>(rect));
    EXPECT_EQ(before->parent(), parentObject->transform());
    ExpectNear(rect->localPosition(), Vector3(12.0f, -7.0f, 0.0f));
    // The anchors are at the parent's centre, which is also its pivot, so the anchored and local
    // positions are the same numbers.
    EXPECT_EQ(rect->anchoredPosition(), Vector2(12.0f, -7.0f));
    EXPECT_EQ(plain->GetComponent<RectTransform>(), rect);
}

TEST_F(RectTransformTest, CreateUiFindsRectTransformByName) {
    EXPECT_NE(engine::TypeRegistry::FindByFullName("engine.RectTransform"), nullptr);
    EXPECT_NE(dynamic_cast<RectTransform*>(GameObject::CreateUI("Ui")->transform()), nullptr);
}

// Whether a screen point lies in a rect is the local point's answer,
// whatever the pose: the cheap answer for plain overlay rects must agree with
// the exact one on every point, edges and corners included.
TEST_F(RectTransformTest, RectangleContainsScreenPointAgreesWithTheLocalPointInEveryPose) {
    // Padding is read as left, bottom, right, top, and moves each edge inwards. The padded case
    // has -15 on the right, which moves that edge outwards: for the 200 x 100 box the accepted
    // local area is x from -90 to 115 and y from -30 to 45.
    struct Pose {
        const char* name;
        Vector3 scale;
        Vector3 euler;
        engine::Vector4 padding;
    };
    const Pose poses[] = {
        {"plain", Vector3(1, 1, 1), Vector3(0, 0, 0), engine::Vector4::zero},
        {"scaled", Vector3(2.5f, 0.5f, 1), Vector3(0, 0, 0), engine::Vector4::zero},
        {"mirrored", Vector3(-1, 1, 1), Vector3(0, 0, 0), engine::Vector4::zero},
        {"padded", Vector3(1, 1, 1), Vector3(0, 0, 0), engine::Vector4(10, 20, -15, 5)},
        {"turned on screen", Vector3(1, 1, 1), Vector3(0, 0, 30), engine::Vector4::zero},
        {"turned away", Vector3(1, 1, 1), Vector3(0, 60, 0), engine::Vector4::zero},
        {"edge on", Vector3(1, 1, 1), Vector3(0, 90, 0), engine::Vector4::zero},
    };
    RectTransform* parent = MakeRect("Parent");
    parent->SetLocalPosition(Vector3(300.0f, 400.0f, 0.0f));
    for (const Pose& pose : poses) {
        RectTransform* box = MakeRect(pose.name, parent);
        box->SetSizeDelta(Vector2(200.0f, 100.0f));
        box->SetAnchoredPosition(Vector2(37.5f, -12.25f));
        box->SetLocalScale(pose.scale);
        box->SetLocalRotation(engine::Quaternion::Euler(pose.euler.x, pose.euler.y, pose.euler.z));
        const Rect r = box->rect();
        const auto corners = box->GetWorldCorners();
        // The corners are added by hand because the grid misses some edges. Unrotated and
        // unscaled, the box covers x 237.5 to 437.5, which are grid columns, but y 337.75 to
        // 437.75, which no grid row hits.
        std::vector<Vector2> points;
        for (const Vector3& corner : corners) points.emplace_back(corner.x, corner.y);
        for (float x = -100.0f; x <= 800.0f; x += 12.5f)
            for (float y = 100.0f; y <= 700.0f; y += 12.5f) points.emplace_back(x, y);
        int hits = 0;
        for (const Vector2 point : points) {
            const auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(box, point, nullptr);
            // The expected answer: a point with no local point is outside, and testing that first
            // also guards the reads. The comparisons include the edges.
            const bool inside = local && local->x >= r.xMin() + pose.padding.x && local->x <= r.xMax() - pose.padding.z &&
                                local->y >= r.yMin() + pose.padding.y && local->y <= r.yMax() - pose.padding.w;
            hits += inside ? 1 : 0;
            EXPECT_EQ(engine::RectTransformUtility::RectangleContainsScreenPoint(box, point, nullptr, pose.padding), inside)
                << pose.name << " at " << point.x << ", " << point.y;
        }
        // Seen edge on, the rect covers no area on screen, so hits cannot be demanded. For the
        // other poses this check stops the test from passing merely because both answers are false
        // everywhere.
        if (std::string(pose.name) != "edge on") {
            EXPECT_GT(hits, 0) << pose.name;
        }
    }
}

} // namespace
