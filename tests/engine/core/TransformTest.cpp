/*
 * Checks transforms and the frame clock against results worked out by hand or by a slower
 * independent formula. Objects are built into small hierarchies, moved through the setters, and
 * read back as local or world poses. Hand-worked poses are compared within a tolerance, while the
 * setter and cache tests compare exact float bits, so the order of the operations counts there as
 * well as the value. The cache test runs one long sequence of moves on a shared hierarchy, so its
 * steps depend on the ones before them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// GoogleTest builds a new fixture object for every test, so the world is set up before the test
// body creates its first object and is not shared between tests.
class TransformTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

// Compares by component with an absolute tolerance, for values that went through trigonometry or a
// matrix and can't be expected to match to the last bit.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    parent->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition(Vector3(1, 0, 0));
    // The parent's scale applies first, then its rotation, then its position: (1, 0, 0) doubles to
    // (2, 0, 0), a quarter turn about z makes it (0, 2, 0), and adding (10, 0, 0) gives (10, 2,
    // 0).
    ExpectNear(child->transform()->position(), Vector3(10, 2, 0));
    ExpectNear(child->transform()->lossyScale(), Vector3(2, 2, 2));
    ExpectNear(child->transform()->InverseTransformPoint(child->transform()->TransformPoint(Vector3(3, 4, 5))),
               Vector3(3, 4, 5));
}

// The exact bits, so a shortcut that rounds differently shows.
std::vector<std::uint32_t> BitsOf(Quaternion q) {
    // Bits are stricter than ==, which takes 0.0 and -0.0 as equal. A vector lets gtest print the
    // words that differ.
    return {std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z),
            std::bit_cast<std::uint32_t>(q.w)};
}
std::vector<std::uint32_t> BitsOf(Vector3 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
}

TEST_F(TransformTest, WorldPoseSettersStoreTheLocalPoseOfTheGeneralFormula) {
    struct Case {
        std::string name;
        bool hasParent;
        Quaternion parentRotation;
        Quaternion rotation;
    };
    const Quaternion turned = Quaternion::Euler(10, 20, 30);
    // The unnormalised rows check that length drops out: (0, 0, 2, 2) has to be stored as about
    // (0, 0, 0.707, 0.707).
    const std::vector<Case> cases = {
        {"root, identity", false, Quaternion(), Quaternion()},
        {"root, unnormalised", false, Quaternion(), Quaternion(0.0f, 0.0f, 2.0f, 2.0f)},
        {"identity parent, turned", true, Quaternion(), turned},
        {"identity parent, unnormalised", true, Quaternion(), Quaternion(1.0f, 2.0f, 3.0f, 4.0f)},
        {"turned parent, identity", true, turned, Quaternion()},
        {"turned parent, turned", true, turned, Quaternion::Euler(-40, 5, 75)},
        {"unnormalised parent", true, Quaternion(0.0f, 0.0f, 0.5f, 0.5f), turned},
    };
    const Vector3 position(3.0f, -2.0f, 0.5f);
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
        parent->transform()->SetLocalRotation(c.parentRotation);
        // Unequal scales show an axis mixed up in the conversion to local space. Under an unturned
        // parent, world (3, -2, 0.5) becomes ((3-1)/2, (-2-2)/1, (0.5-3)/0.5) = (1, -4, -5).
        parent->transform()->SetLocalScale(Vector3(2.0f, 1.0f, 0.5f));
        engine::Transform* under = c.hasParent ? parent->transform() : nullptr;
        engine::Transform* separate = GameObject::Create("separate", under)->transform();
        engine::Transform* together = GameObject::Create("together", under)->transform();

        // Read back from the transform instead of taken from the case, because the stored rotation
        // is normalised and the unnormalised parent row would otherwise give other bits.
        const Quaternion parentWorld = c.hasParent ? parent->transform()->rotation() : Quaternion();
        const Quaternion expected = (Quaternion::Inverse(parentWorld) * c.rotation).normalized();
        // One object takes the pose through two setters and the other through the combined one;
        // both must end with the same local bits.
        separate->SetPosition(position);
        separate->SetRotation(c.rotation);
        together->SetPositionAndRotation(position, c.rotation);

        EXPECT_EQ(BitsOf(separate->localRotation()), BitsOf(expected)) << c.name;
        EXPECT_EQ(BitsOf(together->localRotation()), BitsOf(expected)) << c.name;
        EXPECT_EQ(BitsOf(together->localPosition()), BitsOf(separate->localPosition())) << c.name;
        // A tolerance is enough here, since going to local space and back through the parent
        // rounds.
        ExpectNear(together->position(), position);
    }
    // A local rotation is stored normalised.
    GameObject* plain = GameObject::Create("plain");
    // The length is 3, so w becomes 3/3 = 1 exactly and a comparison of bits is fair.
    plain->transform()->SetLocalRotation(Quaternion(0.0f, 0.0f, 0.0f, 3.0f));
    EXPECT_EQ(BitsOf(plain->transform()->localRotation()), BitsOf(Quaternion()));
}

// The world pose by its definition, composed from the local poses up the
// chain on every call, with nothing cached.
Quaternion UncachedRotation(const engine::Transform* t) {
    // The product grows from the root down, as (root * a) * b. Float multiplication is not
    // associative, so another grouping could change the last bits and fail the comparison.
    return t->parent() ? UncachedRotation(t->parent()) * t->localRotation() : t->localRotation();
}
engine::Matrix4x4 UncachedLocalToWorld(const engine::Transform* t) {
    const engine::Matrix4x4 local = engine::Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? UncachedLocalToWorld(t->parent()) * local : local;
}
Vector3 UncachedPosition(const engine::Transform* t) {
    // Goes through the parent's matrix and the local position, not the translation column of the
    // transform's own matrix. A root returns its local position untouched.
    return t->parent() ? UncachedLocalToWorld(t->parent()).MultiplyPoint(t->localPosition()) : t->localPosition();
}
std::vector<std::uint32_t> BitsOf(const engine::Matrix4x4& m) {
    std::vector<std::uint32_t> bits;
    for (int column = 0; column < 4; ++column) {
        const engine::Vector4 c = m.GetColumn(column);
        for (float f : {c.x, c.y, c.z, c.w}) bits.push_back(std::bit_cast<std::uint32_t>(f));
    }
    return bits;
}

// A cached pose goes stale when an ancestor changes, so the moves alternate between changing a
// transform and reading one at some distance below it. The expected value is recomputed from the
// local poses for each check.
TEST_F(TransformTest, CachedWorldPoseEqualsTheUncachedChainAfterEveryMove) {
    // root > a > b > c, and s beside b under a; x stands apart.
    std::map<std::string, engine::Transform*> t;
    t["root"] = GameObject::Create("root")->transform();
    t["a"] = GameObject::Create("a", t["root"])->transform();
    t["b"] = GameObject::Create("b", t["a"])->transform();
    t["c"] = GameObject::Create("c", t["b"])->transform();
    t["s"] = GameObject::Create("s", t["a"])->transform();
    t["x"] = GameObject::Create("x")->transform();

    struct Move {
        const char* name;
        std::function<void()> apply;
        const char* read;  // the one transform read after the move; null: all of them
    };
    // The order matters, as each move starts from the state the last one left. After b goes under
    // x the chain is x > b > c, then root > a > s > b > c, and once s is made a root there are two
    // trees, root > a and s > b > c. Reading one transform leaves the others' caches as they are,
    // which a full read after each move would hide: s is read after a turns, and c must still
    // notice that turn one step later.
    const std::vector<Move> moves = {
        {"turn the root", [&] { t["root"]->SetLocalRotation(Quaternion::Euler(10, 20, 30)); }, "c"},
        {"move a", [&] { t["a"]->SetLocalPosition(Vector3(1, 2, 3)); }, "c"},
        {"turn b unnormalised", [&] { t["b"]->SetLocalRotation(Quaternion(0.1f, 0.2f, 0.3f, 0.4f)); }, nullptr},
        {"scale a", [&] { t["a"]->SetLocalScale(Vector3(2, 0.5f, 3)); }, "c"},
        {"the root turned after c was read", [&] { t["root"]->SetLocalRotation(Quaternion::Euler(-5, 40, 0)); }, "c"},
        {"a turned, only s read", [&] { t["a"]->SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, "s"},
        {"then c read", [] {}, "c"},
        {"b keeps its world pose under x", [&] { t["b"]->SetParent(t["x"], true); }, "c"},
        {"x turned", [&] { t["x"]->SetRotation(Quaternion::Euler(33, -12, 7)); }, "c"},
        {"b back under s, local pose kept", [&] { t["b"]->SetParent(t["s"], false); }, "c"},
        {"the world pose set deep down", [&] { t["c"]->SetPositionAndRotation(Vector3(4, -1, 2), Quaternion::Euler(1, 2, 3)); }, "c"},
        {"the root moved and turned", [&] { t["root"]->SetPositionAndRotation(Vector3(-3, 0, 9), Quaternion::Euler(80, 0, -15)); }, "c"},
        {"s made a root, world pose kept", [&] { t["s"]->SetParent(nullptr, true); }, nullptr},
        {"c rotated in world space", [&] { t["c"]->Rotate(Vector3(0, 45, 0), engine::Space::World); }, "b"},
        {"the root read, then a moved", [&] { (void)t["root"]->rotation(); t["a"]->Translate(Vector3(1, 1, 1)); }, "c"},
        {"c looks at x", [&] { t["c"]->LookAt(t["x"]); }, nullptr},
    };
    auto expectUncached = [&](const std::string& name, const std::string& step) {
        // Uses at(), so a misspelt name throws instead of adding a null entry to the map.
        const engine::Transform* tr = t.at(name);
        EXPECT_EQ(BitsOf(tr->rotation()), BitsOf(UncachedRotation(tr))) << name << " after " << step;
        EXPECT_EQ(BitsOf(tr->position()), BitsOf(UncachedPosition(tr))) << name << " after " << step;
        EXPECT_EQ(BitsOf(tr->localToWorldMatrix()), BitsOf(UncachedLocalToWorld(tr))) << name << " after " << step;
    };
    for (const Move& move : moves) {
        move.apply();
        if (move.read) {
            expectUncached(move.read, move.name);
        } else {
            for (const auto& [name, tr] : t) expectUncached(name, move.name);
        }
    }
    // The last move has already read every transform, so this pass reads them again with no change
    // between and shows that a repeated read gives the same bits.
    for (const auto& [name, tr] : t) expectUncached(name, "all moves");
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(5, 5, 0));
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition(Vector3(1, 1, 0));
    a->transform()->SetParent(parent->transform(), true);
    ExpectNear(a->transform()->position(), Vector3(1, 1, 0));
    // Keeping the world pose puts the difference in the local one: (1, 1, 0) - (5, 5, 0) = (-4,
    // -4, 0).
    ExpectNear(a->transform()->localPosition(), Vector3(-4, -4, 0));

    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition(Vector3(1, 1, 0));
    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->localPosition(), Vector3(1, 1, 0));
    // Keeping the local pose moves the object instead: (5, 5, 0) + (1, 1, 0) = (6, 6, 0).
    ExpectNear(b->transform()->position(), Vector3(6, 6, 0));

    // Without the second argument the world pose is kept, so b stays at (6, 6, 0) and its local
    // position changes.
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    ExpectNear(b->transform()->position(), Vector3(6, 6, 0));
    EXPECT_EQ(b->scene().name(), "Test");
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* c = GameObject::Create("c", b->transform());
    EXPECT_EQ(root->transform()->Find("b/c"), c->transform());
    EXPECT_EQ(root->transform()->Find("b/x"), nullptr);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    // Indices count from zero among the siblings: with the order now b, a, the last one has index
    // 1.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
    // A parent can't become a child of its own descendant.
    root->transform()->SetParent(c->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
    // The refused move must leave the tree below root whole too, so the full path still leads to
    // c.
    EXPECT_EQ(GameObject::Find("root/b/c"), c);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheSubtree) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(hidden->transform());
    // The child's own active flag was not touched; the state comes from the parent and goes away
    // when the child leaves it.
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(TransformTest, FrameDeltaIsClampedButTheRealClockIsNot) {
    world.StepFrame(2.0f);
    // The frame took 2 seconds, but both deltas stop at a third of a second, so one long stall
    // can't make a huge step. The real-time clock still advances by the full 2.
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(engine::Time::deltaTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.0f, 1e-5f);
    world.SetTimeScale(0.0f);
    world.StepFrame(0.1f);
    // A time scale of zero gives a delta of exactly zero, while the unscaled delta goes on and the
    // frame is still counted.
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 0.1f, 1e-5f);
    EXPECT_EQ(engine::Time::frameCount(), 2);
}

} // namespace
