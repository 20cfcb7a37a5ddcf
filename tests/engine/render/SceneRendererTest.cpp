/*
 * Draws small scenes into a headless surface and checks the resulting pixels, so cameras, sorting,
 * masks and screen capture are tested together through to the finished frame. The fixture opens
 * the surface and adds a camera that covers it; a test then places sprites, calls world.Step() to
 * draw a frame and reads pixels back. Changes to the scene show only after another Step. Each
 * fixture test returns at once when there is no surface. The last test runs without one on
 * purpose.
 */
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GpuTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Sprite;
using engine::SpriteMaskInteraction;
using engine::SpriteRenderer;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;
using gputest::ExpectColor;

// A 16 x 16 target looked at by an orthographic camera where one world unit
// is one pixel, (0, 0) at the lower-left corner.
class SceneRendererTest : public gputest::HeadlessTarget {
protected:
    Camera* camera = nullptr;

    void SetUp() override {
        Open(16, 16);
        // Without a surface the camera stays null, so a test has to check surface before it
        // touches camera.
        if (!surface) return;
        camera = AddCamera(0.0f, Color(0, 0, 0, 1));
    }

    static Camera* AddCamera(float depth, Color background) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(Vector3(8.0f, 8.0f, -10.0f));
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(true);
        // The orthographic size is half the visible height: 8 around a centre of (8, 8) shows 0 to
        // 16 on both axes of the square target.
        cam->SetOrthographicSize(8.0f);
        cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(background);
        cam->SetDepth(depth);
        return cam;
    }

    static std::shared_ptr<Sprite> SolidSprite(int size, Color32 color) {
        auto texture = Texture2D::Create(size, size, engine::TextureFormat::RGBA32, false);
        texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size * size), color));
        // Point filtering keeps texel edges hard, so a pixel near an edge still has the exact
        // colour the tests compare.
        texture->filterMode = engine::FilterMode::Point;
        texture->Apply();
        // One pixel per unit with a centred pivot: a sprite of size 8 at (8, 8) covers 4 to 12 on
        // both axes.
        return Sprite::Create(texture, Vector2(0.5f, 0.5f), 1.0f);
    }

    // A sprite of `size` pixels centred at (x, y).
    static SpriteRenderer* AddSprite(float x, float y, int size, Color32 color, int order = 0) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(Vector3(x, y, 0.0f));
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(SolidSprite(size, color));
        renderer->SetSortingOrder(order);
        return renderer;
    }
};

TEST_F(SceneRendererTest, HigherOrderDrawsOnTopWhateverTheCreationOrder) {
    if (!surface) return;
    // The green sprite is created first but has the higher order, so drawing by creation alone
    // would leave red on top and fail.
    AddSprite(8, 8, 8, Color32(0, 255, 0, 255), 1);
    AddSprite(8, 8, 8, Color32(255, 0, 0, 255), 0);
    world.Step();
    ExpectColor(Pixel(8, 8), 0, 255, 0);
    ExpectColor(Pixel(1, 1), 0, 0, 0);
}

TEST_F(SceneRendererTest, CamerasDrawByDepthAndInsideTheirRect) {
    if (!surface) return;
    AddSprite(8, 8, 16, Color32(255, 0, 0, 255));
    Camera* left = AddCamera(1.0f, Color(0, 0, 1, 1));
    // The rect is in fractions of the target: a width of 0.5 is pixels 0 to 7, so x = 3 belongs to
    // this camera and x = 12 does not.
    left->SetRect(engine::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    left->SetCullingMask(0);  // clears its half and draws nothing there
    world.Step();
    ExpectColor(Pixel(3, 8), 0, 0, 255);
    ExpectColor(Pixel(12, 8), 255, 0, 0);

    // Below the main camera's depth of 0, so this half is cleared to blue first and then covered
    // by the main camera's red sprite.
    left->SetDepth(-1.0f);  // now the full-screen camera draws over it
    world.Step();
    ExpectColor(Pixel(3, 8), 255, 0, 0);
}

TEST_F(SceneRendererTest, SpriteTurnedHalfAboutYShowsMirrored) {
    if (!surface) return;
    auto texture = Texture2D::Create(2, 1, engine::TextureFormat::RGBA32, false);
    texture->SetPixels32({Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)});
    texture->filterMode = engine::FilterMode::Point;
    texture->Apply();
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition(Vector3(8, 8, 0));
    // The 2 x 1 texture becomes 8 x 4 units around (8, 8): red covers x from 4 to 8 and blue from
    // 8 to 12. The half turn swaps them and shows the quad's back, so this also fails if back
    // faces are dropped.
    go->transform()->SetLocalScale(Vector3(4, 4, 1));
    go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(texture, Vector2(0.5f, 0.5f), 1.0f));
    world.Step();
    ExpectColor(Pixel(5, 8), 255, 0, 0);
    go->transform()->SetEulerAngles(Vector3(0, 180, 0));
    world.Step();
    ExpectColor(Pixel(5, 8), 0, 0, 255);
    ExpectColor(Pixel(10, 8), 255, 0, 0);
}

