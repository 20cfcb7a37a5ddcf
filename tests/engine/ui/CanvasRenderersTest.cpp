/*
 * Checks which batches a canvas collects from sprite and particle renderers below it, without
 * rendering a frame. SetUp builds the scene; a test emits a particle, asks the canvas to append
 * its batches to a list, then inspects their sources, sort keys and vertices. The world is not
 * stepped, so whatever a frame would refresh has to be updated by hand, and a particle stays where
 * it was emitted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

// A HUD: an overlay canvas scaled by 2, holding (in this order) a sprite, a
// particle burst and a nested canvas with its own sprite.
class CanvasRenderersTest : public ::testing::Test {
protected:
    engine::testing::World world;
    engine::Canvas* canvas = nullptr;
    ParticleSystem* burst = nullptr;

    void SetUp() override {
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition(Vector3(0, 0, -10));
        cameraObject->AddComponent<engine::Camera>()->SetOrthographic(true);

        GameObject* canvasObject = GameObject::CreateUI("HUD");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(5);
        canvas->SetScaleFactor(2.0f);
        // Applies the scale of 2 to the canvas's transform now, as no frame runs to do it.
        canvas->UpdateCanvasRect();

        AddSprite("Back", canvasObject->transform());
        GameObject* burstObject = GameObject::CreateUI("Burst", canvasObject->transform());
        // Inactive while it is configured, so the system doesn't wake with its default settings.
        // Zero speed and no shape keep the particle at the emitter.
        burstObject->SetActive(false);
        burst = burstObject->AddComponent<ParticleSystem>();
        burst->main.playOnAwake = false;
        burst->main.startSpeed = 0.0f;
        burst->main.startSize = 10.0f;
        burst->shape.enabled = false;
        burstObject->AddComponent<engine::ParticleSystemRenderer>();
        burstObject->SetActive(true);

        GameObject* nested = GameObject::CreateUI("Nested", canvasObject->transform());
        nested->AddComponent<engine::Canvas>();
        AddSprite("Inner", nested->transform());
    }

    static void AddSprite(const std::string& name, engine::Transform* parent) {
        GameObject* go = GameObject::CreateUI(name, parent);
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4)));
    }

    static std::vector<std::string> Sources(const engine::DrawBatchList& batches) {
        std::vector<std::string> names;
        // The names come from the renderers' objects, which lets a test compare drawing order as a
        // list of strings.
        for (const engine::DrawBatch& batch : batches) names.push_back(batch.source->name());
        return names;
    }
};

TEST_F(CanvasRenderersTest, ACanvasDrawsItsRenderersInHierarchyOrderAndTheSceneDoesNot) {
    burst->Emit(1);
    // The camera would otherwise have two sprites and a particle to collect; being under a canvas
    // takes them out of the scene's own pass.
    EXPECT_TRUE(engine::Renderer::CollectBatches(*engine::Camera::allCameras().at(0)).empty());

    engine::DrawBatchList batches;
    canvas->AppendRendererBatches(batches);
    // "Inner" is absent because the nested canvas, not this one, answers for the renderers below
    // it.
    EXPECT_EQ(Sources(batches), (std::vector<std::string>{"Back", "Burst"}));
    // The renderers' own orders are not set here, so the 5 comes from the canvas. Batches thus tie
    // on order, and the rising creationOrder keeps them in hierarchy order.
    EXPECT_EQ(batches[1].key.sortingOrder, 5);
    EXPECT_LT(batches[0].key.creationOrder, batches[1].key.creationOrder);

    // Sizes are canvas units: the canvas's scale makes them twice as wide on screen.
    const auto& quad = batches[1].vertices;
    ASSERT_EQ(quad.size(), 4u);
    // Vertices 0 and 1 share an edge of the quad: a start size of 10 times the scale of 2 gives
    // 20.
    EXPECT_NEAR((quad[1].position - quad[0].position).magnitude(), 20.0f, 1e-3f);
}

TEST_F(CanvasRenderersTest, WorldSpaceParticlesUnderACanvasLiveInTheCanvasSpace) {
    burst->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    burst->transform()->SetLocalPosition(Vector3(50.0f, 0.0f, 0.0f));
    burst->Emit(1);
    // A particle in local space would follow this move back to 0; in world space it keeps the 50
    // it was emitted at, measured in unscaled canvas units.
    burst->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));  // left behind, as in the scene
    EXPECT_NEAR(burst->particles()[0].position.x, 50.0f, 1e-3f);

    engine::DrawBatchList batches;
    canvas->AppendRendererBatches(batches);
    // Vertices 0 and 2 are opposite corners, so their average is the centre of the quad. It must
    // match the canvas point (50, 0, 0) after the canvas's transform, which shows that the scale
    // is applied once, when the batch is built.
    const Vector3 centre = (batches.at(1).vertices[0].position + batches.at(1).vertices[2].position) * 0.5f;
    EXPECT_NEAR(centre.x, canvas->transform()->TransformPoint(Vector3(50.0f, 0.0f, 0.0f)).x, 1e-3f);
}

} // namespace
