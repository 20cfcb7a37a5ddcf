/*
 * Exercises the camera, layer, physics and texture helpers against live game objects in a test
 * world. Each test sets up its objects or screen state first, calls the static helpers (or the
 * texture component), and compares the results with hand-computed numbers. Some checks depend on
 * state set earlier in the same test, such as the registered camera size, so their order matters.
 * Error paths are confirmed through the world's log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "framework/kernel/utils/CameraUtils.h"
#include "framework/kernel/utils/LayerUtils.h"
#include "framework/kernel/utils/PhysicsUtils.h"
#include "framework/kernel/utils/TextureUtils.h"
#include "framework/kernel/utils/UtilsTexts.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Kivo::CameraUtils;
using Kivo::LayerUtils;

class SceneUtilsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so each one gets its own world and log.
    engine::testing::World world;
};

TEST_F(SceneUtilsTest, ScaleAgainstTheReferenceScreenPerAxis) {
    struct Case {
        int width, height;
        float x, y;
    };
    // Both rows fit a reference of 1080 by 1920: 2160 / 1080 = 2 and 3840 / 1920 = 2, while 2400 /
    // 1920 = 1.25 changes the y axis alone.
    for (const Case& c : {Case{2160, 3840, 2.0f, 2.0f}, Case{1080, 2400, 1.0f, 1.25f}}) {
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_FLOAT_EQ(CameraUtils::XScale(), c.x);
        EXPECT_FLOAT_EQ(CameraUtils::YScale(), c.y);
    }
}

TEST_F(SceneUtilsTest, RegisteredCameraAreaLimitsAndVisibility) {
    const Vector2 camera(3.0f, 4.0f);
    // Nothing registered: a zero area at the camera position.
    EXPECT_EQ(CameraUtils::GetLimitCamera(camera, CameraUtils::LimitType::MaxLimitX), 3.0f);
    // Edges are inclusive, so even a zero-sized area contains its own centre; 0.1 to the side is
    // already outside.
    EXPECT_TRUE(CameraUtils::IsObjectVisibleOnCamera(camera, Vector3(3.0f, 4.0f, 0.0f)));
    EXPECT_FALSE(CameraUtils::IsObjectVisibleOnCamera(camera, Vector3(3.1f, 4.0f, 0.0f)));

    CameraUtils::SetSize(Vector2(10.0f, 6.0f));
    EXPECT_EQ(CameraUtils::GetSize(), Vector2(10.0f, 6.0f));
    // Limits are the camera position plus or minus half the size: 3 - 10 / 2 = -2 on the left and
    // 4 + 6 / 2 = 7 at the top.
    EXPECT_EQ(CameraUtils::GetLimitCamera(camera, CameraUtils::LimitType::MinLimitX), -2.0f);
    EXPECT_EQ(CameraUtils::GetLimitCamera(camera, CameraUtils::LimitType::MaxLimitY), 7.0f);
    // 9 lies outside the named limits, and the answer is 0 rather than a camera edge.
    EXPECT_EQ(CameraUtils::GetLimitCamera(camera, static_cast<CameraUtils::LimitType>(9)), 0.0f);
    EXPECT_TRUE(CameraUtils::IsObjectVisibleOnCamera(camera, Vector3(8.0f, 1.0f, 0.0f)));  // corner
    // For a point, depth counts: x and y are at the centre, but z = 1 puts it outside. The Bounds
    // overload below ignores depth.
    EXPECT_FALSE(CameraUtils::IsObjectVisibleOnCamera(camera, Vector3(3.0f, 4.0f, 1.0f)));
    // A box touching the right edge, at any depth.
    EXPECT_TRUE(CameraUtils::IsObjectVisibleOnCamera(camera, Bounds(Vector3(9.0f, 4.0f, 5.0f), Vector3(2, 2, 2))));
    // The box is 2 wide, so its left edge sits at 9.1 - 1 = 8.1, just past the right limit of 8.
    // At 9.0 the edges touch and it is still visible.
    EXPECT_FALSE(CameraUtils::IsObjectVisibleOnCamera(camera, Bounds(Vector3(9.1f, 4.0f, 0.0f), Vector3(2, 2, 2))));
}

TEST_F(SceneUtilsTest, OrthographicCameraExtentsAndFocus) {
    GameObject* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height, so 5 gives a height of 10, and the aspect
    // of 0.5 gives a width of 5.
    camera->SetOrthographicSize(5.0f);
    camera->SetAspect(0.5f);
    object->transform()->SetPosition(Vector3(1.0f, 2.0f, -10.0f));

    EXPECT_FLOAT_EQ(CameraUtils::WorldWidth(*camera), 5.0f);
    EXPECT_FLOAT_EQ(CameraUtils::WorldHeight(*camera), 10.0f);
    const engine::Rect rect = CameraUtils::OrthographicVisibleRect(*camera);
    // The rectangle starts at its lower left corner: 1 - 5 / 2 = -1.5 and 2 - 10 / 2 = -3. It
    // therefore ends at x = 3.5 and y = 7, which decides the two point checks below.
    EXPECT_FLOAT_EQ(rect.x, -1.5f);
    EXPECT_FLOAT_EQ(rect.y, -3.0f);
    EXPECT_FLOAT_EQ(rect.width, 5.0f);
    EXPECT_FLOAT_EQ(rect.height, 10.0f);
    EXPECT_TRUE(CameraUtils::IsPointVisible(*camera, Vector3(3.0f, 6.0f, 0.0f)));
    EXPECT_FALSE(CameraUtils::IsPointVisible(*camera, Vector3(4.0f, 2.0f, 0.0f)));

    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(100.0f, 100.0f, 0.0f));
    GameObject* target = GameObject::Create("Target", parent->transform());
    target->transform()->SetLocalPosition(Vector3(7.0f, 8.0f, 9.0f));
    CameraUtils::FocusOn2D(*camera, *target);
    // Focus takes the target's local position, not its world position of (107, 108), and keeps the
    // camera's own z of -10.
    EXPECT_EQ(object->transform()->position(), Vector3(7.0f, 8.0f, -10.0f));
    GameObject* seen = GameObject::Create("Seen");
    seen->transform()->SetPosition(Vector3(8.0f, 9.0f, 0.0f));
    // After the focus the view spans x from 4.5 to 9.5 and y from 3 to 13, so (8, 9) is inside and
    // the parent at (100, 100) is not.
    EXPECT_TRUE(CameraUtils::IsTargetVisible(*seen->transform(), *camera));
    EXPECT_FALSE(CameraUtils::IsTargetVisible(*parent->transform(), *camera));
}

TEST_F(SceneUtilsTest, SortingOrderFromHeight) {
    // The order is the base minus the height, cut to an integer, plus the offset. With the default
    // base of 5000: 5000 - 10.7 = 4989.3, which becomes 4989.
    EXPECT_EQ(LayerUtils::GetSortingOrder(Vector3(0.0f, 10.7f, 0.0f), 0), 4989);
    // An explicit base of 0 gives 0.5, cut to 0, plus the offset 2. Lower objects get higher
    // orders, as the next line shows with 5000 + 3 + 1.
    EXPECT_EQ(LayerUtils::GetSortingOrder(Vector3(0.0f, -0.5f, 0.0f), 2, 0), 2);
    EXPECT_EQ(LayerUtils::GetSortingOrder(Vector3(0.0f, -3.0f, 0.0f), 1), 5004);
}

class LayerAssignmentTest : public SceneUtilsTest {
protected:
    // The base fixture is constructed first, so the world already exists when these objects are
    // created. The middle object is inactive, so a recursive change has to pass through it to
    // reach the grandchild.
    LayerAssignmentTest() {
        root = GameObject::Create("Root");
        child = GameObject::Create("Child", root->transform());
        grandchild = GameObject::Create("Grandchild", child->transform());
        child->SetActive(false);
    }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
};

TEST_F(LayerAssignmentTest, NumberedLayerReachesInactiveDescendantsOnlyWhenAsked) {
    LayerUtils::SetLayer(root, 5);
    EXPECT_EQ(root->layer(), 5);
    // Without the third argument only the root changes; the descendants stay on layer 0.
    EXPECT_EQ(grandchild->layer(), 0);
    LayerUtils::SetLayer(root, 5, true);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
}

TEST_F(LayerAssignmentTest, NamedLayer) {
    LayerUtils::SetLayer(root, "UI");
    EXPECT_EQ(root->layer(), 5);
    // The overload taking a name does not descend to children either.
    EXPECT_EQ(child->layer(), 0);

    LayerUtils::SetLayerAllChildren(child, "UI");
    // Despite its name, the call also moves the object it is given, not just what lies below it.
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
}

TEST_F(LayerAssignmentTest, UnknownLayerNameLogsAnErrorAndChangesNothing) {
    // Layer 3 is neither the default 0 nor the UI layer, so an unwanted write by either call below
    // would show.
    LayerUtils::SetLayer(root, 3, true);
    LayerUtils::SetLayer(root, "NoSuchLayer");
    LayerUtils::SetLayerAllChildren(root, "NoSuchLayer");
    EXPECT_EQ(root->layer(), 3);
    EXPECT_EQ(grandchild->layer(), 3);
    // One error per call, so the recursive version must look the name up once rather than log for
    // every object.
    EXPECT_EQ(world.logs().CountContaining(Kivo::UtilsTexts::kUnknownLayerSuffix), 2);
}

TEST_F(SceneUtilsTest, IsInLayerMaskTestsTheObjectsLayerBit) {
    GameObject* object = GameObject::Create("Masked");
    object->SetLayer(4);
    EXPECT_FALSE(Kivo::PhysicsUtils::IsInLayerMask(*object, 0));
    // -1 has every bit set, so it matches any layer; the last mask below has every bit except the
    // object's own.
    EXPECT_TRUE(Kivo::PhysicsUtils::IsInLayerMask(*object, -1));
    EXPECT_TRUE(Kivo::PhysicsUtils::IsInLayerMask(*object, 1 << 4));
    EXPECT_FALSE(Kivo::PhysicsUtils::IsInLayerMask(*object, ~(1 << 4)));
}

TEST_F(SceneUtilsTest, CheckCollisionsGivesAtMostTenHitsNearestFirstOnCollidingLayers) {
    auto* mover = GameObject::Create("Mover")->AddComponent<engine::BoxCollider2D>();
    mover->SetSize(Vector2(1, 1));
    mover->gameObject()->SetLayer(8);
    // Fifteen boxes in a row to the right, one more on a layer the mover's does not collide with.
    for (int i = 0; i < 15; ++i) {
        auto* box = GameObject::Create("Box" + std::to_string(i))->AddComponent<engine::BoxCollider2D>();
        box->SetSize(Vector2(1, 1));
        box->transform()->SetPosition(engine::Vector3(2.0f + 2.0f * static_cast<float>(i), 0, 0));
    }
    auto* ignored = GameObject::Create("Ignored")->AddComponent<engine::BoxCollider2D>();
    // At x = 1.2 this box stands nearer than Box0 at 2.0, so it would be expected to lead the hits
    // if its layer were not ignored.
    ignored->transform()->SetPosition(engine::Vector3(1.2f, 0, 0));
    ignored->gameObject()->SetLayer(9);
    engine::Physics2D::IgnoreLayerCollision(8, 9, true);

    const auto hits = Kivo::PhysicsUtils::CheckCollisions(*mover, Vector2(1, 0), 100.0f);
    // The farthest box is at x = 30, well within the cast of 100, so it is the cap and not the
    // distance that cuts fifteen hits to ten.
    ASSERT_EQ(hits.size(), 10u);
    EXPECT_EQ(hits.front().collider->name(), "Box0");
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    // Both boxes are 1 wide: the mover's right edge at 0.5 and Box0's left edge at 1.5 leave a gap
    // of 1. The tolerance leaves room for small contact offsets.
    EXPECT_NEAR(hits.front().distance, 1.0f, 0.05f);
}

TEST_F(SceneUtilsTest, SplitTextureGivesFourQuartersFromTheBottomLeft) {
    // Odd sizes are deliberate: integer halves of 5 by 3 are 2 by 1, so the last column and the
    // top row belong to no quarter.
    engine::Texture2D source(5, 3);
    for (int y = 0; y < 3; ++y) {
        // Each pixel's colour encodes its coordinates, so a swapped or shifted quarter cannot
        // compare equal.
        for (int x = 0; x < 5; ++x) source.SetPixel(x, y, engine::Color(x / 10.0f, y / 10.0f, 0.0f, 1.0f));
    }
    auto* utils = GameObject::Create("Utils")->AddComponent<Kivo::TextureUtils>();
    const auto parts = utils->SplitTexture(source);
    ASSERT_EQ(parts.size(), 4u);
    // Lower left corners of the quarters in result order: bottom left, bottom right, top left, top
    // right. For the last one, pixel x = 1 must match source pixel (3, 1).
    const std::vector<Vector2> origins{{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(parts[i]->width(), 2);
        ASSERT_EQ(parts[i]->height(), 1);
        EXPECT_TRUE(parts[i]->mipChain());
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(parts[i]->GetPixel32(x, 0), source.GetPixel32(static_cast<int>(origins[i].x) + x,
                                                                    static_cast<int>(origins[i].y)));
        }
    }

    // An unreadable texture gives an empty list and a log entry instead of parts.
    source.SetReadable(false);
    EXPECT_TRUE(utils->SplitTexture(source).empty());
    EXPECT_TRUE(world.logs().Contains(Kivo::UtilsTexts::kTextureNotReadable));
}

} // namespace