TEST_F(SceneRendererTest, SpriteMaskLimitsSpritesByTheirInteraction) {
    if (!surface) return;
    // The mask covers the left half; the sprites cover everything.
    GameObject* maskObject = GameObject::Create("Mask");
    maskObject->transform()->SetPosition(Vector3(4, 8, 0));
    // Stretches the 8 x 8 mask to 8 x 16, which at (4, 8) covers x from 0 to 8 over the full
    // height.
    maskObject->transform()->SetLocalScale(Vector3(1, 2, 1));
    maskObject->AddComponent<engine::SpriteMask>()->SetSprite(SolidSprite(8, Color32(255, 255, 255, 255)));

    for (const gputest::MaskInteractionCase& c : gputest::kMaskInteractionCases) {
        SpriteRenderer* sprite = AddSprite(8, 8, 16, Color32(255, 255, 255, 255));
        sprite->SetMaskInteraction(c.interaction);
        world.Step();
        SCOPED_TRACE(static_cast<int>(c.interaction));
        EXPECT_EQ(Pixel(3, 8).r, c.insideLit ? 255 : 0);
        EXPECT_EQ(Pixel(12, 8).r, c.outsideLit ? 255 : 0);
        EXPECT_EQ(Pixel(12, 8).g, c.outsideLit ? 255 : 0) << "the mask itself is never seen";
        // Removed at once, since a white sprite left over from one case would light pixels that
        // the next case expects to be dark.
        engine::Object::DestroyImmediate(sprite->gameObject());
    }
}

TEST_F(SceneRendererTest, SpriteOutsideTheMaskRangeIsUntouched) {
    if (!surface) return;
    auto* mask = GameObject::Create("Mask")->AddComponent<engine::SpriteMask>();
    mask->transform()->SetPosition(Vector3(4, 8, 0));
    mask->SetSprite(SolidSprite(8, Color32(255, 255, 255, 255)));
    // The mask acts on orders 0 to 5 only and the sprite has order 10. Pixel (12, 8) lies outside
    // the mask, so it would be dark if the range were ignored.
    mask->SetCustomRangeActive(true);
    mask->SetBackSortingOrder(0);
    mask->SetFrontSortingOrder(5);
    SpriteRenderer* sprite = AddSprite(8, 8, 16, Color32(255, 255, 255, 255), 10);
    sprite->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    world.Step();
    EXPECT_EQ(Pixel(12, 8).r, 255);
}

TEST_F(SceneRendererTest, ScreenshotIsTheFinishedFrameTopRowFirst) {
    if (!surface) return;
    // Replaces the 16 x 16 surface; the screen resolution and the camera below have to follow the
    // new size.
    surface = engine::RenderSurface::CreateHeadless(3, 2);
    engine::RenderSurface::Attach(surface);
    engine::Screen::SetResolution(3, 2);
    camera->SetBackgroundColor(Color(0, 0, 1, 1));  // bottom row stays blue
    // With a half height of 1 and a 3:2 target, the camera shows x from 0 to 3 and y from 0 to 2,
    // again one unit per pixel.
    camera->transform()->SetPosition(Vector3(1.5f, 1.0f, -10.0f));
    camera->SetOrthographicSize(1.0f);
    auto* top = AddSprite(1.5f, 1.5f, 1, Color32(255, 0, 0, 255));
    // Widens the single pixel to three, so the sprite fills y from 1 to 2, the top row exactly.
    top->transform()->SetLocalScale(Vector3(3, 1, 1));

    const std::string path = world.tempPath() + "/shot.png";
    // The call comes before the frame is drawn, and the file is read only after the Step that
    // draws it.
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(path));
    world.Step();
    const auto bytes = engine::Files::ReadBytes(path);
    ASSERT_TRUE(bytes);
    // The header's colour type (the byte after the bit depth) is 2: RGB, no alpha channel.
    ASSERT_GT(bytes->size(), 25u);
    // Offset 25 follows from the PNG layout: 8 signature bytes, 4 for the chunk length, 4 for its
    // type, 4 each for width and height, and 1 for the bit depth.
    EXPECT_EQ((*bytes)[25], 2);
    const engine::ImageDecodeResult image = engine::ImageCodec::Decode(*bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image.image.width, 3);
    ASSERT_EQ(image.image.height, 2);
    // Four bytes per pixel, red row first. The file holds no alpha, so the decoder supplies the
    // 255 in each fourth byte.
    const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                                0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    EXPECT_EQ(image.image.rgba, expected);

    // The same scene drawn again gives the same bytes.
    const std::string again = world.tempPath() + "/again.png";
    engine::ScreenCapture::CaptureScreenshot(again);
    world.Step();
    EXPECT_EQ(engine::Files::ReadBytes(again), bytes);
}

TEST_F(SceneRendererTest, ReadPixelsReadsTheScreenWhenNoTargetIsActive) {
    if (!surface) return;
    AddSprite(8, 8, 16, Color32(10, 20, 30, 255));
    world.Step();
    Texture2D texture(2, 2);
    // The sprite fills the target, so the whole 2 x 2 block at (4, 4) has its colour.
    texture.ReadPixels(engine::Rect(4, 4, 2, 2), 0, 0);
    ExpectColor(texture.GetPixel32(1, 1), 10, 20, 30);
}

// Uses a bare World instead of the fixture, so no surface is opened. The read must leave the red
// pixel in place, and the screenshot request must report failure through its return value.
TEST(ScreenCaptureWithoutRenderer, ReadPixelsLogsOneErrorAndLeavesTheTexture) {
    engine::testing::World world;
    Texture2D texture(2, 2);
    texture.SetPixel(0, 0, Color(1, 0, 0, 1));
    texture.ReadPixels(engine::Rect(0, 0, 2, 2), 0, 0);
    EXPECT_EQ(world.logs().CountContaining("no screen to read: nothing is drawn in this run"), 1);
    EXPECT_EQ(texture.GetPixel32(0, 0).r, 255);
    EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot(world.tempPath() + "/x.png"));
}

} // namespace
