/*
 * Covers three ways of keeping a single object: a component singleton found or created on demand,
 * a plain data singleton, and a component that carries its object across scene loads and removes
 * later copies. The component singleton searches the active objects first and creates its own only
 * when it finds none. The persistence tests depend on timing, because the flag has to be set
 * before the component wakes; they hold the object inactive or open a wake batch to get there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineProbe.h"
#include "engine/core/Scene.h"
#include "engine/testing/World.h"
#include "framework/kernel/DontDestroy.h"
#include "framework/kernel/SingletonComponent.h"
#include "framework/kernel/SingletonData.h"

namespace kerneltest {

// The created object takes the class name, which is why the tests look for one called "Keeper".
class Keeper : public Kivo::SingletonComponent<Keeper> {
    ENGINE_OBJECT(Keeper, Kivo::SingletonComponent<Keeper>, "KivoTest", 0)

public:
    int value = 0;
};

// Plain data without an engine object, so no scene or component search is involved.
struct Settings : Kivo::SingletonData<Settings> {
    int counter = 0;
};

} // namespace kerneltest

namespace {

using engine::GameObject;
using kerneltest::Keeper;

class SingletonTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(SingletonTest, InstanceIsCachedAndRemadeAfterItsObjectIsGone) {
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    // Saved while the object is alive, since the pointer must not be read after the step. Ids are
    // compared because a new object could be placed at the old address.
    const int firstId = first->GetInstanceID();
    EXPECT_EQ(first->gameObject()->name(), "Keeper");
    EXPECT_EQ(Keeper::Instance(), first);

    engine::Object::Destroy(first->gameObject());
    world.Step();
    Keeper* second = Keeper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_EQ(second->gameObject()->name(), "Keeper");
    EXPECT_EQ(engine::Object::FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SingletonTest, FindsTheFirstActiveOneAndLeavesTheOtherAlone) {
    Keeper* a = GameObject::Create("A")->AddComponent<Keeper>();
    Keeper* b = GameObject::Create("B")->AddComponent<Keeper>();
    // A was made first and wins. Finding a second one is no error: B is neither marked for
    // destruction nor removed.
    EXPECT_EQ(Keeper::Instance(), a);
    EXPECT_FALSE(b->IsMarkedForDestroy());
    EXPECT_EQ(engine::Object::FindObjectsOfType<Keeper>().size(), 2u);
}

TEST_F(SingletonTest, AnInactiveOneIsNotFound) {
    GameObject* hidden = GameObject::Create("Hidden");
    Keeper* inactive = hidden->AddComponent<Keeper>();
    // The search skips inactive objects, so Instance() makes a second Keeper although one already
    // exists.
    hidden->SetActive(false);
    Keeper* made = Keeper::Instance();
    EXPECT_NE(made, inactive);
    EXPECT_EQ(made->gameObject()->name(), "Keeper");
}

TEST_F(SingletonTest, DataInstanceIsMadeOnce) {
    kerneltest::Settings::Instance().counter = 7;
    EXPECT_EQ(kerneltest::Settings::Instance().counter, 7);
    // The same address each time, which is why the counter written above can be read back.
    EXPECT_EQ(&kerneltest::Settings::Instance(), &kerneltest::Settings::Instance());
}

// Leaves the object inactive. The caller has to activate it, and that is the moment the component
// acts on the flag.
Kivo::DontDestroy* AddKeeper(GameObject* go, bool flag) {
    // Held inactive so the flag is set before it wakes.
    go->SetActive(false);
    auto* keeper = go->AddComponent<Kivo::DontDestroy>();
    keeper->_isDontDestroyOnLoad = flag;
    return keeper;
}

TEST_F(SingletonTest, DontDestroyKeepsItsObjectAcrossSceneLoads) {
    GameObject* go = GameObject::Create("Keep");
    AddKeeper(go, true);
    go->SetActive(true);
    // Waking with the flag set moves the object into the persistent scene; without it, the object
    // stays in the scene where it was made.
    EXPECT_EQ(go->scene().handle(), engine::SceneRegistry::PersistentScene().handle);

    GameObject* plain = GameObject::Create("Plain");
    AddKeeper(plain, false);
    plain->SetActive(true);
    EXPECT_EQ(plain->scene().handle(), world.scene().handle);
}

TEST_F(SingletonTest, TwoCopiesWakingTogetherLeaveExactlyOne) {
    // Waking is put off until the batch ends, so both flags can be set on active objects and both
    // copies exist before either one wakes.
    engine::testing::BeginWakeBatch();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Kivo::DontDestroy>()->_isDontDestroyOnLoad = true;
    b->AddComponent<Kivo::DontDestroy>()->_isDontDestroyOnLoad = true;
    engine::testing::EndWakeBatch();
    world.Step();

    const auto survivors = engine::Object::FindObjectsOfType<Kivo::DontDestroy>();
    // The test asks for one survivor in the persistent scene and leaves open which of the two it
    // is.
    ASSERT_EQ(survivors.size(), 1u);
    EXPECT_EQ(survivors[0]->gameObject()->scene().handle(), engine::SceneRegistry::PersistentScene().handle);
}

TEST_F(SingletonTest, ALaterCopyInAnotherSceneGoesAndTheSurvivorStays) {
    GameObject* first = GameObject::Create("First");
    AddKeeper(first, true);
    first->SetActive(true);

    engine::SceneData& next = engine::SceneRegistry::CreateScene("Next", 1);
    // New objects go to the active scene, so "Second" is made in a different scene from the one
    // "First" started in.
    engine::SceneRegistry::SetActiveScene(engine::Scene(next.handle));
    GameObject* second = GameObject::Create("Second");
    AddKeeper(second, true);
    second->SetActive(true);
    // The later copy is marked as soon as it wakes, but it disappears only with the next step.
    EXPECT_TRUE(second->IsMarkedForDestroy());
    world.Step();

    const auto survivors = engine::Object::FindObjectsOfType<Kivo::DontDestroy>();
    ASSERT_EQ(survivors.size(), 1u);
    EXPECT_EQ(survivors[0]->gameObject()->name(), "First");
}

} // namespace
