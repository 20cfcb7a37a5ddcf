/*
 * Runs visual effect components frame by frame in a simulated world and checks what they write to
 * transforms, colours, materials and meshes. The oscillating effects are sampled over many frames,
 * with outer limits to catch overshoot and inner limits to prove that the motion really happens.
 * The dissolve and flash tests are about ownership and restoring: the material in place before the
 * effect must be back once it ends, is destroyed or is disabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Console.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "flumo/vfx/BreathingVFX.h"
#include "flumo/vfx/DissolveControlVFX.h"
#include "flumo/vfx/FadeGlowVFX.h"
#include "flumo/vfx/FlashVFX.h"
#include "flumo/vfx/MeanderVFX.h"
#include "flumo/vfx/NoiseVFX.h"
#include "flumo/vfx/RestartIntervalVFX.h"
#include "flumo/vfx/UIImageGradient.h"
#include "flumo/vfx/VfxTexts.h"
#include "tests/flumo/FlumoTestSupport.h"

namespace FlumoTest {
namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;

class VisualEffectsTest : public FlumoFixture {};

TEST_F(VisualEffectsTest, BreathingSwingsOneAxisBetweenItsBounds) {
    GameObject* object = GameObject::Create("Breath");
    auto* breathing = object->AddComponent<Flumo::BreathingVFX>();
    breathing->asix = Flumo::BreathingVFX::Asix::Y;

    // Both start values lie outside the expected range on the far side, so the first sample
    // replaces them.
    float lowest = 2.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        world.Step();
        const engine::Vector3 scale = object->transform()->localScale();
        EXPECT_EQ(scale.x, 1.0f);
        EXPECT_EQ(scale.z, 1.0f);
        lowest = std::min(lowest, scale.y);
        highest = std::max(highest, scale.y);
    }
    EXPECT_GE(lowest, 0.9f - 1e-5f);
    EXPECT_LE(highest, 1.1f + 1e-5f);
    // The bounds above would also hold for a scale stuck at 1. These two demand that the swing
    // comes within 0.01 of each end.
    EXPECT_LT(lowest, 0.91f);
    EXPECT_GT(highest, 1.09f);
}

TEST_F(VisualEffectsTest, SwayAndJitterStayWithinTheirReach) {
    GameObject* swaying = GameObject::Create("Sway");
    // A start position away from the origin shows that the sway is added to the object's own place
    // and that y and z are kept.
    swaying->transform()->SetLocalPosition(engine::Vector3(3.0f, 4.0f, 5.0f));
    auto* meander = swaying->AddComponent<Flumo::MeanderVFX>();
    meander->pos = 2.0f;
    meander->angle = 10.0f;
    GameObject* jittering = GameObject::Create("Jitter");
    jittering->AddComponent<Flumo::NoiseVFX>()->strength = 0.5f;

    // The jittering object begins at the origin, so the length of its local position is directly
    // its distance from the start.
    engine::Vector3 previousJitter = jittering->transform()->localPosition();
    int jumps = 0;
    float widest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        const engine::Vector3 sway = swaying->transform()->localPosition();
        EXPECT_LE(std::fabs(sway.x - 3.0f), 2.0f + 1e-4f);
        widest = std::max(widest, std::fabs(sway.x - 3.0f));
        EXPECT_EQ(sway.y, 4.0f);
        EXPECT_EQ(sway.z, 5.0f);
        float turn = swaying->transform()->eulerAngles().z;
        // Euler angles are read as 0 to 360, so a turn of -10 degrees arrives as 350 and is
        // brought back to -10 before the comparison.
        if (turn > 180.0f) turn -= 360.0f;
        EXPECT_LE(std::fabs(turn), 10.0f + 1e-3f);

        const engine::Vector3 jitter = jittering->transform()->localPosition();
        EXPECT_LE(jitter.magnitude(), 0.5f + 1e-5f);
        EXPECT_EQ(jitter.z, 0.0f);
        if (jitter != previousJitter) ++jumps;
        previousJitter = jitter;
    }
    EXPECT_GT(widest, 1.9f);  // two seconds cover a full swing
    EXPECT_GT(jumps, 100);  // a duration of 0 jumps every frame
}

TEST_F(VisualEffectsTest, RestartIntervalTogglesJustPastEachInterval) {
    GameObject* target = GameObject::Create("Blinking");
    target->SetActive(false);
    auto* blinker = GameObject::Create("Blinker")->AddComponent<Flumo::RestartIntervalVFX>();
    // The toggled object is a separate one, so switching it off leaves the object that does the
    // timing active.
    blinker->target = target;

    // The interval is left at its default, and the checks bracket the first two toggles: still off
    // at 0.95 s, on at 1.05 s, still on at 1.95 s and off at 2.1 s.
    world.StepSeconds(0.95f);
    EXPECT_FALSE(target->activeSelf());
    world.StepSeconds(0.1f);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(blinker->isActivated);
    world.StepSeconds(0.9f);
    EXPECT_TRUE(target->activeSelf());
    world.StepSeconds(0.15f);
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(VisualEffectsTest, FadeGlowKeepsAlphaInTheUpperHalfAndTheColour) {
    GameObject* object = GameObject::Create("Glow");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    // The starting alpha of 0 lies below the allowed range. The lower bound holds from the first
    // sampled frame, so the glow has to replace the alpha at once instead of easing up from it.
    sprite->SetColor(Color(0.25f, 0.5f, 0.75f, 0.0f));
    auto* glow = object->AddComponent<Flumo::FadeGlowVFX>();
    glow->sr = sprite;
    glow->speed = 2.0f;

    float lowest = 2.0f;
    float highest = -1.0f;
    for (int frame = 0; frame < 240; ++frame) {
        world.Step();
        lowest = std::min(lowest, sprite->color().a);
        highest = std::max(highest, sprite->color().a);
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 1.0f);
    // Near misses of 0.02 at both ends prove that the alpha travels through nearly the whole upper
    // half.
    EXPECT_LT(lowest, 0.52f);
    EXPECT_GT(highest, 0.98f);
    EXPECT_EQ(sprite->color().b, 0.75f);
}

TEST_F(VisualEffectsTest, GradientColoursByHeightAndAFlatMeshWithTheBottomColour) {
    const Color bottom(0.2f, 0.4f, 0.6f, 1.0f);
    const Color top(1.0f, 0.0f, 0.0f, 1.0f);
    // Height 0 is the edge case: all vertices share one y, so there is no span to place them on,
    // and the bottom colour is expected throughout.
    for (const float height : {50.0f, 0.0f}) {
        SCOPED_TRACE(height);
        GameObject* object = GameObject::CreateUI("Gradient");
        dynamic_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(engine::Vector2(100.0f, height));
        auto* image = object->AddComponent<engine::Image>();
        auto* gradient = object->AddComponent<Flumo::UIImageGradient>();
        gradient->topColor = top;
        gradient->bottomColor = bottom;
        image->ForceRebuild();

        const engine::UIMesh& mesh = image->mesh();
        ASSERT_FALSE(mesh.vertices.empty());
        for (int i = 0; i < mesh.vertexCount(); ++i) {
            const bool upper = height > 0.0f && mesh.vertices[i].y > 0.0f;
            // Mesh colours are stored as bytes, so the expected colour is converted too and can be
            // compared exactly.
            EXPECT_EQ(mesh.colors[i], Color32(upper ? top : bottom)) << "vertex " << i;
        }
    }
}

TEST_F(VisualEffectsTest, DissolveDrivesItsOwnCopyAndReleasesIt) {
    GameObject* object = GameObject::CreateUI("Dissolving");
    auto* raw = object->AddComponent<engine::RawImage>();
    const std::shared_ptr<engine::Material> shared = engine::Material::Create("UI/Dissolve");
    raw->SetMaterial(shared);
    auto* dissolve = object->AddComponent<Flumo::DissolveControlVFX>();
    dissolve->dissolveValue = 0.3f;
    dissolve->texture = engine::Texture2D::Create(2, 2);

    world.Step();
    // Held weakly so that the test does not keep the copy alive. The locked pointers below are
    // temporaries, which lets the last check see whether the effect and the image have let go of
    // it.
    const std::weak_ptr<engine::Material> copy = dissolve->material();
    ASSERT_NE(copy.lock(), nullptr);
    EXPECT_NE(copy.lock(), shared);
    EXPECT_EQ(raw->material(), copy.lock());
    EXPECT_FLOAT_EQ(copy.lock()->GetFloat("_DissolveThreshold"), 0.3f);
    EXPECT_EQ(copy.lock()->GetTexture("_NoiseTex"), dissolve->texture);
    // The threshold must reach the copy alone, since other graphics could be using the shared
    // material.
    EXPECT_FALSE(shared->HasProperty("_DissolveThreshold"));

    engine::Object::Destroy(dissolve);
    // The step lets the destruction take effect, after which the image must hold the shared
    // material again. The dissolve pointer must not be used from here on.
    world.Step();
    EXPECT_EQ(raw->material(), shared);
    EXPECT_TRUE(copy.expired());
}

TEST_F(VisualEffectsTest, DissolveWithoutAGraphicWarnsAndDoesNothing) {
    // A plain object has no graphic to drive. The effect must log a warning and leave its material
    // null through its frames.
    auto* dissolve = GameObject::Create("Plain")->AddComponent<Flumo::DissolveControlVFX>();
    world.Step(2);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Warning, Flumo::VfxTexts::kNoCompatibleRenderer));
    EXPECT_EQ(dissolve->material(), nullptr);
}

// Puts a half-second flash on a sprite with a known material. The tests recognise the flash
// material by pointer but the sprite's own by shader name, so they do not demand the same instance
// back.
class FlashTest : public FlumoFixture {
protected:
    FlashTest() {
        GameObject* object = GameObject::Create("Flashing");
        sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->SetSharedMaterial(engine::Material::Create("Sprites/Default"));
        flash = object->AddComponent<Flumo::FlashVFX>();
        flash->spriteRenderer = sprite;
        flash->flashMaterial = engine::Material::Create("Sprites/Flash");
        flash->duration = 0.5f;
    }

    engine::SpriteRenderer* sprite = nullptr;
    Flumo::FlashVFX* flash = nullptr;
};

TEST_F(FlashTest, FlashBeforeStartRestoresTheSpritesOwnMaterial) {
    // The effect has to find the material to restore within this call. One remembered only in
    // Start would still be missing here.
    flash->Flash();  // Start has not run yet
    EXPECT_EQ(sprite->sharedMaterial(), flash->flashMaterial);
    world.StepSeconds(0.6f);
    ASSERT_NE(sprite->sharedMaterial(), nullptr);
    EXPECT_EQ(sprite->sharedMaterial()->shaderName, "Sprites/Default");
}

TEST_F(FlashTest, FlashCutByDisableRestoresAtOnce) {
    world.Step();
    flash->Flash();
    world.StepSeconds(0.2f);
    flash->gameObject()->SetActive(false);
    // No step lies between disabling and this check, so the restore must happen inside SetActive,
    // with 0.3 s of the flash left.
    ASSERT_NE(sprite->sharedMaterial(), nullptr);
    EXPECT_EQ(sprite->sharedMaterial()->shaderName, "Sprites/Default");
}

TEST_F(FlashTest, FlashDuringAFlashStartsTheWaitAgain) {
    world.Step();
    flash->Flash();
    world.StepSeconds(0.4f);
    flash->Flash();
    // Now 0.7 s have passed since the first flash, beyond its 0.5 s, but only 0.3 s since the
    // second, so the flash material must still show.
    world.StepSeconds(0.3f);
    EXPECT_EQ(sprite->sharedMaterial(), flash->flashMaterial);
    world.StepSeconds(0.3f);
    // At 0.6 s after the second flash the sprite's own material is back. Had the second call saved
    // the material then showing, the sprite would stay on the flash material.
    EXPECT_EQ(sprite->sharedMaterial()->shaderName, "Sprites/Default");
}

} // namespace
} // namespace FlumoTest
