/*
 * Checks the ring mesh that Kivo::UIShape generates. The fixture puts one shape on a 100 x 100
 * rectangle; tests change its fields or call its setters, rebuild with ForceRebuild and read the
 * mesh back. Fields written directly bypass the setters, so the rebuild has to limit them itself,
 * and the tests cover both ways.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/presentation/UIShape.h"

namespace {

using Kivo::UIShape;

class UIShapeTest : public ::testing::Test {
protected:
    UIShapeTest() {
        engine::GameObject* object = engine::GameObject::CreateUI("Ring");
        // Half of this size is the outer radius, 50, which the coordinates and the thickness cap
        // below depend on.
        dynamic_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(engine::Vector2(100.0f, 100.0f));
        shape = object->AddComponent<UIShape>();
    }

    engine::testing::World world;
    UIShape* shape = nullptr;
};

TEST_F(UIShapeTest, VertexAndIndexCountsFollowTheFill) {
    struct Case {
        float fill;
        int segments;
        int vertices;
        int indices;
    };
    // Each boundary between segments has an outer and an inner vertex, and each drawn segment
    // takes 6 indices. Six full segments need 7 pairs: 14 vertices, 36 indices. Half of them
    // leaves 3 segments: 4 pairs, 18 indices. A count of 0 is drawn as 3 and 500 as 100, giving
    // 101 pairs and 600 indices.
    for (const Case& c : {Case{1.0f, 6, 14, 36}, Case{0.0f, 6, 2, 0}, Case{0.5f, 6, 8, 18}, Case{1.0f, 0, 8, 18},
                          Case{1.0f, 500, 202, 600}}) {
        SCOPED_TRACE(testing::Message() << c.fill << " / " << c.segments);
        shape->fillPercent = c.fill;
        shape->segments = c.segments;  // as data: no setter
        shape->ForceRebuild();
        const engine::UIMesh& mesh = shape->mesh();
        EXPECT_EQ(mesh.vertexCount(), c.vertices);
        EXPECT_EQ(static_cast<int>(mesh.triangles.size()), c.indices);
        for (const engine::Vector3& v : mesh.vertices) {
            // With a fill of 0 no segment is drawn, so dividing by their number would show up
            // here.
            EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
        }
    }
}

TEST_F(UIShapeTest, FullRingClosesOnItsFirstPair) {
    shape->ForceRebuild();
    const engine::UIMesh& mesh = shape->mesh();
    ASSERT_EQ(mesh.vertexCount(), 14);
    // Even indices are outer vertices, odd ones inner: 50 is the radius, and 45 lies one thickness
    // of 5 further in. Vertices 12 and 13, the seventh pair, repeat the place of the first pair to
    // close the ring.
    EXPECT_NEAR(mesh.vertices[0].x, 50.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[1].x, 45.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[12].x, mesh.vertices[0].x, 1e-4f);
    EXPECT_NEAR(mesh.vertices[12].y, mesh.vertices[0].y, 1e-4f);
    EXPECT_NEAR(mesh.uvs[0].x, 0.5f, 1e-5f);
}

TEST_F(UIShapeTest, HalfRingLiesOnTheSideOfItsDirection) {
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        shape->fillPercent = 0.5f;
        shape->isClockwise = clockwise;
        shape->ForceRebuild();
        for (const engine::Vector3& v : shape->mesh().vertices) {
            // The ring starts on the positive x axis, so a clockwise half runs below it and the
            // other above. The tolerance admits the end points lying on the axis.
            if (clockwise) {
                EXPECT_LE(v.y, 1e-4f);
            } else {
                EXPECT_GE(v.y, -1e-4f);
            }
        }
    }
}

TEST_F(UIShapeTest, SettersClampAndATriangleCapsTheThickness) {
    shape->SetSegments(1);
    EXPECT_EQ(shape->segments, 3);
    shape->SetSegments(101);
    EXPECT_EQ(shape->segments, 100);
    shape->SetFillPercent(1.5f);
    EXPECT_EQ(shape->fillPercent, 1.0f);
    shape->SetThickness(-3.0f);
    EXPECT_EQ(shape->thickness, 0.0f);
    // Whole turns are dropped and the sign is kept: -370 becomes -10, not 350.
    shape->SetRotation(-370.0f);
    EXPECT_FLOAT_EQ(shape->rotationAngle, -10.0f);

    shape->SetSegments(3);
    // Written past the setter, so the limit has to come from the rebuild. With three segments 80
    // is cut to the radius of 50, and the field itself is changed.
    shape->thickness = 80.0f;
    shape->ForceRebuild();
    EXPECT_EQ(shape->thickness, 50.0f);
}

} // namespace
