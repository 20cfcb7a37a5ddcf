/*
 * Checks the entity registry: creating entities by name or from an existing component with an ID,
 * looking them up, keeping their components, showing, reparenting and removing them. Each test
 * gets a hub built with the entity module and reaches the manager through entities(). Tests that
 * remove or destroy something step the world once before they look at the outcome.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/services/entities/EntityManager.h"
#include "tests/framework/services/ServicesTestSupport.h"

using engine::LogLevel;
using Kivo::Entity;
using Kivo::Main;
using Kivo::ModuleType;

namespace entitytest {

class Health : public Kivo::EComponent {
    ENGINE_OBJECT(Health, Kivo::EComponent, "Tests", 0)
};

// Derives from Health, so a lookup that also accepted derived classes would mix the two up.
class Shield : public Health {
    ENGINE_OBJECT(Shield, Health, "Tests", 0)
};

namespace {

class EntityManagerTest : public ::testing::Test, public servicestest::HubFixture {
protected:
    EntityManagerTest() : HubFixture(ModuleType::EntityManager) {}
    Kivo::EntityManager& entities() { return *Main::Entity(); }
};

TEST_F(EntityManagerTest, CreateByNameAndByIdReuseTheRegisteredEntity) {
    Entity* e = entities().Create("e");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(entities().Create("e"), e);
    EXPECT_EQ(entities().GetAll().size(), 1u);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    EXPECT_EQ(e->transform()->parent(), nullptr);

    Entity* five = engine::GameObject::Create("five")->AddComponent<Entity>();
    EXPECT_EQ(entities().Create(five, 5), five);
    Entity* other = engine::GameObject::Create("other")->AddComponent<Entity>();
    // ID 5 is already taken, so the call answers with the entity registered first and leaves the
    // new one out. The count below therefore stays at 2: e and five.
    EXPECT_EQ(entities().Create(other, 5), five);
    EXPECT_EQ(other->ID, 0) << "the ignored entity keeps its ID";
    EXPECT_EQ(entities().GetAll().size(), 2u);
    EXPECT_EQ(entities().Create(nullptr, 6), nullptr);

    EXPECT_EQ(entities().Get(5), five);
    EXPECT_EQ(entities().Get(0), e) << "the earliest registered of a shared ID";
    EXPECT_EQ(entities().Get(7), nullptr);
    EXPECT_FALSE(entities().Has(7));
}

TEST_F(EntityManagerTest, ComponentsAreKeptOncePerExactClass) {
    Entity* e = entities().Create("e");
    Health* health = e->Add<Health>();
    ASSERT_NE(health, nullptr);
    // Clears the log so that the message checked below can only come from the second Add.
    world.logs().Clear();
    EXPECT_EQ(e->Add<Health>(), nullptr);
    EXPECT_TRUE(world.logs().Contains(LogLevel::Info, "Component Tests.Health already exists"));
    EXPECT_EQ(e->Get<Health>(), health);

    Shield* shield = e->Add<Shield>();
    ASSERT_NE(shield, nullptr) << "a derived class is another class";
    EXPECT_EQ(e->Get<Health>(), health);
    EXPECT_EQ(e->Get<Shield>(), shield);
    EXPECT_EQ(entities().Get<Shield>(), e);
    // Without an argument the manager answers with the entity that holds the component; with a
    // string it answers with the component itself.
    EXPECT_EQ(entities().Get<Shield>("ignored"), shield);

    e->Remove<Health>();
    // The removal must take away the exact class and leave the derived Shield in place. Once it is
    // done, a new Health can be added again.
    world.Step();
    EXPECT_EQ(e->Get<Health>(), nullptr);
    EXPECT_EQ(e->gameObject()->GetComponent<Shield>(), shield);
    EXPECT_NE(e->Add<Health>(), nullptr);
}

TEST_F(EntityManagerTest, ShowHideAndReparentingKeepTheWorldPose) {
    Entity* e = entities().Create("e");
    EXPECT_FALSE(e->IsActive) << "false until shown";
    e->Hide();
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_FALSE(e->IsActive);
    e->Show();
    EXPECT_TRUE(e->gameObject()->activeSelf());
    EXPECT_TRUE(e->IsActive);

    engine::GameObject* holder = engine::GameObject::Create("holder");
    holder->transform()->SetPosition(engine::Vector3(10, 0, 0));
    // Keeping the world pose under a holder at (10, 0, 0) needs a local position of (-7, 4, 0). If
    // the local position were kept instead, the entity would end up at (13, 4, 0).
    e->transform()->SetPosition(engine::Vector3(3, 4, 0));
    e->SetParent(holder->transform());
    EXPECT_EQ(e->transform()->parent(), holder->transform());
    EXPECT_EQ(e->transform()->position(), engine::Vector3(3, 4, 0));
    e->SetParentNull();
    EXPECT_EQ(e->transform()->parent(), nullptr);
    EXPECT_EQ(e->transform()->position(), engine::Vector3(3, 4, 0));
}

TEST_F(EntityManagerTest, RemoveUnregistersAndDestroyAlsoDestroys) {
    // A Ref can still be tested after its object is destroyed, which is how the two outcomes are
    // told apart at the end.
    engine::Ref<Entity> kept(entities().Create("kept"));
    engine::Ref<Entity> gone(entities().Create("gone"));
    entities().Remove(kept.Get());
    entities().Destroy(gone.Get());
    world.Step();
    EXPECT_TRUE(entities().GetAll().empty());
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);

    // An entity destroyed behind the registry's back is never answered.
    Entity* lost = entities().Create("lost");
    engine::Object::Destroy(lost->gameObject());
    world.Step();
    EXPECT_EQ(entities().Get(0), nullptr);
    // The name belonged to the destroyed entity, so its old entry must neither block this call nor
    // answer it.
    Entity* again = entities().Create("lost");
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(entities().Get(0), again);
}

} // namespace
} // namespace entitytest
