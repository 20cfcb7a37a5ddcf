#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class TransformTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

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
    ExpectNear(child->transform()->position(), Vector3(10, 2, 0));
    ExpectNear(child->transform()->lossyScale(), Vector3(2, 2, 2));
    ExpectNear(child->transform()->InverseTransformPoint(child->transform()->TransformPoint(Vector3(3, 4, 5))),
               Vector3(3, 4, 5));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(5, 5, 0));
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition(Vector3(1, 1, 0));
    a->transform()->SetParent(parent->transform(), true);
    ExpectNear(a->transform()->position(), Vector3(1, 1, 0));
    ExpectNear(a->transform()->localPosition(), Vector3(-4, -4, 0));

    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition(Vector3(1, 1, 0));
    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->localPosition(), Vector3(1, 1, 0));
    ExpectNear(b->transform()->position(), Vector3(6, 6, 0));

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
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
    // A parent can't become a child of its own descendant.
    root->transform()->SetParent(c->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(GameObject::Find("root/b/c"), c);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheSubtree) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(TransformTest, FrameDeltaIsClampedButTheRealClockIsNot) {
    world.StepFrame(2.0f);
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(engine::Time::deltaTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.0f, 1e-5f);
    world.SetTimeScale(0.0f);
    world.StepFrame(0.1f);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 0.1f, 1e-5f);
    EXPECT_EQ(engine::Time::frameCount(), 2);
}

} // namespace
