/*
 * Checks the CanvasUtils conversions against a scene whose numbers can be worked out by hand. The
 * base fixture builds an orthographic camera and a free-standing canvas rectangle, both for a 1080
 * x 1920 screen, and the tests feed it viewport points with known canvas positions. The derived
 * fixture adds a root UI and the kernel hub on top, for the calls whose result depends on the root
 * canvas. The engine world must exist before objects are created, so the fixtures hold it as a
 * member and build the objects in SetUp.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/ModuleType.h"
#include "framework/presentation/CanvasUtils.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace PresentationTest {
namespace {

using engine::Vector2;
using engine::Vector3;
using Kivo::CanvasUtils;

// Compares axis by axis with non-fatal checks, so one failure still reports the other axes.
// Callers loosen the tolerance for results far from the pivot: a viewport error of 0.00002 already
// becomes about 0.04 units over a height of 1920.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CanvasUtilsTest : public ::testing::Test {
protected:
    // The camera stands at z = -10 and the rectangle has the same size as the screen, so one
    // canvas unit matches one pixel. With the pivot in the middle, canvas positions run from -540
    // to 540 across and from -960 to 960 upwards.
    void SetUp() override {
        engine::Screen::SetResolution(1080, 1920);
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        engine::GameObject* canvasObject = engine::GameObject::CreateUI("CanvasRect");
        canvasRect = static_cast<engine::RectTransform*>(canvasObject->transform());
        canvasRect->SetSizeDelta(Vector2(1080.0f, 1920.0f));
        canvasRect->SetPivot(Vector2(0.5f, 0.5f));
    }
    // The depth of 10 is measured from the camera, which puts the point on the world plane z = 0.
    // Needs the camera made by SetUp.
    Vector3 ViewportPoint(float x, float y) const { return camera->ViewportToWorldPoint(Vector3(x, y, 10.0f)); }

    // Constructed before SetUp runs and, as a base class member, destroyed after the members of a
    // derived fixture.
    engine::testing::World world;
    engine::Camera* camera = nullptr;
    engine::RectTransform* canvasRect = nullptr;
};

TEST_F(CanvasUtilsTest, WorldPositionsMapOntoTheCanvasAroundItsPivot) {
    const Vector2 centre = CanvasUtils::WorldToCanvasPosition(canvasRect, camera, ViewportPoint(0.5f, 0.5f));
    EXPECT_NEAR(centre.x, 0.0f, 0.01f);
    EXPECT_NEAR(centre.y, 0.0f, 0.01f);
    // The offset from the pivot is scaled by the rectangle's size: (1 - 0.5) * 1080 = 540 and (1 -
    // 0.5) * 1920 = 960. The lower left corner gives the same values negated.
    const Vector2 corner = CanvasUtils::WorldToCanvasPosition(canvasRect, camera, ViewportPoint(1.0f, 1.0f));
    EXPECT_NEAR(corner.x, 540.0f, 0.05f);
    EXPECT_NEAR(corner.y, 960.0f, 0.05f);
    const Vector2 lowerLeft = CanvasUtils::WorldToCanvasPosition(canvasRect, camera, ViewportPoint(0.0f, 0.0f));
    EXPECT_NEAR(lowerLeft.x, -540.0f, 0.05f);
    EXPECT_NEAR(lowerLeft.y, -960.0f, 0.05f);
}

TEST_F(CanvasUtilsTest, TransformsAreRemappedIntoTheirParentsSpace) {
    engine::GameObject* marker = engine::GameObject::CreateUI("Marker", canvasRect);
    marker->transform()->SetPosition(ViewportPoint(0.5f, 0.5f));
    // This overload takes a transform and returns a Vector3. The marker is a child of the canvas
    // rectangle, so its parent's space is the canvas space and the numbers match those of the
    // point overload.
    ExpectNear(CanvasUtils::WorldToCanvasPosition(canvasRect, camera, marker->transform()), Vector3(0.0f, 0.0f, 0.0f));
    marker->transform()->SetPosition(ViewportPoint(1.0f, 1.0f));
    ExpectNear(CanvasUtils::WorldToCanvasPosition(canvasRect, camera, marker->transform()),
               Vector3(540.0f, 960.0f, 0.0f), 0.1f);
}

TEST_F(CanvasUtilsTest, CanvasAndCanvasCameraLookUps) {
    engine::GameObject* overlay = engine::GameObject::CreateUI("Overlay");
    auto* overlayCanvas = overlay->AddComponent<engine::Canvas>();
    engine::GameObject* child = engine::GameObject::CreateUI("Child", overlay->transform());
    engine::GameObject* grandChild = engine::GameObject::CreateUI("GrandChild", child->transform());
    // The canvas sits two levels up, so the search has to go past the direct parent.
    EXPECT_EQ(CanvasUtils::GetCanvas(grandChild->transform()), overlayCanvas);
    // An overlay canvas yields no camera. The lookup also gives null when there is no canvas above
    // at all, as for the camera's own transform below, so a null camera alone doesn't tell the two
    // cases apart.
    EXPECT_EQ(CanvasUtils::GetCanvasCamera(grandChild->transform()), nullptr);
    EXPECT_EQ(CanvasUtils::GetCanvas(camera->transform()), nullptr);
    EXPECT_EQ(CanvasUtils::GetCanvasCamera(camera->transform()), nullptr);

    engine::GameObject* seen = engine::GameObject::CreateUI("Seen");
    auto* seenCanvas = seen->AddComponent<engine::Canvas>();
    // The camera is handed out for a canvas in camera mode that has one assigned; both settings
    // are made before the lookup from the child.
    seenCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    seenCanvas->SetWorldCamera(camera);
    engine::GameObject* item = engine::GameObject::CreateUI("Item", seen->transform());
    EXPECT_EQ(CanvasUtils::GetCanvasCamera(item->transform()), camera);
}

TEST_F(CanvasUtilsTest, SwitchToRectTransformGivesTheLocalPositionInTheOther) {
    engine::GameObject* from = engine::GameObject::CreateUI("From");
    engine::GameObject* to = engine::GameObject::CreateUI("To");
    from->transform()->SetPosition(Vector3(100.0f, 200.0f, 0.0f));
    to->transform()->SetPosition(Vector3(50.0f, 50.0f, 0.0f));
    // The result is the source's position as seen from the target: (100 - 50, 200 - 50) = (50,
    // 150).
    const Vector2 local = CanvasUtils::SwitchToRectTransform(static_cast<engine::RectTransform*>(from->transform()),
                                                             static_cast<engine::RectTransform*>(to->transform()));
    EXPECT_NEAR(local.x, 50.0f, 0.01f);
    EXPECT_NEAR(local.y, 150.0f, 0.01f);
}

// Conversions that read the root canvas's mode through the UI module.
class CanvasUtilsModuleTest : public CanvasUtilsTest {
protected:
    // The base SetUp comes first because the tests need its camera. The root scene is built before
    // the hub, so the root UI already exists when the UI module is created.
    void SetUp() override {
        CanvasUtilsTest::SetUp();
        scene = BuildRootScene();
        modules = std::make_unique<Kivo::MainModules>();
        modules->SetModules(Kivo::ModuleType::UIManager);
        Kivo::MainBuilder::CreateHub(modules.get(), nullptr);
    }
    RootScene scene;
    // The hub gets only the raw pointer; the fixture keeps ownership for the length of the test.
    std::unique_ptr<Kivo::MainModules> modules;
};

TEST_F(CanvasUtilsModuleTest, CameraModeGoesThroughTheMainCameraAndWarnsBehindIt) {
    scene.canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    scene.canvas->SetWorldCamera(camera);
    engine::GameObject* target = engine::GameObject::Create("Target");

    // The camera is at z = -10 and the target at z = -20, so it lies behind. The call then gives
    // the zero vector, which is also a valid position; the warning is what marks the failure.
    target->transform()->SetPosition(Vector3(0.0f, 0.0f, -20.0f));
    ExpectNear(CanvasUtils::ConvertToUICameraSpace(target->transform(), camera, camera), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Warning,
                                      "Object is behind the main camera, unable to convert position."));

    // Without this the warning of the first half would still be in the log and the check for its
    // absence would fail.
    world.logs().Clear();
    target->transform()->SetPosition(Vector3(1.0f, 2.0f, 5.0f));
    // One camera plays both roles here, so x and y come back unchanged and only the depth moves,
    // from 5 to 0.
    ExpectNear(CanvasUtils::ConvertToUICameraSpace(target->transform(), camera, camera), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_FALSE(world.logs().Contains("behind the main camera"));

    // FlexPosition brings the point to the UI camera's distance.
    ExpectNear(CanvasUtils::FlexPosition(target->transform(), camera), Vector3(1.0f, 2.0f, 0.0f));
}

TEST_F(CanvasUtilsModuleTest, OverlayModeUsesThePointInTheTargetsRectangle) {
    engine::GameObject* target = engine::GameObject::CreateUI("Target");
    target->transform()->SetPosition(Vector3(300.0f, 400.0f, 0.0f));
    // The root canvas keeps the mode BuildRootScene left it in, so no camera projection takes part
    // and the position comes back as it was. That is why the UI camera may be null in the next
    // call.
    ExpectNear(CanvasUtils::FlexPosition(target->transform(), camera), Vector3(300.0f, 400.0f, 0.0f));
    ExpectNear(CanvasUtils::ConvertToUICameraSpace(target->transform(), camera, nullptr),
               Vector3(300.0f, 400.0f, 0.0f));
    // A target without a rectangle has no point in it.
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    plain->transform()->SetPosition(Vector3(300.0f, 400.0f, 0.0f));
    ExpectNear(CanvasUtils::FlexPosition(plain->transform(), camera), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(CanvasUtilsModuleTest, PointerOverUITestsRaycastAtTheMouse) {
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", scene.container);
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    // Anchors and pivot in the lower left corner make the panel cover 0 to 500 on both axes, so
    // (100, 100) is inside and (900, 1500) is outside.
    rect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
    rect->SetPivot(Vector2(0.0f, 0.0f));
    rect->SetSizeDelta(Vector2(500.0f, 500.0f));
    panel->AddComponent<engine::Image>();
    world.input().SetPointerMode(engine::testing::PointerMode::Mouse);

    world.input().MoveTo(Vector2(100.0f, 100.0f));
    // The pointer's move has to be processed by the running frames before the queries can see it.
    world.Step(2);
    EXPECT_TRUE(CanvasUtils::IsPointerOverUIObject());
    EXPECT_TRUE(CanvasUtils::IsPointerOverUI());

    world.input().MoveTo(Vector2(900.0f, 1500.0f));
    world.Step(2);
    EXPECT_FALSE(CanvasUtils::IsPointerOverUIObject());
    EXPECT_FALSE(CanvasUtils::IsPointerOverUI());
}

} // namespace
} // namespace PresentationTest
