/*
 * Checks which renderers CollectBatches returns for a camera and in what order, and how material
 * copies, sorting layer names and a reused batch list behave. A minimal quad renderer supplies one
 * batch per object, and DrawOrder turns the batches back into object names, so an expected order
 * reads as a list of strings. The tests look at batches only and never at pixels. The last one
 * works on a DrawBatchList alone and needs neither world nor camera.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"

namespace {

using engine::Camera;
using engine::DrawBatch;
using engine::GameObject;
using engine::Vector3;

// A unit quad at its transform's position: the least a renderer can be.
class QuadRenderer : public engine::Renderer {
    ENGINE_OBJECT(QuadRenderer, engine::Renderer, "Tests", 0)

public:
    engine::Bounds bounds() const override { return engine::Bounds(transform()->position(), Vector3(1, 1, 0)); }
    void AppendBatches(engine::DrawBatchList& out) const override {
        DrawBatch& batch = out.Add();
        const Vector3 p = transform()->position();
        // Corners run counter-clockwise from the lower left, and uvs follows the same order;
        // change both together or the picture turns on the quad.
        const Vector3 corners[4] = {p + Vector3(-0.5f, -0.5f, 0), p + Vector3(0.5f, -0.5f, 0),
                                    p + Vector3(0.5f, 0.5f, 0), p + Vector3(-0.5f, 0.5f, 0)};
        const engine::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        batch.AddQuad(corners, uvs, engine::Color32(255, 255, 255, 255));
        // Carries the material's blend mode into the batch; the material test reads it back from
        // there.
        batch.blend = blendMode();
    }
};

class RendererTest : public ::testing::Test {
protected:
    // Constructed before SetUp runs, so the objects created there already have their world.
    engine::testing::World world;
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(Vector3(0, 0, -10));
        camera = go->AddComponent<Camera>();
        camera->SetOrthographic(true);
    }

    QuadRenderer* MakeQuad(const std::string& name, const char* layer, int order, float z = 0.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(0, 0, z));
        QuadRenderer* quad = go->AddComponent<QuadRenderer>();
        quad->SetSortingLayerName(layer);
        quad->SetSortingOrder(order);
        return quad;
    }

    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        // QuadRenderer never sets source itself, so the names also depend on collection recording
        // which renderer each batch came from.
        for (const DrawBatch& batch : engine::Renderer::CollectBatches(*camera)) names.push_back(batch.source->name());
        return names;
    }
};

// Each key decides only when the ones before it tie. "ui" has order -5 yet comes last, and
// "background" has 100 yet comes first, because the layer wins. With the camera at z = -10, the
// quad at z = 3 is 13 units away and the one at z = -1 is 9, so the farther is drawn first. The
// two default quads tie on everything and keep their creation order.
TEST_F(RendererTest, DrawOrderIsLayerThenOrderThenDepthThenCreation) {
    MakeQuad("ui", "UI", -5);
    MakeQuad("gameplay-2", "Gameplay", 2);
    MakeQuad("gameplay-1-near", "Gameplay", 1, -1.0f);
    MakeQuad("gameplay-1-far", "Gameplay", 1, 3.0f);
    MakeQuad("default-a", "Default", 0);
    MakeQuad("default-b", "Default", 0);
    MakeQuad("background", "Background", 100);

    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"background", "default-a", "default-b", "gameplay-1-far",
                                                     "gameplay-1-near", "gameplay-2", "ui"}));
}

TEST_F(RendererTest, HiddenRenderersAreLeftOut) {
    MakeQuad("shown", "Default", 0);
    MakeQuad("disabled", "Default", 0)->SetEnabled(false);
    MakeQuad("inactive", "Default", 0)->gameObject()->SetActive(false);
    QuadRenderer* culled = MakeQuad("culled", "Default", 0);
    culled->gameObject()->SetLayer(8);
    // Clears bit 8 alone, so the quads on other layers are still seen by the camera.
    camera->SetCullingMask(~(1 << 8));
    MakeQuad("outside", "Default", 0)->transform()->SetPosition(Vector3(100, 0, 0));

    EXPECT_EQ(DrawOrder(), std::vector<std::string>{"shown"});
}

TEST_F(RendererTest, MaterialCopiesOnceAndLeavesTheSharedOneAlone) {
    QuadRenderer* quad = MakeQuad("quad", "Default", 0);
    const auto shared = engine::Material::Create("Sprites/Additive");
    shared->SetColor(engine::Color(1, 0, 0, 1));
    quad->SetSharedMaterial(shared);

    const auto own = quad->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(quad->material(), own);
    own->SetColor(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(shared->color(), engine::Color(1, 0, 0, 1));
    // The first call to material() put the copy in the shared one's place on this renderer, which
    // is why the second call returned the same object.
    EXPECT_EQ(quad->sharedMaterial(), own);
    EXPECT_EQ(engine::Renderer::CollectBatches(*camera).at(0).blend, engine::BlendMode::Additive);
}

TEST_F(RendererTest, UnknownSortingLayerNameSelectsTheDefaultLayer) {
    QuadRenderer* quad = MakeQuad("quad", "Gameplay", 0);
    // Starting from "Gameplay" makes the fallback visible as a change; a quad already on the
    // default layer would prove nothing.
    quad->SetSortingLayerName("Nowhere");
    EXPECT_EQ(quad->sortingLayerID(), 0);
    EXPECT_EQ(quad->sortingLayerName(), "Default");
}

// A list reused from frame to frame: batches handed out again start clean,
// and sorting keeps batches of equal keys in the order they were added.
TEST(DrawBatchListTest, ReusedBatchesStartCleanAndEqualKeysKeepTheirOrder) {
    engine::DrawBatchList list;
    DrawBatch& old = list.Add();
    old.writesMask = true;
    old.blend = engine::BlendMode::Additive;
    old.indices = {0, 1, 2};
    old.key.sortingOrder = 9;
    list.Clear();
    const DrawBatch& reused = list.Add();
    EXPECT_FALSE(reused.writesMask);
    EXPECT_EQ(reused.blend, engine::BlendMode::Alpha);
    EXPECT_TRUE(reused.indices.empty());
    EXPECT_EQ(reused.key.sortingOrder, 0);

    list.Clear();
    // Each batch carries its insertion index as a tag. Order 0 is held by index 3, order 1 by 1
    // and 4, order 2 by 0, 2 and 5, which read in sequence give the expected list. An unstable
    // sort could swap the tags within a group.
    const int orders[] = {2, 1, 2, 0, 1, 2};
    for (std::uint32_t i = 0; i < 6; ++i) {
        DrawBatch& batch = list.Add();
        batch.key.sortingOrder = orders[i];
        batch.indices = {i};
    }
    list.SortByKey();
    std::vector<std::uint32_t> placed;
    for (const DrawBatch& batch : list) placed.push_back(batch.indices.at(0));
    EXPECT_EQ(placed, (std::vector<std::uint32_t>{3, 1, 4, 0, 2, 5}));
}

} // namespace
