/*
 * Checks ray, point, shape and cast queries, the layer collision matrix and delayed body moves
 * against small scenes whose answers can be worked out by hand. A test places its colliders,
 * mostly with MakeBox, and usually queries at once without stepping the world, so the queries have
 * to see the current transforms and sizes by themselves. The world is stepped only where trigger
 * callbacks or body moves are being tested.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/World.h"
#include "tests/engine/physics2d/PhysicsTestSupport.h"

namespace {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vector2;
using engine::Vector3;
using physicstest::MakeBox;

class QueriesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each test gets its own World.
    engine::testing::World world{0.02f};
};

TEST_F(QueriesTest, PointQueryWithAZeroDirectionFindsTheKeyOnItsLayer) {
    BoxCollider2D* key = MakeBox("Key", 0, 0, true, false);
    key->gameObject()->SetLayer(LayerMask::NameToLayer("KeyBoard"));
    // Covers y from -0.3 to 0.7, so the probe at (0.1, 0.1) lies in both boxes and only the layer
    // mask singles out the key.
    MakeBox("Note", 0, 0.2f, false, true);  // on the default layer, over the key
    const int keys = LayerMask::GetMask({"KeyBoard"});

    const RaycastHit2D hit = Physics2D::Raycast({0.1f, 0.1f}, Vector2::zero, 100, keys);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), key);
    EXPECT_EQ(hit.transform(), key->transform());
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(Physics2D::Raycast({2.0f, 0.0f}, Vector2::zero, 100, keys));

    // The key is itself a trigger, so with triggers left out of queries the probe that hit it
    // above finds nothing.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::Raycast({0.1f, 0.1f}, Vector2::zero, 100, keys));
}

TEST_F(QueriesTest, RayHitsNearestFirstWithPointNormalAndFraction) {
    MakeBox("Far", 8, 0, false, false);
    BoxCollider2D* near = MakeBox("Near", 5, 0, false, false);
    // Its left face at x = 2.5 is nearer than Near's, but its depth of 5 is outside the -1 to 1
    // range given to the query.
    MakeBox("Deep", 3, 0, false, false)->transform()->SetPosition(Vector3(3, 0, 5));

    // The direction has length 2, yet distances are in world units: Near's left face is at 5 - 0.5
    // = 4.5, and the fraction is 4.5 / 10 = 0.45.
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 10, Physics2D::AllLayers, -1, 1);

    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.Get(), near);
    EXPECT_NEAR(hits[0].point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, 0.45f, 1e-4f);
    EXPECT_EQ(hits[1].collider->name(), "Far");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));  // too short to reach
}

struct RayInputCase {
    const char* name;
    Vector2 origin;
    Vector2 direction;
    float distance;
    bool hits;
};

class RayInputs : public QueriesTest, public ::testing::WithParamInterface<RayInputCase> {};

// Whatever a caller passes, the ray is checked before the collision routines
// see it: a usable one still finds the box ahead, a broken one finds nothing.
TEST_P(RayInputs, OddArgumentsGiveAnAnswerAndNeverReachTheCollisionRoutines) {
    const RayInputCase& c = GetParam();
    MakeBox("Ahead", 5, 0, false, false);
    EXPECT_EQ(static_cast<bool>(Physics2D::Raycast(c.origin, c.direction, c.distance)), c.hits) << c.name;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// The box spans x from 4.5 to 5.5. Squaring 3e38 overflows a float and squaring 1e-30 underflows
// to zero, so a plain length calculation would lose both directions. The two point tests differ
// only by origin: (5, 0) is inside the box and hits, (0, 0) is outside and misses. At 1e30 adding
// 1 rounds away, so that ray's end equals its start.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, RayInputs,
    ::testing::Values(RayInputCase{"endless ray", {0, 0}, {1, 0}, kInf, true},
                      RayInputCase{"huge direction", {0, 0}, {3e38f, 0}, 10, true},
                      RayInputCase{"tiny direction", {0, 0}, {1e-30f, 0}, 10, true},
                      RayInputCase{"origin not a number", {std::nanf(""), 0}, {1, 0}, 10, false},
                      RayInputCase{"direction not a number", {0, 0}, {std::nanf(""), 0}, 10, false},
                      RayInputCase{"distance not a number is a point test", {5, 0}, {1, 0}, std::nanf(""), true},
                      RayInputCase{"negative distance is a point test", {0, 0}, {1, 0}, -3, false},
                      RayInputCase{"too short to leave a far origin", {1e30f, 0}, {1, 0}, 1, false}));

// A note's box resized at run time covers its new extent at once, for
// queries and for the next trigger pass.
TEST_F(QueriesTest, BoxResizedAtRunTimeOverlapsWhatItsNewExtentCovers) {
    BoxCollider2D* note = MakeBox("Note", 0, 0, false, true);
    physicstest::TriggerLog* log = note->gameObject()->AddComponent<physicstest::TriggerLog>();
    std::vector<std::string> lines;
    int step = 1;
    log->lines = &lines;
    log->step = &step;
    MakeBox("Zone", 0, 1.8f, true, false)->SetOffset({0, 0});
    GameObject::Find("Zone")->transform()->SetLocalScale(Vector3(0.2f, 0.2f, 1));
    // Note reaches up to y = 0.5 and Zone, scaled to 0.2, starts at 1.7, so this step has nothing
    // to record.
    world.Step();
    ASSERT_TRUE(lines.empty());

    // After both calls Note spans x from -0.25 to 0.25 and y from 0 to 2. The probe at (0, -0.2)
    // was inside the old box, so it shows that the old extent is gone too.
    note->SetSize({0.5f, 2});
    note->SetOffset({0, 1});

    struct Probe {
        Vector2 point;
        bool inside;
    };
    for (const Probe& p : {Probe{{0, 1.9f}, true}, Probe{{0.2f, 0.1f}, true}, Probe{{0, -0.2f}, false},
                           Probe{{0.4f, 1}, false}, Probe{{0, 2.1f}, false}}) {
        EXPECT_EQ(note->OverlapPoint(p.point), p.inside) << p.point.x << ", " << p.point.y;
        EXPECT_EQ(Physics2D::OverlapPoint(p.point, Physics2D::AllLayers) == note, p.inside);
    }
    world.Step();
    // The counter is not advanced between the steps, so the line ends in @1 although this is the
    // second step. Zone carries no log, so its side of the contact is not listed.
    EXPECT_EQ(lines, (std::vector<std::string>{"Note enter Zone @1"}));
}

struct PoseCase {
    const char* name;
    Vector3 parentPosition;
    float parentAngle;
    Vector3 parentScale;
    Vector2 inside;
    Vector2 outside;
};

class CollidersFollowTheirTransforms : public QueriesTest, public ::testing::WithParamInterface<PoseCase> {};

// A 2 x 0.5 box on a child placed 1 along its parent's x axis.
TEST_P(CollidersFollowTheirTransforms, ParentMovesRotationAndScaleReachTheShape) {
    const PoseCase& c = GetParam();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(c.parentPosition);
    parent->transform()->SetEulerAngles(Vector3(0, 0, c.parentAngle));
    parent->transform()->SetLocalScale(c.parentScale);
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition(Vector3(1, 0, 0));
    auto* box = child->AddComponent<BoxCollider2D>();
    box->SetSize({2, 0.5f});

    EXPECT_EQ(Physics2D::OverlapPoint(c.inside), box) << c.name;
    EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr) << c.name;
    // The bounds' own centre depth is used, so that only x and y decide the result.
    EXPECT_TRUE(box->bounds().Contains(Vector3(c.inside.x, c.inside.y, box->bounds().center.z))) << c.name;
}

// In the parent's space the box spans x from 0 to 2 and y from -0.25 to 0.25. Moved by (5, 5) it
// spans 5 to 7 and 4.75 to 5.25; turned by 90 degrees its long side runs up y from 0 to 2; scaled
// by (2, 3) it spans 0 to 4 and -0.75 to 0.75; mirrored it spans x from -2 to 0.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, CollidersFollowTheirTransforms,
    ::testing::Values(PoseCase{"moved parent", {5, 5, 0}, 0, {1, 1, 1}, {6.9f, 5.2f}, {6, 5.4f}},
                      PoseCase{"rotated about z", {0, 0, 0}, 90, {1, 1, 1}, {0.2f, 1.9f}, {1.9f, 0.2f}},
                      PoseCase{"scaled parent", {0, 0, 0}, 0, {2, 3, 1}, {3.9f, 0.7f}, {4.1f, 0}},
                      PoseCase{"mirrored parent", {0, 0, 0}, 0, {-1, 1, 1}, {-1.9f, 0}, {0.1f, 0}}));

TEST_F(QueriesTest, BoxCastTowardsFifteenCollidersReturnsTheTenNearestInOrder) {
    BoxCollider2D* caster = MakeBox("Caster", 0, 0, false, true);
    for (int i = 0; i < 15; ++i) {
        // Made far to near, so the order cannot come from creation.
        BoxCollider2D* target = MakeBox("T" + std::to_string(15 - i), 2.0f * static_cast<float>(15 - i) + 1, 0, false,
                                        false);
        target->SetSize({0.5f, 0.5f});
    }
    // The ten slots set the limit, not the cast's length: even T15, at x = 31, is only 30.25 away
    // from the caster's face.
    std::array<RaycastHit2D, 10> results;

    const int count = caster->Cast({1, 0}, engine::ContactFilter2D::NoFilter(), results, 100);

    ASSERT_EQ(count, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(results[i].collider->name(), "T" + std::to_string(i + 1));
    // T1 stands at x = 3: the caster's right face meets its left face after 2.25 (less the skins).
    EXPECT_NEAR(results[0].distance, 2.25f, 0.05f);
    EXPECT_NEAR(results[0].normal.x, -1.0f, 1e-3f);
    for (int i = 1; i < 10; ++i) EXPECT_LT(results[i - 1].distance, results[i].distance);
}

TEST_F(QueriesTest, CastLeavesOutWhatTheFilterExcludesAndReportsAnOverlapAtZero) {
    BoxCollider2D* caster = MakeBox("Caster", 0, 0, false, true);
    // Spans x from 0.3 to 1.3, so it already overlaps the caster, whose right face is at 0.5.
    MakeBox("Touching", 0.8f, 0, false, false);
    // Shares the default layer with Touching, so the mask alone would let it through; being a
    // trigger is what keeps it out.
    MakeBox("Trigger", 3, 0, true, false);
    MakeBox("OtherLayer", 5, 0, false, false)->gameObject()->SetLayer(8);
    engine::ContactFilter2D filter;
    filter.SetLayerMask(1 << 0);
    std::array<RaycastHit2D, 10> results;

    const int count = caster->Cast({1, 0}, filter, results, 100);

    ASSERT_EQ(count, 1);
    EXPECT_EQ(results[0].collider->name(), "Touching");
    EXPECT_EQ(results[0].distance, 0.0f);
}

TEST_F(QueriesTest, CircleAndBoxOverlapsFindTheLowestZ) {
    MakeBox("High", 0, 0, false, false)->transform()->SetPosition(Vector3(0, 0, 2));
    BoxCollider2D* low = MakeBox("Low", 0.5f, 0, false, false);
    low->transform()->SetPosition(Vector3(0.5f, 0, -1));
    auto* circle = GameObject::Create("Circle")->AddComponent<engine::CircleCollider2D>();
    circle->transform()->SetPosition(Vector3(5, 0, 0));

    // The probe spans x from 0.1 to 0.3, inside both boxes. High was made first, so the answer has
    // to come from z and not from creation order.
    EXPECT_EQ(Physics2D::OverlapCircle({0.2f, 0}, 0.1f), low);
    EXPECT_EQ(Physics2D::OverlapBox({0.2f, 0}, {0.1f, 0.1f}, 45), low);
    // This probe's left edge is at 5.4 and the next one's at 5.6, so the circle's right edge must
    // lie between them.
    EXPECT_EQ(Physics2D::OverlapCircle({5.6f, 0}, 0.2f), circle);
    EXPECT_EQ(Physics2D::OverlapCircle({5.8f, 0}, 0.2f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0), nullptr);  // a probe with no area finds nothing
}

TEST_F(QueriesTest, LayerCollisionMatrixStaysSymmetric) {
    // A set bit means the two layers collide. One call has to clear bit 8 for layer 3 and bit 3
    // for layer 8.
    Physics2D::IgnoreLayerCollision(3, 8);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~(1 << 8));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), ~(1 << 3));

    // Leaves layer 5 colliding with layer 0 alone, which must also clear bit 5 in the other
    // layers' masks; that is why layer 3 still lacks bit 5 at the end.
    Physics2D::SetLayerCollisionMask(5, 1 << 0);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 5));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 5));

    Physics2D::IgnoreLayerCollision(3, 8, false);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~(1 << 5));
    // Layer 40 is past the 32 bits of a mask, and asking for it gives an empty mask.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(40), 0);
}

TEST_F(QueriesTest, MovePositionTakesEffectAtTheNextFixedStepAndADynamicBodyWarnsOnce) {
    BoxCollider2D* note = MakeBox("Note", 0, 0, false, false);
    auto* body = note->gameObject()->AddComponent<engine::Rigidbody2D>();
    // A depth other than zero shows that the 2D move changes x and y and leaves z as it was.
    note->transform()->SetPosition(Vector3(0, 0, 3));

    body->MovePosition({2, 1});
    body->MoveRotation(90);
    // The move is only requested so far; the body stays where it was until the world steps.
    EXPECT_EQ(body->position(), Vector2(0, 0));
    world.Step(3);

    EXPECT_EQ(note->transform()->position(), Vector3(2, 1, 3));
    EXPECT_NEAR(body->rotation(), 90.0f, 1e-3f);
    // The body keeps its default type, which is Dynamic, and the two move calls together log a
    // single warning.
    EXPECT_EQ(world.logs().CountContaining("Note (Rigidbody2D) is Dynamic"), 1);
}

} // namespace
