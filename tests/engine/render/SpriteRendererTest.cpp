/*
 * Checks the geometry a sprite renderer hands over for drawing: positions, UVs, colours, indices
 * and bounds, plus the mask data that travels with it. A test builds a sprite with MakeSprite,
 * puts it on a new object with MakeRenderer, changes some state and reads the resulting batch
 * through BatchOf. The expected positions and UVs follow from one sprite of 100 x 50 pixels at 100
 * pixels per unit, so a change in MakeSprite moves numbers throughout the tests.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/testing/World.h"

namespace {

using engine::DrawBatch;
using engine::GameObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

// Compares within a tolerance, because values such as 1.4 come out of float arithmetic and need
// not match bit for bit.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

class SpriteRendererTest : public ::testing::Test {
protected:
    engine::testing::World world;

    // A 100 x 50 pixel sprite (1 x 0.5 units) in the upper half of a 100 x 100 texture.
    std::shared_ptr<Sprite> MakeSprite(engine::Vector4 border = engine::Vector4::zero) {
        auto texture = std::make_shared<engine::Texture2D>(100, 100);
        // The rect covers y 50 to 100 of 100, so v runs from 0.5 to 1 while u runs from 0 to 1.
        // Being off-centre, it exposes a mix-up of the texture's top and bottom.
        return Sprite::Create(texture, engine::Rect(0, 50, 100, 50), Vector2(0.5f, 0.5f), 100.0f, border);
    }

    SpriteRenderer* MakeRenderer(std::shared_ptr<Sprite> sprite) {
        SpriteRenderer* renderer = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }

    // Takes the base Renderer, so it serves sprite renderers and masks alike. It uses EXPECT
    // because the ASSERT macros cannot be used in a function that returns a value; on an empty
    // list it falls back to a default batch instead of indexing into nothing.
    static DrawBatch BatchOf(const engine::Renderer& renderer) {
        engine::DrawBatchList batches;
        renderer.AppendBatches(batches);
        EXPECT_EQ(batches.size(), 1u);
        return batches.empty() ? DrawBatch{} : batches[0];
    }
};

TEST_F(SpriteRendererTest, SimpleQuadSitsOnThePivotAndFollowsTheTransform) {
    SpriteRenderer* renderer = MakeRenderer(MakeSprite());
    renderer->transform()->SetPosition(Vector3(2, 1, 0));
    renderer->transform()->SetLocalScale(Vector3(2, 2, 1));
    renderer->SetColor(engine::Color(1, 0, 0, 0.5f));

    const DrawBatch batch = BatchOf(*renderer);
    ASSERT_EQ(batch.vertices.size(), 4u);
    ExpectNear(batch.vertices[0].position, Vector3(1, 0.5f, 0));
    // Scaled by 2, the 1 x 0.5 sprite measures 2 x 1 around its centre at (2, 1), giving corners
    // (1, 0.5) and (3, 1.5). Vertex 0 is the bottom left, vertex 2 the top right.
    ExpectNear(batch.vertices[2].position, Vector3(3, 1.5f, 0));
    ExpectNear(batch.vertices[0].uv, Vector2(0, 0.5f));
    ExpectNear(batch.vertices[2].uv, Vector2(1, 1));
    // Alpha 0.5 x 255 is 127.5 and rounds up to 128.
    EXPECT_EQ(batch.vertices[0].color, engine::Color32(255, 0, 0, 128));
    EXPECT_EQ(batch.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));

    const engine::Bounds box = renderer->bounds();
    ExpectNear(box.min(), Vector3(1, 0.5f, 0));
    ExpectNear(box.max(), Vector3(3, 1.5f, 0));
}

TEST_F(SpriteRendererTest, FlipsMirrorAboutThePivotAndSwapTheUvs) {
    auto sprite = MakeSprite();
    // With the pivot in the corner a flip moves the quad: it would span (0, 0) to (1, 0.5) and now
    // spans (-1, -0.5) to (0, 0). A centred pivot would hide an error in the mirroring.
    sprite->pivot = Vector2(0, 0);
    SpriteRenderer* renderer = MakeRenderer(sprite);
    renderer->SetFlipX(true);
    renderer->SetFlipY(true);

    const DrawBatch batch = BatchOf(*renderer);
    ExpectNear(batch.vertices[0].position, Vector3(-1, -0.5f, 0));
    ExpectNear(batch.vertices[2].position, Vector3(0, 0, 0));
    // Vertex 0 remains the bottom left of what is drawn and takes the opposite UV corner, so the
    // picture is mirrored without reversing the vertex order.
    ExpectNear(batch.vertices[0].uv, Vector2(1, 1));
    ExpectNear(batch.vertices[2].uv, Vector2(0, 0.5f));
}

TEST_F(SpriteRendererTest, SlicedKeepsTheBorderAndStretchesTheMiddle) {
    // A 10-pixel border (0.1 units) on every side, drawn 3 x 1 units.
    SpriteRenderer* renderer = MakeRenderer(MakeSprite(engine::Vector4(10, 10, 10, 10)));
    renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    renderer->SetSize(Vector2(3, 1));

    const DrawBatch batch = BatchOf(*renderer);
    // Nine slices with four vertices apiece; neighbours do not share vertices.
    ASSERT_EQ(batch.vertices.size(), 36u);
    // Bottom-left slice, then the middle one.
    ExpectNear(batch.vertices[0].position, Vector3(-1.5f, -0.5f, 0));
    ExpectNear(batch.vertices[2].position, Vector3(-1.4f, -0.4f, 0));
    // The border is 10 pixels: u = 10 / 100, and v = (50 + 10) / 100 as the rect starts at y 50.
    ExpectNear(batch.vertices[2].uv, Vector2(0.1f, 0.6f));
    // The middle is the fifth slice, so its vertices start at 4 x 4 = 16. It takes up the stretch,
    // 2.8 x 0.8 units, while the border stays 0.1 wide.
    ExpectNear(batch.vertices[16].position, Vector3(-1.4f, -0.4f, 0));
    ExpectNear(batch.vertices[18].position, Vector3(1.4f, 0.4f, 0));
    ExpectNear(batch.vertices[18].uv, Vector2(0.9f, 0.9f));
    ExpectNear(renderer->bounds().size(), Vector3(3, 1, 0));
}

TEST_F(SpriteRendererTest, SlicedSmallerThanItsBorderShrinksTheBorder) {
    SpriteRenderer* renderer = MakeRenderer(MakeSprite(engine::Vector4(10, 10, 30, 10)));
    renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    // The side borders need 0.1 + 0.3 = 0.4 units but get 0.2, so both are halved to 0.05 and
    // 0.15. Two columns by three rows remain, hence 24 vertices.
    renderer->SetSize(Vector2(0.2f, 1));

    const DrawBatch batch = BatchOf(*renderer);
    // Left and right ends split 0.2 units as 1 : 3; no middle column is left.
    ASSERT_EQ(batch.vertices.size(), 24u);
    // The left slice ends at -0.1 + 0.05. The height of 1 has room for its borders, so the
    // vertical one keeps its full 0.1.
    ExpectNear(batch.vertices[2].position, Vector3(-0.05f, -0.4f, 0));
}

TEST_F(SpriteRendererTest, MaskInteractionAndMasksReachTheBatches) {
    SpriteRenderer* renderer = MakeRenderer(MakeSprite());
    renderer->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(BatchOf(*renderer).maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);

    engine::SpriteMask* mask = GameObject::Create("mask")->AddComponent<engine::SpriteMask>();
    mask->SetSprite(MakeSprite());
    mask->SetCustomRangeActive(true);
    mask->SetBackSortingOrder(-1);
    mask->SetFrontSortingOrder(3);
    const DrawBatch maskBatch = BatchOf(*mask);
    EXPECT_TRUE(maskBatch.writesMask);
    // The back order becomes the start of the masked range and the front order its end.
    EXPECT_EQ(maskBatch.maskFrom.sortingOrder, -1);
    EXPECT_EQ(maskBatch.maskTo.sortingOrder, 3);
    // The mask carries its cutoff in the vertex alpha: 0.2 x 255 = 51.
    EXPECT_EQ(maskBatch.vertices[0].color.a, 51);  // the default cutoff, 0.2
}

TEST_F(SpriteRendererTest, NoSpriteDrawsNothing) {
    SpriteRenderer* renderer = MakeRenderer(nullptr);
    // Gathers the list directly, since BatchOf would report a failure when there is no batch.
    engine::DrawBatchList batches;
    renderer->AppendBatches(batches);
    EXPECT_TRUE(batches.empty());
}

} // namespace
