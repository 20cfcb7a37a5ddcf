/*
 * Draws canvases into a small off-screen target and checks the resulting pixels, covering images,
 * masks, sorting, particles, sprites and text. A test opens a target of a chosen size, builds a
 * hierarchy under a canvas, steps the world to render, then reads pixels back with row 0 at the
 * bottom. Sizes are picked so that edges fall between pixels and the expected counts are exact.
 * Open has to come first, and a test returns early when it leaves no surface, so helpers that open
 * the target are followed by the same check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../render/GpuTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;
using gputest::ExpectColor;

class CanvasDrawingTest : public gputest::HeadlessTarget {
protected:
    // Position and size go to Box, and are relative to the parent's lower-left corner: a child at
    // (-25, -25) of a box at (25, 25) starts at the canvas origin.
    static Image* AddImage(GameObject* parent, float x, float y, float w, float h, Color color = Color::white) {
        Image* image = Box(parent, x, y, w, h)->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    // The test is a plain function pointer, so a lambda passed here can't capture anything.
    static int CountWhere(const std::vector<Color32>& frame, bool (*test)(Color32)) {
        int count = 0;
        for (const Color32& p : frame) count += test(p) ? 1 : 0;
        return count;
    }
};

TEST_F(CanvasDrawingTest, SlicedImageKeepsItsCornersPixelForPixel) {
    Open(100, 100);
    if (!surface) return;
    // A 48 x 48 sprite whose every pixel differs, with a 16-pixel border.
    auto texture = Texture2D::Create(48, 48, engine::TextureFormat::RGBA32, false);
    std::vector<Color32> pixels;
    // Red encodes the column and green the row, in steps of 5. The largest value is 47 * 5 = 235,
    // which still fits a byte, so a pixel read back names the texel it came from.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            pixels.emplace_back(static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 5), 128, 255);
    texture->SetPixels32(pixels);
    // Point filtering keeps neighbouring texels from blending, which the exact comparisons below
    // rely on.
    texture->filterMode = engine::FilterMode::Point;
    texture->Apply();
    Image* image = AddImage(OverlayCanvas(), 0, 0, 100, 100);
    image->SetSprite(Sprite::Create(texture, engine::Rect(0, 0, 48, 48), Vector2(0.5f, 0.5f), 100.0f,
                                    engine::Vector4(16, 16, 16, 16)));
    image->SetType(Image::Type::Sliced);
    world.Step();
    const std::vector<Color32> frame = Frame();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Color32 lowerLeft = frame[static_cast<std::size_t>(y * 100 + x)];
            // The image is 100 wide and its border 16, so the upper-right corner starts at 100 -
            // 16 = 84 on the target and at 48 - 16 = 32 in the sprite. Pixel (84, 84) must
            // therefore read 32 * 5 = 160 in red and green. The stretched middle is not checked.
            const Color32 upperRight = frame[static_cast<std::size_t>((84 + y) * 100 + 84 + x)];
            ASSERT_EQ(lowerLeft.r, x * 5) << x << "," << y;
            ASSERT_EQ(lowerLeft.g, y * 5) << x << "," << y;
            ASSERT_EQ(upperRight.r, (32 + x) * 5) << x << "," << y;
            ASSERT_EQ(upperRight.g, (32 + y) * 5) << x << "," << y;
        }
}

TEST_F(CanvasDrawingTest, RectMaskClipsToItsRect) {
    Open(100, 100);
    if (!surface) return;
    GameObject* clip = Box(OverlayCanvas(), 25, 25, 50, 50);
    clip->AddComponent<engine::RectMask2D>();
    // The child is offset by the clip's own position, so it covers the whole target and the mask
    // alone decides what is lit: 50 * 50 = 2500 pixels.
    AddImage(clip, -25, -25, 100, 100);
    world.Step();
    EXPECT_EQ(LitPixels(), 2500);
    ExpectColor(Pixel(25, 25), 255, 255, 255);
    ExpectColor(Pixel(24, 50), 0, 0, 0);
}

TEST_F(CanvasDrawingTest, HiddenCircleMaskShowsItsSubtreeOnlyInsideTheCircle) {
    Open(32, 32);
    if (!surface) return;
    auto circle = Texture2D::Create(32, 32, engine::TextureFormat::RGBA32, false);
    std::vector<Color32> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 16.0f, dy = static_cast<float>(y) + 0.5f - 16.0f;
            // Distances are taken from pixel centres to the middle at (16, 16). Alpha is the only
            // thing that varies, so the mask's shape has to come from alpha. Pixel (31, 16) has dx
            // = 15.5 and dx * dx = 240.25, above 196, so it is cut although it lies inside the
            // mask's rect.
            pixels.emplace_back(255, 255, 255, dx * dx + dy * dy < 14.0f * 14.0f ? 255 : 0);
        }
    circle->SetPixels32(pixels);
    circle->filterMode = engine::FilterMode::Point;
    circle->Apply();
    Image* maskImage = AddImage(OverlayCanvas(), 0, 0, 32, 32, Color(1, 0, 0, 1));
    maskImage->SetSprite(Sprite::Create(circle));
    maskImage->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    AddImage(maskImage->gameObject(), 0, 0, 32, 32, Color(0, 1, 0, 1));
    world.Step();
    ExpectColor(Pixel(16, 16), 0, 255, 0);  // the child, never the red mask graphic
    ExpectColor(Pixel(0, 0), 0, 0, 0);      // outside the circle nothing changes
    ExpectColor(Pixel(31, 16), 0, 0, 0);
    // Looks over the whole frame, since a red rim could remain at the circle's edge where the
    // single pixels above would miss it.
    EXPECT_EQ(CountWhere(Frame(), [](Color32 p) { return p.r != 0; }), 0);
}

TEST_F(CanvasDrawingTest, NestedMasksIntersectAndASiblingAfterThemIsNotClipped) {
    Open(32, 8);
    if (!surface) return;
    GameObject* canvas = OverlayCanvas();
    Image* outer = AddImage(canvas, 0, 0, 20, 8);
    outer->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    Image* inner = AddImage(outer->gameObject(), 10, 0, 22, 8);
    inner->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    // The offset of -10 undoes the inner mask's position, so this child spans all 32 columns. The
    // outer mask keeps [0, 20) and the inner one [10, 32), which leaves [10, 20) green.
    AddImage(inner->gameObject(), -10, 0, 32, 8, Color(0, 1, 0, 1));
    AddImage(canvas, 0, 0, 32, 4, Color(0, 0, 1, 1));  // after the masks, on the lower half
    world.Step();
    for (int x = 0; x < 32; ++x) {
        SCOPED_TRACE(x);
        // Row 6 is above the blue image and shows the intersection; row 1 lies in it and must be
        // blue in every column, including those both masks would have cut.
        EXPECT_EQ(Pixel(x, 6).g, x >= 10 && x < 20 ? 255 : 0);
        EXPECT_EQ(Pixel(x, 1).b, 255);
    }
}

TEST_F(CanvasDrawingTest, OverlayCanvasesDrawOverEverythingByTheirSortingOrder) {
    Open(16, 16);
    if (!surface) return;
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetPosition(Vector3(0, 0, -10));
    camera->AddComponent<engine::Camera>()->SetOrthographic(true);
    auto* sprite = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    // 1600 pixels at 100 per unit make a sprite 16 units wide. Its order of 1000 is far above both
    // canvases' orders, yet it must stay under them.
    sprite->SetSprite(Sprite::Create(nullptr, engine::Rect(0, 0, 1600, 1600), Vector2(0.5f, 0.5f), 100.0f));
    sprite->SetSortingOrder(1000);
    // The canvas with the higher order is created first, so drawing in creation order would leave
    // green on the left half and fail the check at x = 3.
    AddImage(OverlayCanvas(5), 0, 0, 16, 16, Color(0, 0, 1, 1));
    AddImage(OverlayCanvas(2), 0, 0, 8, 16, Color(0, 1, 0, 1));
    world.Step();
    ExpectColor(Pixel(3, 8), 0, 0, 255);
    ExpectColor(Pixel(12, 8), 0, 0, 255);
}

TEST_F(CanvasDrawingTest, CameraCanvasOnAHigherSortingLayerDrawsOverTheSprites) {
    Open(16, 16);
    if (!surface) return;
    engine::ProjectLayers layers = engine::ProjectLayers::BuiltIn();
    layers.sortingLayers.push_back(engine::SortingLayerEntry{"Front", 7});
    // The layer list has to be in place before the canvas looks up "Front" by name.
    engine::ProjectLayers::Set(layers);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    auto* sprite = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(nullptr, engine::Rect(0, 0, 1600, 1600), Vector2(0.5f, 0.5f), 100.0f));
    sprite->SetSortingOrder(50);

    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The sprite is 10 units from the camera at z = -10, and the canvas plane 20.
    canvas->SetPlaneDistance(20.0f);  // behind the sprite: the layer decides, not the distance
    canvas->SetSortingLayerName("Front");
    Image* image = AddImage(canvasObject, 0, 0, 0, 0, Color(1, 0, 0, 1));
    auto* rect = static_cast<engine::RectTransform*>(image->transform());
    // Anchors from (0, 0) to (0.5, 1) with no size delta make the image cover the left half of the
    // canvas, whatever size the canvas has in its own units.
    rect->SetAnchors(Vector2(0, 0), Vector2(0.5f, 1));
    rect->SetSizeDelta(Vector2(0, 0));
    rect->SetAnchoredPosition(Vector2(0, 0));
    world.Step();
    ExpectColor(Pixel(3, 8), 255, 0, 0);
    ExpectColor(Pixel(12, 8), 255, 255, 255);

    // On the same layer as the sprite the canvas no longer has precedence, and the sprite's order
    // of 50 puts it on top in the half that was red.
    canvas->SetSortingLayerName("Default");
    world.Step();
    ExpectColor(Pixel(3, 8), 255, 255, 255);
}

TEST_F(CanvasDrawingTest, CanvasGroupAlphaHalvesAnImagesAlpha) {
    Open(8, 8);
    if (!surface) return;
    GameObject* group = Box(OverlayCanvas(), 0, 0, 8, 8);
    group->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    AddImage(group, 0, 0, 8, 8);
    world.Step();
    // White at alpha 0.5 over black gives 127.5, expected as 128. The image's own alpha is 1, so
    // the halving comes from the group.
    ExpectColor(Pixel(4, 4), 128, 128, 128);
}

// --- scene renderers under a canvas ---

class CanvasParticlesTest : public CanvasDrawingTest {
protected:
    // One still particle of `size` pixels centred on (x, y) of the canvas.
    static engine::ParticleSystem* AddSpark(GameObject* parent, float x, float y, float size, Color color,
                                            const char* shader = nullptr) {
        GameObject* go = Box(parent, x, y, 0, 0);
        // The object stays inactive until both components are set up, so they aren't enabled with
        // default settings. Emitting comes after activation; with no start speed and no shape, the
        // particle stays at the object's position.
        go->SetActive(false);
        auto* system = go->AddComponent<engine::ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.startSpeed = 0.0f;
        system->main.startSize = size;
        system->main.startColor = color;
        system->shape.enabled = false;
        auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
        // Without a shader name the renderer keeps the material it already has.
        if (shader) renderer->SetSharedMaterial(engine::Material::Create(shader));
        go->SetActive(true);
        system->Emit(1);
        return system;
    }
};

TEST_F(CanvasParticlesTest, ASystemDrawsBetweenTheGraphicsBeforeAndAfterIt) {
    Open(40, 40);
    if (!surface) return;
    GameObject* canvas = OverlayCanvas();
    AddImage(canvas, 0, 0, 40, 40, Color::red);
    AddSpark(canvas, 20, 20, 20, Color::white);  // covers [10, 30) both ways
    // Covers the right half, [20, 40), and so overlaps the right part of the spark. Hierarchy
    // order alone must give red, then white, then blue.
    AddImage(canvas, 20, 0, 20, 40, Color::blue);
    world.Step();
    ExpectColor(Pixel(5, 20), 255, 0, 0);
    ExpectColor(Pixel(15, 20), 255, 255, 255);  // over the image before it
    ExpectColor(Pixel(25, 20), 0, 0, 255);      // under the image after it
    // Row 35 is above the spark, which ends at 30, and column 15 is left of the blue image, so the
    // first image shows through.
    ExpectColor(Pixel(15, 35), 255, 0, 0);
}

TEST_F(CanvasParticlesTest, AnAdditiveBurstBrightensWhatIsUnderIt) {
    Open(40, 40);
    if (!surface) return;
    GameObject* canvas = OverlayCanvas();
    AddImage(canvas, 0, 0, 40, 40, Color(0.25f, 0.25f, 0.25f, 1.0f));
    AddSpark(canvas, 20, 20, 20, Color(0.5f, 0.5f, 0.5f, 1.0f), "Particles/Additive");
    world.Step();
    // The background is stored as 64 and the particle adds 0.5 * 255 = 127.5, giving 191.5,
    // expected as 192. With ordinary blending the opaque particle would replace the background and
    // leave 128.
    ExpectColor(Pixel(20, 20), 192, 192, 192);
    ExpectColor(Pixel(5, 5), 64, 64, 64);
}

TEST_F(CanvasParticlesTest, ASystemInsideAMaskIsClippedByIt) {
    Open(40, 40);
    if (!surface) return;
    Image* maskImage = AddImage(OverlayCanvas(), 0, 0, 20, 40, Color::red);
    maskImage->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    // The spark spans columns [10, 30) and the mask [0, 20), so column 15 is lit and column 25 is
    // cut. The mask image has no sprite, so its full rect counts.
    AddSpark(maskImage->gameObject(), 20, 20, 20, Color::white);
    world.Step();
    ExpectColor(Pixel(15, 20), 255, 255, 255);
    ExpectColor(Pixel(25, 20), 0, 0, 0);
}

TEST_F(CanvasParticlesTest, ASystemUnderRectMasksIsClippedToTheirIntersection) {
    Open(40, 40);
    if (!surface) return;
    GameObject* outer = Box(OverlayCanvas(), 0, 0, 20, 40);
    outer->AddComponent<engine::RectMask2D>();
    GameObject* inner = Box(outer, 0, 15, 40, 10);
    inner->AddComponent<engine::RectMask2D>();
    // (20, 5) inside the inner box is (20, 20) on the canvas. The outer rect keeps columns [0, 20)
    // and the inner one rows [15, 25), hence 20 * 10 lit pixels.
    AddSpark(inner, 20, 5, 40, Color::white);  // would cover the whole target
    world.Step();
    EXPECT_EQ(LitPixels(), 20 * 10);
    ExpectColor(Pixel(0, 15), 255, 255, 255);
    // The last lit corner of the intersection; the two pixels after it are the first ones outside,
    // one beyond the right edge and one above the top.
    ExpectColor(Pixel(19, 24), 255, 255, 255);
    ExpectColor(Pixel(20, 20), 0, 0, 0);
    ExpectColor(Pixel(10, 25), 0, 0, 0);
}

// Sprites under a canvas, and a sprite mask under the same canvas covering
// the left half of a 16 x 16 target.
class CanvasSpriteMaskTest : public CanvasDrawingTest {
protected:
    GameObject* canvas = nullptr;
    engine::SpriteMask* mask = nullptr;

    void Prepare() {
        Open(16, 16);
        if (!surface) return;
        canvas = OverlayCanvas();
        GameObject* maskObject = Box(canvas, 4, 8, 0, 0);
        // The 8-unit sprite is centred on (4, 8) and doubled in height, so it covers columns [0,
        // 8) and rows [0, 16). This also makes the mask depend on its transform's scale.
        maskObject->transform()->SetLocalScale(Vector3(1, 2, 1));
        mask = maskObject->AddComponent<engine::SpriteMask>();
        mask->SetSprite(Solid(8, Color::white));
    }

    static std::shared_ptr<Sprite> Solid(int size, Color color) {
        auto texture = Texture2D::Create(size, size, engine::TextureFormat::RGBA32, false);
        texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size * size), Color32(color)));
        texture->filterMode = engine::FilterMode::Point;
        texture->Apply();
        // One pixel per unit makes a texel one canvas unit, so sizes passed to the helpers are
        // pixels on an unscaled canvas.
        return Sprite::Create(texture, Vector2(0.5f, 0.5f), 1.0f);
    }

    // A sprite of `size` pixels centred on (x, y) of `parent`.
    static engine::SpriteRenderer* AddSprite(GameObject* parent, float x, float y, int size, Color color,
                                             engine::SpriteMaskInteraction interaction, int order = 0) {
        auto* sprite = Box(parent, x, y, 0, 0)->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(Solid(size, color));
        sprite->SetMaskInteraction(interaction);
        sprite->SetSortingOrder(order);
        return sprite;
    }
};

TEST_F(CanvasSpriteMaskTest, SpritesFollowTheirMaskInteraction) {
    Prepare();
    if (!surface) return;
    for (const gputest::MaskInteractionCase& c : gputest::kMaskInteractionCases) {
        SCOPED_TRACE(static_cast<int>(c.interaction));
        engine::SpriteRenderer* sprite = AddSprite(canvas, 8, 8, 16, Color::white, c.interaction);
        world.Step();
        // Each half of the 16 x 16 target has 8 * 16 = 128 pixels; a sprite that ignores the mask
        // lights both, 256 in all.
        EXPECT_EQ(LitPixels(), (c.insideLit ? 128 : 0) + (c.outsideLit ? 128 : 0));
        EXPECT_EQ(Pixel(3, 8).r, c.insideLit ? 255 : 0);
        EXPECT_EQ(Pixel(12, 8).r, c.outsideLit ? 255 : 0);
        // The sprite must be gone before the next case adds its own, or its pixels would be
        // counted there as well.
        engine::Object::DestroyImmediate(sprite->gameObject());
    }
}

TEST_F(CanvasSpriteMaskTest, ASpriteOutsideTheMaskRangeIsUntouched) {
    Prepare();
    if (!surface) return;
    mask->SetCustomRangeActive(true);
    mask->SetBackSortingOrder(0);
    mask->SetFrontSortingOrder(5);
    // Order 10 lies beyond the mask's range of 0 to 5. Were the mask applied, this interaction
    // would light just the left 128 pixels; the full 256 show that it isn't.
    AddSprite(canvas, 8, 8, 16, Color::white, engine::SpriteMaskInteraction::VisibleInsideMask, 10);
    world.Step();
    EXPECT_EQ(LitPixels(), 256);
}

TEST_F(CanvasSpriteMaskTest, InsideAMaskBothMasksHoldAndLaterMasksStillWork) {
    Prepare();
    if (!surface) return;
    // A Mask on the lower half holds a sprite shown inside the sprite mask:
    // only the lower-left quarter is lit.
    Image* lower = AddImage(canvas, 0, 0, 16, 8, Color::red);
    lower->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    AddSprite(lower->gameObject(), 8, 8, 16, Color::white, engine::SpriteMaskInteraction::VisibleInsideMask);
    // Then a Mask on the upper half with a plain image: the sprite-mask bit
    // left in the stencil must not cut it.
    Image* upper = AddImage(canvas, 0, 8, 16, 8, Color::red);
    upper->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    // The offset of -8 undoes the mask's position, so the blue image covers the whole target and
    // is cut to rows 8 to 15 by its mask.
    AddImage(upper->gameObject(), 0, -8, 16, 16, Color::blue);
    world.Step();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const Color32 p = Pixel(x, y);
            if (y >= 8) {
                ExpectColor(p, 0, 0, 255);
            } else {
                ExpectColor(p, x < 8 ? 255 : 0, x < 8 ? 255 : 0, x < 8 ? 255 : 0);
            }
        }
}

// --- text ---

class TextDrawingTest : public CanvasDrawingTest {
protected:
    engine::Text* label = nullptr;

    void MakeLabel(float scale = 1.0f, const char* text = "Hi") {
        Open(160, 80);
        if (!surface) return;
        GameObject* canvas = OverlayCanvas();
        canvas->GetComponent<engine::Canvas>()->SetScaleFactor(scale);
        // Dividing by the scale keeps the label as large as the target: at 0.5 it is 320 x 160
        // canvas units, which is again 160 x 80 pixels.
        label = Box(canvas, 0, 0, 160 / scale, 80 / scale)->AddComponent<engine::Text>();
        label->SetText(text);
        label->SetFontSize(40);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        label->SetColor(Color::white);
    }

    // Whether a pixel lies within `margin` of a glyph box of the label.
    bool NearGlyph(int x, int y, float margin) const {
        // The glyph boxes are in the label's own space and have to be moved to world space, which
        // is compared with pixel positions directly. Callers step the world before asking.
        const engine::Matrix4x4 toWorld = label->transform()->localToWorldMatrix();
        for (const engine::CharacterInfo& c : label->textInfo().characterInfo) {
            if (!c.isVisible) continue;
            const Vector3 lo = toWorld.MultiplyPoint3x4(c.bottomLeft);
            const Vector3 hi = toWorld.MultiplyPoint3x4(c.topRight);
            // A pixel is judged by its centre, half a unit in from its corner.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (px >= lo.x - margin && px <= hi.x + margin && py >= lo.y - margin && py <= hi.y + margin) return true;
        }
        return false;
    }
};

TEST_F(TextDrawingTest, GlyphsLightPixelsOnlyInsideTheirBoxes) {
    // Rich text changes faces and sizes inside one mesh; each quad still finds its glyph.
    for (const char* text : {"Hi", "<b>H</b><size=20>i</size>"}) {
        SCOPED_TRACE(text);
        MakeLabel(1.0f, text);
        if (!surface) return;
        world.Step();
        const std::vector<Color32> frame = Frame();
        int lit = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160; ++x) {
                if (frame[static_cast<std::size_t>(y * 160 + x)].r == 0) continue;
                ++lit;
                EXPECT_TRUE(NearGlyph(x, y, 1.0f)) << x << "," << y;
            }
        // Guards against an empty frame, which would pass the loop above without checking a single
        // pixel.
        EXPECT_GT(lit, 100);
        // Destroying the canvas and stepping once clears this label away, so the next text is
        // drawn and measured alone.
        engine::Object::Destroy(label->transform()->parent()->gameObject());
        world.Step();
    }
}

TEST_F(TextDrawingTest, EachGlyphIsRasterisedOnceAcrossFrames) {
    MakeLabel();
    if (!surface) return;
    world.Step();
    const int afterFirst = engine::GlyphAtlas::Shared().rasterizeCount();
    world.Step(2);
    // "Hi" has two different glyphs. The count is absolute, so the test also relies on the shared
    // atlas starting it at zero.
    EXPECT_EQ(afterFirst, 2);
    EXPECT_EQ(engine::GlyphAtlas::Shared().rasterizeCount(), afterFirst);
}

TEST_F(TextDrawingTest, OutlineRingsTheGlyphsInItsColour) {
    MakeLabel();
    if (!surface) return;
    auto* outline = label->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor(Color(1, 0, 0, 1));
    outline->SetEffectDistance(Vector2(2, 2));
    world.Step();
    const std::vector<Color32> frame = Frame();
    int red = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x) {
            const Color32 p = frame[static_cast<std::size_t>(y * 160 + x)];
            // Keeps strongly red pixels: the white glyph body fails on green and the black
            // background on red.
            if (p.r < 200 || p.g > 50) continue;
            ++red;
            // The margin of 3 is the effect distance of 2 plus the one pixel allowed for plain
            // glyphs.
            EXPECT_TRUE(NearGlyph(x, y, 3.0f)) << x << "," << y;
        }
    EXPECT_GT(red, 50);
}

TEST_F(TextDrawingTest, CanvasScaleSetsTheRasterisedSize) {
    // Font size 40 at a canvas scale of 0.5 comes to 20 pixels on the target.
    MakeLabel(0.5f);
    if (!surface) return;
    world.Step();
    engine::GlyphAtlas& atlas = engine::GlyphAtlas::Shared();
    const int count = atlas.rasterizeCount();
    ASSERT_EQ(count, 2);
    // A lookup that missed would rasterise the glyph and raise the count, so an unchanged count
    // shows that the label's own drawing had used size 20 and not 40.
    atlas.Find(engine::Font::Default(), U'H', 20);
    EXPECT_EQ(atlas.rasterizeCount(), count) << "H was already rasterised at 20 px";
}

} // namespace
