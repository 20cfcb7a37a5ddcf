/*
 * Drives the static helpers for game objects, components, transforms and vectors by building small
 * hierarchies and reading back parents, positions, sibling indices, active flags and error lines.
 * The fixture gives each test a newly built engine world, and objects are created, destroyed and
 * logged about inside it. Many cases sit at the edges: null parents, equal distances, destruction
 * that waits for the next step, and transforms without a rectangle. The vector test needs no world
 * and so runs without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/ComponentExtensions.h"
#include "framework/kernel/Extensions.h"
#include "framework/kernel/TransformExtensions.h"
#include "framework/kernel/VectorExtensions.h"

namespace kerneltest {

// A plain C++ interface with no engine base class, so the lookups can reach it only through
// components that also implement it.
class IPing {
public:
    virtual ~IPing() = default;
    virtual int Ping() const = 0;
};

// Inherits from both a component base and the interface, so one object can be found under either
// type.
class Pinger : public engine::Behaviour, public IPing {
    ENGINE_OBJECT(Pinger, engine::Behaviour, "KivoTest", 0)

public:
    int Ping() const override { return 1; }
};

// Implements no interface, which makes it the component that an interface lookup has to pass over.
// Its type name also becomes the name of a child made by the templated AddChild.
class Marker : public engine::Behaviour {
    ENGINE_OBJECT(Marker, engine::Behaviour, "KivoTest", 0)
};

} // namespace kerneltest

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Kivo::ComponentExtensions;
using Kivo::TransformExtensions;
using Kivo::VectorExtensions;
using kerneltest::Marker;
using kerneltest::Pinger;

class ExtensionsTest : public ::testing::Test {
protected:
    // Returns error lines only, so info output from the engine does not disturb the exact
    // comparisons in the tests.
    std::vector<std::string> Errors() { return world.logs().Messages(engine::LogLevel::Error); }
    // As a member it exists before the first object of a test body is created and outlives the
    // last check on one.
    engine::testing::World world;
};

// GetOrAdd is called through a game object, a transform and a component. All three must lead to
// the same owner and so to the same Marker.
TEST_F(ExtensionsTest, GetOrAddAddsExactlyOnce) {
    GameObject* go = GameObject::Create("Go");
    Marker* first = ComponentExtensions::GetOrAdd<Marker>(go);
    Marker* again = ComponentExtensions::GetOrAdd<Marker>(go->transform());
    EXPECT_EQ(first, again);
    // The cast picks the overload that takes a base component pointer.
    EXPECT_EQ(ComponentExtensions::GetOrAdd<Marker>(static_cast<engine::Component*>(first)), first);
    // Equal pointers alone would not prove this: a lookup could keep returning the first Marker
    // while a second one sat beside it.
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
}

TEST_F(ExtensionsTest, AddChildShapes) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent is moved off the origin so that world and local positions of its children differ;
    // at the origin the last two checks could not tell them apart.
    parent->transform()->SetPosition(Vector3(5, 0, 0));
    GameObject* loose = GameObject::Create("Loose");
    // This form returns the parent, whereas the forms below return what they created.
    EXPECT_EQ(ComponentExtensions::AddChild(parent, loose), parent);
    EXPECT_EQ(loose->transform()->parent(), parent->transform());

    // A null parent is accepted and yields a scene root. The listed component types are attached,
    // and the object gets a default name because none is passed.
    GameObject* rootChild = ComponentExtensions::AddChild(nullptr, {&Marker::StaticType()});
    EXPECT_EQ(rootChild->name(), "Game Object");
    EXPECT_EQ(rootChild->transform()->parent(), nullptr);
    EXPECT_NE(rootChild->GetComponent<Marker>(), nullptr);

    Marker* named = ComponentExtensions::AddChild<Marker>(parent);
    EXPECT_EQ(named->gameObject()->name(), "Marker");
    EXPECT_EQ(named->transform()->parent(), parent->transform());
    // The world placement is kept: the child stays at the origin.
    EXPECT_EQ(named->transform()->position(), Vector3(0, 0, 0));
    // Local position is world position minus the parent's, as the parent has no rotation or scale:
    // 0 - 5 = -5 on x.
    EXPECT_EQ(named->transform()->localPosition(), Vector3(-5, 0, 0));
}

// The chain is Grand, Parent, Child from the top down, and the relation holds from a descendant to
// its ancestors, not the other way.
TEST_F(ExtensionsTest, IsParentedByWalksAncestorsOnly) {
    GameObject* grand = GameObject::Create("Grand");
    GameObject* parent = GameObject::Create("Parent", grand->transform());
    GameObject* child = GameObject::Create("Child", parent->transform());
    struct Case {
        const GameObject* obj;
        const GameObject* parent;
        bool expected;
    };
    // Child against Grand takes two steps up and catches a check that looks only at the direct
    // parent. An object does not count as its own descendant, and a null parent gives false even
    // for an object that has a parent.
    const Case cases[] = {
        {child, child, false}, {child, parent, true}, {child, grand, true},
        {grand, child, false}, {grand, grand, false}, {parent, nullptr, false},
    };
    // The streamed text names the failing pair, with a guard because one row has a null parent.
    for (const Case& c : cases)
        EXPECT_EQ(ComponentExtensions::IsParentedBy(c.obj, c.parent), c.expected)
            << c.obj->name() << " / " << (c.parent ? c.parent->name() : "none");
}

TEST_F(ExtensionsTest, LookupsByInterface) {
    GameObject* go = GameObject::Create("Go");
    // Marker is added before Pinger, so the lookup has to go past a component that does not match.
    go->AddComponent<Marker>();
    Pinger* pinger = go->AddComponent<Pinger>();
    GameObject* child = GameObject::Create("Child", go->transform());
    Pinger* childPinger = child->AddComponent<Pinger>();

    // The Pinger pointer is converted to IPing for the comparison, so the result must be the
    // address of the interface part of the object.
    EXPECT_EQ(ComponentExtensions::GetComponentOrInterface<kerneltest::IPing>(go), pinger);
    EXPECT_TRUE(ComponentExtensions::HasComponentOrInterface<kerneltest::IPing>(go));
    EXPECT_FALSE(ComponentExtensions::HasComponentOrInterface<kerneltest::IPing>(GameObject::Create("Empty")));

    std::vector<kerneltest::IPing*> own;
    for (kerneltest::IPing* p : ComponentExtensions::GetAllComponentsOrInterfaces<kerneltest::IPing>(go)) own.push_back(p);
    // The child already has a Pinger as well, so a single entry shows that this search stays on
    // the object itself.
    EXPECT_EQ(own, (std::vector<kerneltest::IPing*>{pinger}));

    std::vector<kerneltest::IPing*> all;
    for (kerneltest::IPing* p : ComponentExtensions::GetAllComponentsOrInterfacesInChildren<kerneltest::IPing>(go))
        all.push_back(p);
    // The search includes the starting object, and its own component comes before the child's.
    EXPECT_EQ(all, (std::vector<kerneltest::IPing*>{pinger, childPinger}));

    // Switching the child off removes its component from the same search, so inactive objects are
    // left out.
    child->SetActive(false);
    // The vector is reused, and without clearing it the two entries of the earlier search would
    // still be in front.
    all.clear();
    for (kerneltest::IPing* p : ComponentExtensions::GetAllComponentsOrInterfacesInChildren<kerneltest::IPing>(go))
        all.push_back(p);
    EXPECT_EQ(all, (std::vector<kerneltest::IPing*>{pinger}));
}

TEST_F(ExtensionsTest, CreateGOReturnsAnExistingChildWithTheRawError) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* source = GameObject::Create("Card");
    // The first call finds no child named Card under the parent, so it succeeds without logging an
    // error.
    GameObject* made = Kivo::Extensions::CreateGO(source, parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Card");
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_TRUE(Errors().empty());

    // Same arguments again: the name is now taken, so the existing child comes back, the child
    // count stays at 1 and an error is logged.
    EXPECT_EQ(Kivo::Extensions::CreateGO(source, parent->transform()), made);
    EXPECT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"GameObject with name Card already exists in parent Parent"}));

    // Errors() returns everything logged so far, so the duplicate-name line must go before the
    // null-parent line can be compared alone.
    world.logs().Clear();
    EXPECT_EQ(Kivo::Extensions::CreateGO(source, nullptr), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Parent is null"}));
}

TEST_F(ExtensionsTest, DestroyAllChildrenDefersWhileTheImmediateFormDoesNot) {
    GameObject* deferred = GameObject::Create("Deferred");
    GameObject* immediate = GameObject::Create("Immediate");
    for (int i = 0; i < 3; ++i) {
        // With three children, a loop that deletes by a rising index while the list shrinks would
        // leave one behind.
        GameObject::Create("d" + std::to_string(i), deferred->transform());
        GameObject::Create("i" + std::to_string(i), immediate->transform());
    }
    TransformExtensions::DestroyAllChildren(deferred);
    ComponentExtensions::DestroyAllChildrenImmediately(immediate);
    // The deferred form only marks the children, so all three are still attached until the world
    // steps.
    EXPECT_EQ(deferred->transform()->childCount(), 3);
    EXPECT_TRUE(deferred->transform()->GetChild(0)->gameObject()->IsMarkedForDestroy());
    EXPECT_EQ(immediate->transform()->childCount(), 0);
    // Stepping the world carries out the pending destruction.
    world.Step();
    EXPECT_EQ(deferred->transform()->childCount(), 0);
}

TEST_F(ExtensionsTest, SiblingOrderIncludingSceneRoots) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = GameObject::Create("A", parent->transform());
    GameObject* b = GameObject::Create("B", parent->transform());
    // Top means the last index: with A and B as children, A moves from 0 to 1. Bottom means index
    // 0.
    TransformExtensions::SetTopSibling(a->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    TransformExtensions::SetBottomSibling(a->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
    // A is back at 0 and B at 1 here, so moving B to 0 is a real change of order.
    TransformExtensions::SetSiblingIndex(b->transform(), 0);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);

    // A root goes last among its scene's roots.
    GameObject::Create("Other");
    // Parent has no parent of its own, so its siblings are the scene's roots. Other was created
    // later, which means Parent has to move to end up last.
    TransformExtensions::SetTopSibling(parent->transform());
    const auto roots = parent->scene().GetRootGameObjects();
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.back(), parent);
}

TEST_F(ExtensionsTest, ParentPositionsAndReset) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetPosition(Vector3(1, 2, 3));
    // Parenting keeps the world position. With the parent at x = 10 the child's local x becomes 1
    // - 10 = -9.
    TransformExtensions::SetParent(child->transform(), parent->transform());
    EXPECT_EQ(child->transform()->position(), Vector3(1, 2, 3));

    // These setters write world coordinates: a local x of 4 would put the child at world x = 14
    // under this parent.
    TransformExtensions::SetX(child->transform(), 4);
    TransformExtensions::SetY(child->transform(), 5);
    TransformExtensions::SetZ(child->transform(), 6);
    EXPECT_EQ(child->transform()->position(), Vector3(4, 5, 6));

    child->transform()->SetLocalScale(Vector3(2, 2, 2));
    // Without a space argument the reset is local, so the child lands on its parent at world x =
    // 10, and its scale returns to one.
    TransformExtensions::Reset(child->transform());
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(child->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(parent->transform()->position(), Vector3(10, 0, 0));

    // The scale is changed again so that the second reset has something to restore.
    child->transform()->SetLocalScale(Vector3(3, 3, 3));
    // The world form moves the child to the world origin, away from the parent at x = 10, and
    // still resets the local scale.
    TransformExtensions::Reset(child->transform(), engine::Space::World);
    EXPECT_EQ(child->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(child->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(ExtensionsTest, ClosestTransformPrefersTheEarlierOfEqualDistances) {
    GameObject* from = GameObject::Create("From");
    GameObject* left = GameObject::Create("Left");
    GameObject* right = GameObject::Create("Right");
    GameObject* far = GameObject::Create("Far");
    left->transform()->SetPosition(Vector3(-1, 0, 0));
    right->transform()->SetPosition(Vector3(1, 0, 0));
    far->transform()->SetPosition(Vector3(9, 0, 0));
    // Right and Left are both 1 away from the origin and Far is 9 away. Far comes first and must
    // be replaced by a nearer one; Right precedes Left and must keep its place on a tie.
    std::vector<Transform*> others{far->transform(), right->transform(), left->transform()};
    EXPECT_EQ(TransformExtensions::GetClosest(from->transform(), others), right->transform());
    EXPECT_EQ(TransformExtensions::GetClosest(from->transform(), std::vector<Transform*>{}), nullptr);
}

TEST_F(ExtensionsTest, RectPositionsOnlyForRectTransforms) {
    GameObject* ui = GameObject::CreateUI("Ui");
    GameObject* plain = GameObject::Create("Plain");
    // The anchored position has two components, so z = 9 is dropped and (3, 4) remains.
    TransformExtensions::SetPosRect(ui->transform(), Vector3(3, 4, 9));
    // On a transform without a rectangle the call changes nothing, and the position stays at the
    // origin.
    TransformExtensions::SetPosRect(plain->transform(), Vector3(3, 4, 9));
    ASSERT_NE(TransformExtensions::GetRectTransform(ui->transform()), nullptr);
    EXPECT_EQ(TransformExtensions::GetRectTransform(ui->transform())->anchoredPosition(), engine::Vector2(3, 4));
    EXPECT_EQ(TransformExtensions::GetRectTransform(plain->transform()), nullptr);
    EXPECT_EQ(plain->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(ExtensionsTest, DeactivatesEveryObjectAndTogglesComponents) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // The null sits in the middle, so B is switched off only if the loop skips the empty entry and
    // carries on.
    std::vector<GameObject*> objects{a, nullptr, b};
    TransformExtensions::DeActiveAllSceneObject(objects);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The component forms act on the game object that owns the component, here reached through its
    // transform.
    ComponentExtensions::Activate(a->transform());
    EXPECT_TRUE(a->activeSelf());
    ComponentExtensions::Deactivate(a->transform());
    EXPECT_FALSE(a->activeSelf());
}

TEST(VectorExtensionsTest, ReplaceAddAndRemap) {
    const Vector3 v(1, 2, 3);
    // An omitted component keeps its old value, so With without replacements returns the vector
    // unchanged.
    EXPECT_EQ(VectorExtensions::With(v), v);
    EXPECT_EQ(VectorExtensions::With(v, std::nullopt, 7.0f), Vector3(1, 7, 3));
    EXPECT_EQ(VectorExtensions::WithX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(VectorExtensions::WithY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::WithZ(v, 9), Vector3(1, 2, 9));
    // An empty component adds nothing: only y changes, 2 + 2 = 4.
    EXPECT_EQ(VectorExtensions::Add(v, std::nullopt, 2.0f, std::nullopt), Vector3(1, 4, 3));
    EXPECT_EQ(VectorExtensions::Add(v, 1.0f, 1.0f, 1.0f), Vector3(2, 3, 4));
    // Remap takes the value, then the source range, then the target range: (1 - 0) / (2 - 0) * 10
    // = 5.
    EXPECT_FLOAT_EQ(VectorExtensions::Remap(1, 0, 2, 0, 10), 5.0f);
    // Values outside the source range are extended, not clamped: 3 / 2 * 10 = 15.
    EXPECT_FLOAT_EQ(VectorExtensions::Remap(3, 0, 2, 0, 10), 15.0f);
    // The source minimum is subtracted first: (0.75 - 0.5) / (1.5 - 0.5) * 1080 = 270.
    EXPECT_FLOAT_EQ(VectorExtensions::Remap(0.75f, 0.5f, 1.5f, 0, 1080), 270.0f);
}

} // namespace
