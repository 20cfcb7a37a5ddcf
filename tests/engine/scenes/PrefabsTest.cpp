/*
 * Registers four small prefabs and checks how Prefabs and Resources build, cache, copy and refuse
 * them. A builder runs when its path is loaded or the builder check asks for it; the resulting
 * prototype stays dormant, and Instantiate makes live copies from it. Tracer components write
 * their callbacks to the shared Trace list, so an unexpected line there shows that a build woke
 * something. Two process-wide switches make one builder fail and another vary; a test that turns
 * one on must turn it off again, since later tests use the same builders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/scenes/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/testing/World.h"
#include "tests/engine/scenes/ScenesTestSupport.h"

using engine::GameObject;
using engine::Prefabs;
using engine::Resources;
using namespace scenetest;

namespace {

GameObject* BuildBadge() {
    GameObject* root = GameObject::Create("Badge");
    root->AddComponent<Tracer>();
    GameObject::Create("Icon", root->transform())->SetActive(false);
    return root;
}
ENGINE_PREFAB("Tests/Widgets/Badge", BuildBadge);

// A prefab made from another one: its builder instantiates the other's prototype.
GameObject* BuildBadgeRow() {
    GameObject* root = GameObject::Create("BadgeRow");
    for (int i = 0; i < 2; ++i) {
        // Loading here rather than at registration means the two prefabs may register in any
        // order, as long as both are known before the first build.
        GameObject* badge = engine::Instantiate(Resources::Load<GameObject>("Tests/Widgets/Badge"), root->transform());
        // Tracer uses the object's name at the moment of the callback, so distinct names let the
        // trace tell the two copies apart.
        badge->SetName("Badge" + std::to_string(i));
    }
    return root;
}
ENGINE_PREFAB("Tests/Widgets/BadgeRow", BuildBadgeRow);

// Fails while a test asks it to.
bool& BreakBuilder() {
    static bool broken = false;
    return broken;
}
GameObject* BuildFragile() { return BreakBuilder() ? nullptr : GameObject::Create("Fragile"); }
ENGINE_PREFAB("Tests/Fragile", BuildFragile);

// While a test asks it to, its tree depends on how often it ran: what the
// builder check must catch.
bool& Drift() {
    static bool drift = false;
    return drift;
}
GameObject* BuildDrifting() {
    static int builds = 0;
    GameObject* root = GameObject::Create("Drifting");
    // The counter moves only while the switch is on, because && stops at a false Drift(). Two
    // builds in a row then always differ: count 1 gives a bare root, count 2 adds "Extra".
    if (Drift() && ++builds % 2 == 0) GameObject::Create("Extra", root->transform());
    return root;
}
ENGINE_PREFAB("Tests/Drifting", BuildDrifting);

class PrefabsTest : public ::testing::Test {
protected:
    // The trace is static and outlives each test, so lines left by an earlier world are dropped
    // here.
    void SetUp() override { Trace().clear(); }
    engine::testing::World world;
};

// Every prefab of the program, whoever registered it: two builds give the
// same tree, built dormant, with no callback and no error line.
TEST_F(PrefabsTest, EveryRegisteredPrefabBuildsTwiceToTheSameTree) {
    // With no registered prefab the loop below would pass without checking anything.
    ASSERT_FALSE(Prefabs::Paths().empty());
    for (const std::string& problem : Prefabs::CheckAllBuilders()) ADD_FAILURE() << problem;
    // One frame gives a wrongly woken object the chance to leave further callbacks in the trace.
    world.Step(1);
    EXPECT_TRUE(Trace().empty()) << "a prefab build woke something: " << Trace().front();
}

TEST_F(PrefabsTest, BuilderCheckCatchesTreesThatDiffer) {
    GameObject* root = GameObject::Create("Root");
    GameObject::Create("Child", root->transform())->SetActive(false);
    root->AddComponent<Tracer>();
    // Each line holds the name, an "[off]" mark for an inactive object, then the component types
    // in the order they were added; a child is indented by two spaces.
    EXPECT_EQ(Prefabs::DescribeTree(root), "Root engine.Transform Test.Tracer\n  Child [off] engine.Transform\n");

    Drift() = true;
    const std::vector<std::string> problems = Prefabs::CheckAllBuilders();
    // Switched off before the assertions: a failing ASSERT leaves the test at once and would keep
    // the builder drifting for the tests that follow.
    Drift() = false;
    // Exactly one problem also shows that the other builders stay stable while this one drifts.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Tests/Drifting"), std::string::npos) << problems[0];

    BreakBuilder() = true;
    EXPECT_EQ(Prefabs::CheckAllBuilders().size(), 1u);
    BreakBuilder() = false;
}

TEST_F(PrefabsTest, LoadServesThePrototypeByType) {
    GameObject* badge = Resources::Load<GameObject>("Tests/Widgets/Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->name(), "Badge");
    EXPECT_EQ(Resources::Load<GameObject>("Tests/Widgets/Badge"), badge) << "built once";
    // Asking for a component type returns that component of the prototype's root, not a copy.
    EXPECT_EQ(Resources::Load<Tracer>("Tests/Widgets/Badge"), badge->GetComponent<Tracer>());
    EXPECT_EQ(Resources::Load<engine::Object>("Tests/Widgets/Badge"), badge);

    // Wrong type, missing path: null, and silent unless required.
    EXPECT_EQ(Resources::Load<Holder>("Tests/Widgets/Badge"), nullptr);
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Tests/Widgets/Badge"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Tests/Widgets/Nope"), nullptr);
    // Must come before the LoadRequired calls, which log errors for the same two paths.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Resources::LoadRequired<Holder>("Tests/Widgets/Badge"), nullptr);
    EXPECT_EQ(Resources::LoadRequired<GameObject>("Tests/Widgets/Nope"), nullptr);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Tests/Widgets/Badge"));
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Tests/Widgets/Nope"));
}

TEST_F(PrefabsTest, NestedPrefabCopiesStayDormantInThePrototype) {
    GameObject* row = Resources::Load<GameObject>("Tests/Widgets/BadgeRow");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->transform()->childCount(), 2);
    EXPECT_EQ(row->transform()->GetChild(1)->name(), "Badge1");
    EXPECT_TRUE(Prefabs::IsPrototype(row->transform()->GetChild(0)->gameObject()));

    // The exact list proves two things: building the prototype traced nothing, and the copy wakes
    // one badge fully before the next. No Start appears because no frame has run.
    GameObject* copy = engine::Instantiate(row);
    EXPECT_FALSE(Prefabs::IsPrototype(copy));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Badge0.Awake", "Badge0.OnEnable", "Badge1.Awake", "Badge1.OnEnable"}));
}

TEST_F(PrefabsTest, LoadAllListsAFolder) {
    std::vector<GameObject*> all = Resources::LoadAll<GameObject>("Tests/Widgets");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "Badge");
    EXPECT_EQ(all[1]->name(), "BadgeRow");
    // BadgeRow is left out because its Tracers sit on its children, while its root has none.
    EXPECT_EQ(Resources::LoadAll<Tracer>("Tests/Widgets").size(), 1u);
}

TEST_F(PrefabsTest, FailingBuilderAndUnsafePathsAreReported) {
    BreakBuilder() = true;
    EXPECT_EQ(Resources::Load<GameObject>("Tests/Fragile"), nullptr);
    BreakBuilder() = false;
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Tests/Fragile"));
    // The builder runs again now that it can succeed; a remembered null would fail here.
    EXPECT_NE(Resources::Load<GameObject>("Tests/Fragile"), nullptr) << "a failed build is not cached";
    for (const char* path : {"../Tests/Holder", "/etc/passwd", "Tests//Holder", "Tests\\Holder", ""}) {
        SCOPED_TRACE(path);
        world.logs().Clear();
        EXPECT_EQ(Resources::Load<GameObject>(path), nullptr);
        // A malformed path logs an error even through plain Load, unlike a well-formed path that
        // is merely missing.
        EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(PrefabsTest, PrototypesAreNotUnloadableAssets) {
    GameObject* badge = Resources::Load<GameObject>("Tests/Widgets/Badge");
    Resources::UnloadAsset(badge);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Badge"));
    // A destruction put off to the end of the frame would take effect here, before the prototype
    // is loaded again.
    world.Step(1);
    EXPECT_EQ(Resources::Load<GameObject>("Tests/Widgets/Badge"), badge);
}

} // namespace
