/*
 * Checks two effects that rewrite the vertices of a UI mesh: one shifts quad corners at random,
 * the other lifts them along a curve. Most tests build a VertexHelper by hand, take its triangle
 * stream before and after ModifyMesh, and compare the two entry by entry. The rebuild test instead
 * steps a world and watches the image's mesh version, because there the timing matters and not the
 * shape.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "flumo/texteffects/TextCurve.h"
#include "flumo/texteffects/TextShake.h"

namespace {

using engine::UIVertex;
using engine::Vector3;
using engine::VertexHelper;

// A vertex helper holding one quad per given left x, each 10 wide and tall.
VertexHelper Quads(const std::vector<float>& lefts) {
    VertexHelper vh;
    for (const float x : lefts) {
        // The corners go bottom left, top left, top right, bottom right. The stream checks below
        // rely on this order to know which entries belong to the same corner.
        std::array<UIVertex, 4> quad;
        quad[0].position = Vector3(x, 0.0f, 0.0f);
        quad[1].position = Vector3(x, 10.0f, 0.0f);
        quad[2].position = Vector3(x + 10.0f, 10.0f, 0.0f);
        quad[3].position = Vector3(x + 10.0f, 0.0f, 0.0f);
        vh.AddUIVertexQuad(quad);
    }
    return vh;
}

// Expands the quads into a flat triangle list of six vertices each, in which corners 0 and 2 occur
// twice. The copy stays unchanged when the helper is modified later.
std::vector<UIVertex> Stream(const VertexHelper& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    return stream;
}

// Provides an image on a canvas for the effects to sit on. The cast in SetUp relies on objects
// from CreateUI having a RectTransform as their transform.
class MeshEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = engine::GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        imageObject = engine::GameObject::CreateUI("Image", canvasObject->transform());
        static_cast<engine::RectTransform*>(imageObject->transform())->SetSizeDelta(engine::Vector2(100.0f, 20.0f));
        image = imageObject->AddComponent<engine::Image>();
    }

    engine::testing::World world;
    engine::GameObject* canvasObject = nullptr;
    engine::GameObject* imageObject = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(MeshEffectsTest, ShakeMovesEachCornerAndItsStreamCopyTogether) {
    auto* shake = imageObject->AddComponent<Flumo::TextShake>();
    // The power is the largest offset on each axis, so x and y may each move by up to 2 either way
    // while z stays put.
    shake->_power = 2.0f;
    VertexHelper vh = Quads({0.0f, 20.0f});
    const std::vector<UIVertex> before = Stream(vh);
    shake->ModifyMesh(vh);
    const std::vector<UIVertex> after = Stream(vh);
    ASSERT_EQ(after.size(), before.size());
    // Six stream entries make one quad. Entries 0 and 5 are one corner and 2 and 3 another; if the
    // copies moved apart, the two triangles of a glyph would tear along the diagonal.
    for (size_t q = 0; q < after.size(); q += 6) {
        std::array<Vector3, 6> d;
        for (size_t i = 0; i < 6; ++i) {
            d[i] = after[q + i].position - before[q + i].position;
            EXPECT_LE(std::abs(d[i].x), 2.0f);
            EXPECT_LE(std::abs(d[i].y), 2.0f);
            EXPECT_FLOAT_EQ(d[i].z, 0.0f);
        }
        // The two stream copies of a shared corner stay one corner.
        EXPECT_EQ(after[q + 0].position, after[q + 5].position);
        EXPECT_EQ(after[q + 2].position, after[q + 3].position);
        // Separate corners draw separate offsets.
        EXPECT_NE(d[0], d[1]);
    }
}

TEST_F(MeshEffectsTest, EffectsLeaveAnEmptyMeshAlone) {
    auto* shake = imageObject->AddComponent<Flumo::TextShake>();
    shake->_power = 1.0f;
    auto* curve = imageObject->AddComponent<Flumo::TextCurve>();
    // A mesh without vertices has no x range for the curve to work on and no corners to shake;
    // both effects must return without adding anything.
    VertexHelper vh;
    shake->ModifyMesh(vh);
    curve->ModifyMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
    EXPECT_EQ(vh.currentIndexCount(), 0);
}

TEST_F(MeshEffectsTest, ShakeRebuildsAtMostOncePerInterval) {
    auto* shake = imageObject->AddComponent<Flumo::TextShake>();
    // Lets the first builds pass, so that the difference taken below counts only rebuilds caused
    // by the shake.
    world.Step(2);
    int version = image->meshVersion();
    world.Step(10);
    // No interval: a rebuild every frame.
    EXPECT_EQ(image->meshVersion() - version, 10);

    shake->_updateInterval = 0.5f;
    // One step under the new interval before counting starts, so that a rebuild due from the old
    // setting is not included.
    world.Step();
    version = image->meshVersion();
    world.StepSeconds(2.0f);
    // Two seconds at one rebuild per 0.5 s make about 4. The bounds allow one more or less,
    // depending on where the interval falls against the counted span.
    const int rebuilds = image->meshVersion() - version;
    EXPECT_GE(rebuilds, 3);
    EXPECT_LE(rebuilds, 5);
}

TEST_F(MeshEffectsTest, CurveLiftsGlyphsWholeOrBendsThem) {
    auto* curve = imageObject->AddComponent<Flumo::TextCurve>();
    // On this straight line the curve value equals its input, so the expected lift is simply the
    // relative x position times the power of 10.
    curve->_animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    curve->_power = 10.0f;

    // Bend: each vertex follows the curve at its own x (0 .. 30 across two quads).
    VertexHelper bent = Quads({0.0f, 20.0f});
    const std::vector<UIVertex> before = Stream(bent);
    curve->ModifyMesh(bent);
    const std::vector<UIVertex> after = Stream(bent);
    for (size_t i = 0; i < after.size(); ++i) {
        // The x range of the whole mesh, 0 to 30, is mapped to 0..1. A vertex at x = 10 gets t =
        // 1/3 and rises by about 3.33, so the left and right edges of one glyph rise by different
        // amounts.
        const float t = before[i].position.x / 30.0f;
        EXPECT_NEAR(after[i].position.y, before[i].position.y + t * 10.0f, 1e-4f);
    }

    // Each text: the whole glyph moves by the curve at its centre.
    curve->_isEachText = true;
    // Needs a fresh mesh because the first one is already bent. It has the same layout, so the
    // earlier snapshot still serves for comparison.
    VertexHelper lifted = Quads({0.0f, 20.0f});
    curve->ModifyMesh(lifted);
    const std::vector<UIVertex> moved = Stream(lifted);
    for (size_t i = 0; i < moved.size(); ++i) {
        // The first six entries belong to the first glyph with its centre at 5, the rest to the
        // second at 25. They rise by about 1.67 and 8.33, each glyph keeping its shape.
        const float centre = i < 6 ? 5.0f : 25.0f;
        EXPECT_NEAR(moved[i].position.y, before[i].position.y + centre / 30.0f * 10.0f, 1e-4f);
    }
}

TEST_F(MeshEffectsTest, CurveOnOneSharedXUsesTheCurveStart) {
    auto* curve = imageObject->AddComponent<Flumo::TextCurve>();
    curve->_animationCurve = engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 5.0f);
    curve->_power = 3.0f;
    VertexHelper vh;
    std::vector<UIVertex> stream(6);
    // All vertices share x = 7, so the mesh has no width and a relative position would mean
    // dividing by zero. The curve is read at its start instead: value 2 times power 3 lifts each
    // vertex by 6.
    for (size_t i = 0; i < 6; ++i) stream[i].position = Vector3(7.0f, static_cast<float>(i), 0.0f);
    vh.AddUIVertexTriangleStream(stream);
    curve->ModifyMesh(vh);
    const std::vector<UIVertex> after = Stream(vh);
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i].position.y, static_cast<float>(i) + 6.0f, 1e-4f);

    // The default, empty curve evaluates to 0 and moves nothing.
    Flumo::TextCurve plain;
    EXPECT_FLOAT_EQ(plain._animationCurve.Evaluate(0.3f), 0.0f);
}

} // namespace
