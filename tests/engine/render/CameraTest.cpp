/*
 * Checks how a Camera maps points between world, screen and viewport, which boxes its frustum
 * planes accept, and which camera counts as the main one. The fixture fixes the screen at 1080 x
 * 1920 before each test, and the expected pixel values are worked out by hand from that size.
 * Screen points have their origin at the bottom left, and their z is the distance in front of the
 * camera in world units, not pixels.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "engine/render/GeometryUtility.h"
#include "engine/testing/World.h"

namespace {

using engine::Bounds;
using engine::Camera;
using engine::GameObject;
using engine::GeometryUtility;
using engine::Quaternion;
using engine::Screen;
using engine::Vector3;

// The tolerance is absolute and applies to each component, so callers pass a larger one for pixels
// than for world units or directions.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(1080, 1920); }

    // The camera belongs to its game object, so tests do not delete the returned pointer. Until a
    // test rotates it, it looks along +z.
    Camera* MakeCamera(Vector3 position, bool orthographic) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        Camera* camera = go->AddComponent<Camera>();
        camera->SetOrthographic(orthographic);
        return camera;
    }

    engine::testing::World world;
};

// One point in both spaces, so that each row can be checked in both directions.
struct OrthoCase {
    Vector3 screen;
    Vector3 world;
};

TEST_F(CameraTest, OrthographicScreenAndWorldPointsRoundTrip) {
    // Size 5 on a 1080 x 1920 screen: 10 units tall, 5.625 units wide,
    // 192 pixels per unit, seen from 10 units in front of z = 0.
    Camera* camera = MakeCamera(Vector3(3.0f, 4.0f, -10.0f), true);
    camera->SetOrthographicSize(5.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
    EXPECT_EQ(camera->pixelWidth(), 1080);
    EXPECT_EQ(camera->pixelHeight(), 1920);

    // To work out a row, take the pixels from the centre (540, 960), divide by 192 and add the
    // camera position. For (732, 960, 4) that is 192 / 192 = 1 unit to the right, x = 4, and depth
    // 4 from z = -10 gives z = -6.
    const OrthoCase cases[] = {
        {Vector3(540.0f, 960.0f, 10.0f), Vector3(3.0f, 4.0f, 0.0f)},
        {Vector3(0.0f, 0.0f, 10.0f), Vector3(3.0f - 2.8125f, -1.0f, 0.0f)},
        {Vector3(1080.0f, 1920.0f, 10.0f), Vector3(3.0f + 2.8125f, 9.0f, 0.0f)},
        {Vector3(270.0f, 1440.0f, 10.0f), Vector3(3.0f - 1.40625f, 6.5f, 0.0f)},
        {Vector3(732.0f, 960.0f, 4.0f), Vector3(4.0f, 4.0f, -6.0f)},
        {Vector3(-192.0f, 2112.0f, 10.0f), Vector3(3.0f - 2.8125f - 1.0f, 10.0f, 0.0f)},  // off screen
    };
    for (const OrthoCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << ", " << c.screen.y);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 1e-4f);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(c.screen)), c.screen, 1e-2f);
    }
    // Viewport points are fractions of the view: 270 / 1080 and 480 / 1920 are both 0.25. The
    // depth passes through unscaled.
    ExpectNear(camera->ScreenToViewportPoint(Vector3(270.0f, 480.0f, 2.0f)), Vector3(0.25f, 0.25f, 2.0f), 1e-6f);
    ExpectNear(camera->ViewportToScreenPoint(Vector3(0.25f, 0.25f, 2.0f)), Vector3(270.0f, 480.0f, 2.0f), 1e-3f);
}

TEST_F(CameraTest, ViewportFollowsTheCameraRectangle) {
    Camera* camera = MakeCamera(Vector3(0.0f, 0.0f, -10.0f), true);
    // Position and size are fractions of the screen, so half of each side gives 540 x 960 pixels.
    camera->SetRect(engine::Rect(0.5f, 0.0f, 0.5f, 0.5f));  // bottom-right quarter
    EXPECT_EQ(camera->pixelWidth(), 540);
    EXPECT_EQ(camera->pixelHeight(), 960);
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    // Screen points count from the corner of the screen, not of the rectangle: the centre is at
    // 540 + 540 / 2 = 810 and 960 / 2 = 480.
    ExpectNear(camera->WorldToScreenPoint(Vector3(0.0f, 0.0f, 0.0f)), Vector3(810.0f, 480.0f, 10.0f), 1e-3f);
    // A set aspect overrides the one taken from the rectangle until ResetAspect.
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
}

TEST_F(CameraTest, PerspectiveProjectsTheAxisToTheCentreAndTheEdgeByTheFieldOfView) {
    Camera* camera = MakeCamera(Vector3(1.0f, 2.0f, -10.0f), false);
    // The angle is the full vertical one, so the view opens 30 degrees above and 30 below the
    // axis.
    camera->SetFieldOfView(60.0f);

    ExpectNear(camera->WorldToScreenPoint(Vector3(1.0f, 2.0f, 5.0f)), Vector3(540.0f, 960.0f, 15.0f), 1e-3f);

    // At depth d the top edge of the view is d * tan(30 degrees) above the axis.
    const float depth = 20.0f;
    // About 11.55 units at depth 20, which is world z = 10 seen from z = -10.
    const float top = depth * std::tan(30.0f * engine::Mathf::Deg2Rad);
    ExpectNear(camera->WorldToScreenPoint(Vector3(1.0f, 2.0f + top, 10.0f)), Vector3(540.0f, 1920.0f, depth), 1e-2f);
    ExpectNear(camera->ScreenToWorldPoint(Vector3(540.0f, 1920.0f, depth)), Vector3(1.0f, 2.0f + top, 10.0f), 1e-4f);
    // The same distance below the axis is the bottom edge, where viewport y is 0.
    ExpectNear(camera->WorldToViewportPoint(Vector3(1.0f, 2.0f - top, 10.0f)), Vector3(0.5f, 0.0f, depth), 1e-5f);

    // Behind the camera the depth is negative.
    EXPECT_LT(camera->WorldToScreenPoint(Vector3(1.0f, 2.0f, -20.0f)).z, 0.0f);

    // The ray through the centre starts on the near plane and runs forward.
    const engine::Ray ray = camera->ScreenPointToRay(Vector3(540.0f, 960.0f, 0.0f));
    ExpectNear(ray.origin, Vector3(1.0f, 2.0f, -10.0f + camera->nearClipPlane()), 1e-5f);
    ExpectNear(ray.direction, Vector3(0.0f, 0.0f, 1.0f), 1e-5f);
    // Away from the centre a perspective ray leans outwards, here to the right and up for the top
    // right corner.
    const engine::Ray corner = camera->ScreenPointToRay(Vector3(1080.0f, 1920.0f, 0.0f));
    EXPECT_GT(corner.direction.x, 0.0f);
    EXPECT_GT(corner.direction.y, 0.0f);
}

TEST_F(CameraTest, RotatedCameraLooksAlongItsForward) {
    Camera* camera = MakeCamera(Vector3(0.0f, 0.0f, 0.0f), false);
    // A yaw of 90 degrees turns forward from +z to +x. The camera is at the origin, so a point's x
    // is now its depth.
    camera->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    ExpectNear(camera->WorldToScreenPoint(Vector3(5.0f, 0.0f, 0.0f)), Vector3(540.0f, 960.0f, 5.0f), 1e-3f);
    // Its right is now -z.
    EXPECT_GT(camera->WorldToScreenPoint(Vector3(5.0f, 0.0f, -1.0f)).x, 540.0f);
    ExpectNear(camera->ScreenToWorldPoint(Vector3(540.0f, 960.0f, 5.0f)), Vector3(5.0f, 0.0f, 0.0f), 1e-4f);

    Camera* ortho = MakeCamera(Vector3(0.0f, 0.0f, 0.0f), true);
    ortho->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Orthographic rays are parallel: a pixel on the left edge moves the origin of the ray but
    // leaves its direction forward.
    const engine::Ray ray = ortho->ScreenPointToRay(Vector3(0.0f, 960.0f, 0.0f));
    ExpectNear(ray.direction, Vector3(1.0f, 0.0f, 0.0f), 1e-5f);
    EXPECT_GT(ray.origin.z, 0.0f);  // the left edge lies towards +z
}

TEST_F(CameraTest, FrustumAcceptsBoxesInViewAndRejectsThoseOutside) {
    Camera* camera = MakeCamera(Vector3(0.0f, 0.0f, 0.0f), false);
    // Puts the box at z = 150 further down beyond the far plane.
    camera->SetFarClipPlane(100.0f);
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*camera);

    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(0.0f, 0.0f, 10.0f), Vector3::one)));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(0.0f, 0.0f, -10.0f), Vector3::one)));
    // Crossing the near plane, or straddling the left side, still counts.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(0.0f, 0.0f, 0.0f), Vector3::one)));
    // This box and the next differ only in x, so together they bracket the left side of the view
    // at that depth: the first still reaches in, the second is wholly outside.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(-3.6f, 0.0f, 10.0f), Vector3::one)));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(-5.0f, 0.0f, 10.0f), Vector3::one)));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(0.0f, 0.0f, 150.0f), Vector3::one)));

    // Every plane faces into the view: the point on the axis is on the inside of all six.
    for (const engine::Plane& plane : planes) EXPECT_GT(plane.GetDistanceToPoint(Vector3(0.0f, 0.0f, 50.0f)), 0.0f);

    Camera* ortho = MakeCamera(Vector3(0.0f, 0.0f, -10.0f), true);
    const auto box = GeometryUtility::CalculateFrustumPlanes(*ortho);
    // On a portrait screen the view is taller than wide, so a box 4.5 units up is accepted while
    // one 4 units to the side is rejected.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(box, Bounds(Vector3(2.5f, 4.5f, 0.0f), Vector3::one)));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(box, Bounds(Vector3(4.0f, 0.0f, 0.0f), Vector3::one)));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created before the tagged ones, so a lookup that ignored the tag would return this camera
    // and fail.
    Camera* untagged = MakeCamera(Vector3::zero, true);
    Camera* first = MakeCamera(Vector3::zero, true);
    Camera* second = MakeCamera(Vector3::zero, true);
    first->gameObject()->SetTag(Camera::kMainCameraTag);
    second->gameObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCamerasCount(), 3);

    // A disabled camera drops out of the count as well as out of the search for the main one.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // Deactivating the game object has the same effect as disabling the camera component, which
    // leaves only the untagged camera in the list.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});

    first->SetEnabled(true);  // enabled again: now last in order, still the only main one
    EXPECT_EQ(Camera::main(), first);
    // Takes effect at once, and the pointer must not be used afterwards. The second camera is
    // still inactive, so no main camera is left.
    GameObject::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
