/*
 * Checks how pools, keyed by a group name and a template, hand out copies and take them back.
 * Spawn finds or makes the pool, takes a copy, places and activates it and records it as active;
 * Despawn deactivates the object and uses that record to free its slot, so an object without a
 * record only causes a warning. Two prefabs registered here serve as templates, and hooks on a
 * pooled component let tests call the manager from inside activation and deactivation. Log text is
 * checked too, since growth, refusals and dropped copies are reported there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/core/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/testing/World.h"
#include "framework/services/pooling/KeyGroupPool.h"
#include "framework/services/pooling/PoolManager.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Object;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using Kivo::PoolManager;

namespace {

// A pooled component: a value copied with its object, and hooks run from
// its activation and deactivation callbacks.
class PooledNote : public engine::Behaviour {
    ENGINE_OBJECT(PooledNote, engine::Behaviour, "Test", 0)

public:
    int value = 0;
    engine::Transient<std::function<void(PooledNote&)>> onEnable;
    engine::Transient<std::function<void(PooledNote&)>> onDisable;

protected:
    void OnEnable() override {
        // Calling an empty std::function throws, and most copies here carry no hook, so it is
        // tested first.
        if (*onEnable) (*onEnable)(*this);
    }
    void OnDisable() override {
        if (*onDisable) (*onDisable)(*this);
    }
};

// Note            (PooledNote), local pose (5, 0, 0) turned 30 degrees
// └── Head
GameObject* BuildNote() {
    GameObject* root = GameObject::Create("Note");
    root->AddComponent<PooledNote>()->value = 3;
    // The pose differs from the identity on purpose: it lets tests tell a spawn that resets the
    // pose from one that keeps what the copy got from its template.
    root->transform()->SetLocalPosition(Vector3(5.0f, 0.0f, 0.0f));
    root->transform()->SetLocalRotation(Quaternion::Euler(Vector3(0.0f, 0.0f, 30.0f)));
    GameObject::Create("Head", root->transform());
    return root;
}
ENGINE_PREFAB("Tests/Pool/Note", BuildNote);

GameObject* BuildSpark() { return GameObject::Create("Spark"); }
ENGINE_PREFAB("Tests/Pool/Spark", BuildSpark);

constexpr const char* kGroup = "Notes";

// Poses are converted between local and world space in floating point, so they are compared by
// distance and by angle with a small tolerance rather than exactly.
bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; }
bool Near(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b) < 1e-3f; }

class PoolManagerTest : public ::testing::Test {
protected:
    PoolManagerTest() {
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        parentObject = GameObject::Create("Lane");
        // The parent sits away from the origin so that local and world positions differ. A copy
        // merely given a zero local position would end up at (1, 2, 3) and fail a check for the
        // world origin.
        parentObject->transform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
        parent = parentObject->transform();
        note = engine::Resources::Load<GameObject>("Tests/Pool/Note");
        spark = engine::Resources::Load<GameObject>("Tests/Pool/Spark");
    }

    // Counts by text alone, at whatever level the line was logged.
    int Warnings(std::string_view text) { return world.logs().CountContaining(text); }
    // The message names the pool's item type, which is Object whatever the template is, so this
    // counts growth over all groups and prefabs of the test.
    int GrowthWarnings() { return Warnings("[Pool] No available item in pool of type Object. Refill new one."); }
    std::string NotFound(const Object* instance) { return instance->ToString() + " not found in any pool."; }
    std::string MissingLine(std::string_view group, std::string_view prefab) {
        return "Object from pool is null or destroyed. Group: " + std::string(group) +
               ", Prefab: " + std::string(prefab);
    }

    // Declared first, so it exists before the constructor body creates scene objects in it. The
    // raw pointers below are borrowed, and the fixture never deletes what they point to.
    engine::testing::World world;
    PoolManager* pool = nullptr;
    GameObject* parentObject = nullptr;
    Transform* parent = nullptr;
    GameObject* note = nullptr;
    GameObject* spark = nullptr;
};

TEST_F(PoolManagerTest, FirstSpawnIsActiveUnderTheParentAtTheOrigin) {
    ASSERT_NE(note, nullptr);
    GameObject* instance = pool->Spawn(kGroup, note, parent);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, note);
    EXPECT_TRUE(instance->activeInHierarchy());
    EXPECT_EQ(instance->transform()->parent(), parent);
    // World origin, although the parent is at (1, 2, 3) and the template at local (5, 0, 0): this
    // form overrides both the template's position and its 30 degree turn.
    EXPECT_TRUE(Near(instance->transform()->position(), Vector3()));
    EXPECT_TRUE(Near(instance->transform()->rotation(), Quaternion()));
    EXPECT_EQ(instance->GetComponent<PooledNote>()->value, 3);
    EXPECT_TRUE(pool->HasGroup(kGroup));
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 1);
    // A pool made by a plain spawn starts with one copy, so the first spawn needs no growth and
    // logs no warning.
    EXPECT_EQ(world.logs().Count(LogLevel::Warning) + world.logs().Count(LogLevel::Error), 0);
}

TEST_F(PoolManagerTest, PosedFormsPlaceTheInstanceInTheWorld) {
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetPosition(Vector3(-4.0f, 1.0f, 0.0f));
    marker->transform()->SetRotation(Quaternion::Euler(Vector3(0.0f, 0.0f, 90.0f)));
    const Quaternion turned = Quaternion::Euler(Vector3(0.0f, 0.0f, 45.0f));

    struct Case {
        // The spawn is deferred into a function so that each case runs only when the loop reaches
        // it, after the previous case has returned its copy.
        std::function<GameObject*()> spawn;
        Vector3 position;
        Quaternion rotation;
    };
    const std::vector<Case> cases = {
        {[&] { return pool->Spawn(kGroup, note, parent, Vector3(7.0f, 8.0f, 0.0f)); },
         Vector3(7.0f, 8.0f, 0.0f), Quaternion()},
        {[&] { return pool->Spawn(kGroup, note, parent, Vector3(0.0f, -2.0f, 0.0f), turned); },
         Vector3(0.0f, -2.0f, 0.0f), turned},
        {[&] { return pool->Spawn(kGroup, note, parent, marker->transform()); }, marker->transform()->position(),
         marker->transform()->rotation()},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        GameObject* instance = cases[i].spawn();
        ASSERT_NE(instance, nullptr) << "case " << i;
        EXPECT_EQ(instance->transform()->parent(), parent) << "case " << i;
        EXPECT_TRUE(Near(instance->transform()->position(), cases[i].position)) << "case " << i;
        EXPECT_TRUE(Near(instance->transform()->rotation(), cases[i].rotation)) << "case " << i;
        // Returning the copy frees the only slot, so the next case reuses the same instance and
        // must overwrite the pose left by this one.
        pool->Despawn(instance);
    }
}

TEST_F(PoolManagerTest, ASizedSpawnKeepsTheCopysWorldPose) {
    // Copies are made under the pool's parent with the template's local pose.
    const Vector3 made = parent->TransformPoint(Vector3(5.0f, 0.0f, 0.0f));
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition(Vector3(0.0f, 10.0f, 0.0f));

    // The size of 2 makes both copies at once under the parent, hence two children. Each starts at
    // the world position (1, 2, 3) + (5, 0, 0) = (6, 2, 3), and unlike the form without a size,
    // this one does not move the copy to the origin.
    GameObject* instance = pool->Spawn(kGroup, note, parent, 2);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_TRUE(Near(instance->transform()->position(), made));

    // Takes the second copy and moves it under another parent at (0, 10, 0). Its world position
    // stays (6, 2, 3), so the local one has to become (6, -8, 3); a reparenting that kept local
    // values would fail here.
    GameObject* again = pool->Spawn(kGroup, note, other->transform(), 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->transform()->parent(), other->transform());
    EXPECT_TRUE(Near(again->transform()->position(), made));
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 2);
}

TEST_F(PoolManagerTest, SpawnDespawnSpawnOnAOneCopyPoolGivesTheSameInstance) {
    GameObject* first = pool->Spawn(kGroup, note, parent);
    pool->Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), parent);  // kept until the next spawn

    GameObject* second = pool->Spawn(kGroup, note, parent);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(GrowthWarnings(), 0);
}

TEST_F(PoolManagerTest, ASecondSpawnWhileTheFirstIsOutGrowsThePool) {
    GameObject* first = pool->Spawn(kGroup, note, parent);
    GameObject* second = pool->Spawn(kGroup, note, parent);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(GrowthWarnings(), 1);
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 2);
}

TEST_F(PoolManagerTest, PoolSizesAreCheckedWhenAPoolIsMade) {
    // Zero and negative sizes are refused before the group comes into being, so a refused call
    // leaves no empty group behind.
    EXPECT_EQ(pool->Spawn(kGroup, note, parent, 0), nullptr);
    EXPECT_FALSE(pool->HasGroup(kGroup));
    pool->Preload(kGroup, note, parent, -1);
    EXPECT_FALSE(pool->HasGroup(kGroup));
    EXPECT_EQ(world.logs().CountContaining("Pool size must be greater than 0."), 2);

    pool->Preload(kGroup, note, parent, 5);
    ASSERT_TRUE(pool->HasGroup(kGroup));
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 5);
    EXPECT_EQ(parent->childCount(), 5);
    // Preloaded copies stay active until they have been spawned and despawned once; filling a pool
    // does not deactivate them.
    for (int i = 0; i < parent->childCount(); ++i) EXPECT_TRUE(parent->GetChild(i)->gameObject()->activeSelf());

    // A second preload does not resize the pool: it only logs that the pool exists, and the count
    // stays at 5.
    pool->Preload(kGroup, note, parent, 2);
    EXPECT_TRUE(world.logs().Contains("Pool for prefab 'Note' in group 'Notes' has already been created."));
    // A size given to an existing pool changes nothing.
    EXPECT_NE(pool->Spawn(kGroup, note, parent, 9), nullptr);
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 5);
}

TEST_F(PoolManagerTest, DespawnOfAnObjectNoPoolHandedOutDeactivatesAndWarns) {
    GameObject* loose = GameObject::Create("Loose");
    pool->Despawn(loose);
    EXPECT_FALSE(loose->activeSelf());
    EXPECT_TRUE(world.logs().Contains(NotFound(loose)));
}

TEST_F(PoolManagerTest, DespawnTwiceWarnsTheSecondTime) {
    GameObject* instance = pool->Spawn(kGroup, note, parent);
    pool->Despawn(instance);
    pool->Despawn(instance);
    EXPECT_EQ(Warnings(NotFound(instance)), 1);
    // The repeated call stops at the manager's missing record and never reaches the pool, which
    // would otherwise log its own "does not contain" line for an item released twice.
    EXPECT_EQ(Warnings("does not contain"), 0);
    EXPECT_EQ(pool->FindPool(kGroup, note)->CountUsedItems(), 0);
}

TEST_F(PoolManagerTest, AComponentTemplateIsReturnedByItsComponentOnly) {
    PooledNote* templateNote = engine::Resources::Load<PooledNote>("Tests/Pool/Note");
    // With a component as template, the pool's items and the spawn records are components too.
    // Callers must hand back the same component pointer they were given, not the scene object it
    // sits on.
    PooledNote* instance = pool->Spawn(kGroup, templateNote, parent);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, templateNote);
    EXPECT_EQ(instance->gameObject()->name(), "Note(Clone)");

    // Handing in the scene object: deactivated, unknown, the slot stays taken.
    pool->Despawn(instance->gameObject());
    EXPECT_FALSE(instance->gameObject()->activeSelf());
    EXPECT_TRUE(world.logs().Contains(NotFound(instance->gameObject())));
    EXPECT_EQ(pool->FindPool(kGroup, templateNote)->CountUsedItems(), 1);

    // The object is already inactive from the call above, yet its record is intact, so the
    // component still frees the slot and the next spawn reuses it.
    pool->Despawn(instance);
    EXPECT_EQ(pool->FindPool(kGroup, templateNote)->CountUsedItems(), 0);
    EXPECT_EQ(pool->Spawn(kGroup, templateNote, parent), instance);
}

TEST_F(PoolManagerTest, DespawnAllInGroupReturnsEveryPoolOfThatGroupOnly) {
    GameObject* a = pool->Spawn(kGroup, note, parent);
    GameObject* b = pool->Spawn(kGroup, spark, parent);
    GameObject* c = pool->Spawn(kGroup, note, parent);
    // The same prefab under another group name has a pool of its own, so clearing the first group
    // must leave this copy active and recorded.
    GameObject* elsewhere = pool->Spawn("Effects", spark, parent);

    pool->DespawnAllInGroup(kGroup);
    for (GameObject* go : {a, b, c}) EXPECT_FALSE(go->activeSelf()) << go->name();
    EXPECT_TRUE(elsewhere->activeSelf());
    EXPECT_EQ(pool->FindPool(kGroup, note)->CountUsedItems(), 0);
    EXPECT_EQ(pool->FindPool(kGroup, spark)->CountUsedItems(), 0);
    EXPECT_TRUE(pool->IsSpawned(elsewhere));
    EXPECT_EQ(pool->CountActiveInstances(), 1u);

    // An unknown group is simply ignored. The walk over everything that follows then returns the
    // one copy left in "Effects".
    pool->DespawnAllInGroup("NoSuchGroup");
    pool->DespawnAllActive();
    EXPECT_FALSE(elsewhere->activeSelf());
    EXPECT_EQ(pool->CountActiveInstances(), 0u);
    EXPECT_EQ(world.logs().Count(LogLevel::Info), 0);
}

TEST_F(PoolManagerTest, DestroyAllInGroupDestroysTakenAndFreeCopiesAndForgetsTheGroup) {
    // A Ref tests false once its object is destroyed, so it can still be checked after the frame
    // step, when a raw pointer would no longer be usable.
    const Ref<GameObject> taken = pool->Spawn(kGroup, note, parent);
    const Ref<GameObject> free = pool->Spawn(kGroup, note, parent);
    pool->Despawn(free.Get());
    const Ref<GameObject> other = pool->Spawn("Effects", spark, parent);

    pool->DestroyAllInGroup(kGroup);
    EXPECT_FALSE(pool->HasGroup(kGroup));
    EXPECT_TRUE(world.logs().Contains("[Pool] Cleaned and destroyed unused items. Remaining: 0"));
    // Destruction takes effect at the end of the frame, so the Refs are checked only after a step.
    world.Step();
    EXPECT_FALSE(taken);
    EXPECT_FALSE(free);
    EXPECT_TRUE(other);

    // Nothing of the group is left to despawn; the next spawn starts a new pool.
    pool->DespawnAllActive();
    EXPECT_FALSE(other->activeSelf());
    GameObject* fresh = pool->Spawn(kGroup, note, parent);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 1);
    EXPECT_EQ(GrowthWarnings(), 1);  // only the second spawn above grew
}

TEST_F(PoolManagerTest, AnActivationThatForgetsTheGroupStillHandsOutThePosedCopyUnrecorded) {
    // Leaves "Effects" with one free copy, so the spawn nested in the activation below finds an
    // existing pool and slot.
    pool->Despawn(pool->Spawn("Effects", spark, parent));
    const Ref<GameObject> copy = pool->Spawn(kGroup, note, parent);
    pool->Despawn(copy.Get());
    // The copy's activation forgets its group, then spawns from another
    // existing pool, so nothing but the spawn in progress holds the forgotten
    // pool.
    copy->GetComponent<PooledNote>()->onEnable = [&](PooledNote& self) {
        *self.onEnable = nullptr;
        // Runs while the outer Spawn is still activating a copy from this very group. The outer
        // call must finish with a pool the manager no longer knows: it still poses and returns the
        // copy, but leaves it without a record.
        pool->DestroyAllInGroup(kGroup);
        pool->Spawn("Effects", spark, parent);
    };

    GameObject* again = pool->Spawn(kGroup, note, parent, Vector3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ(again, copy.Get());
    EXPECT_FALSE(pool->HasGroup(kGroup));
    EXPECT_FALSE(pool->IsSpawned(again));
    EXPECT_EQ(pool->CountActiveInstances(), 1u);  // the spark
    EXPECT_TRUE(Near(again->transform()->position(), Vector3(7.0f, 0.0f, 0.0f)));
    // The copy was only marked for destruction, which is why its position could still be read
    // above. The step completes the destruction.
    world.Step();
    EXPECT_FALSE(copy);
}

// The copy's own activation destroys it: at once, nothing is handed out and
// nothing recorded; at the end of the frame, the copy is still handed out.
TEST_F(PoolManagerTest, ACopyDestroyedByItsOwnActivation) {
    struct Case {
        std::string name;
        bool immediate;
        bool handedOut;
        size_t recorded;
    };
    const std::vector<Case> cases = {
        {"destroyed at once", true, false, 0},
        {"destroyed at the end of the frame", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate group name gives each case a fresh pool.
        const std::string group = "Doomed " + c.name;
        const Ref<GameObject> copy = pool->Spawn(group, note, parent);
        pool->Despawn(copy.Get());
        // Makes the hook act once: it was set after the first spawn, so it fires on the
        // reactivation below and does nothing on any later one.
        bool armed = true;
        copy->GetComponent<PooledNote>()->onEnable = [&](PooledNote& self) {
            if (!armed) return;
            armed = false;
            if (c.immediate)
                Object::DestroyImmediate(self.gameObject());
            else
                Object::Destroy(self.gameObject());
        };

        GameObject* spawned = pool->Spawn(group, note, parent);
        // Immediate destruction leaves nothing to return, so the result is null and no record is
        // kept. Deferred destruction leaves the copy usable until the frame ends, so it is
        // returned and recorded as usual.
        EXPECT_EQ(spawned, c.handedOut ? copy.Get() : nullptr);
        EXPECT_EQ(pool->CountActiveInstances(), c.recorded);
        world.Step();
        EXPECT_FALSE(copy);
        // The next spawn makes a new copy in place of the dead one.
        GameObject* next = pool->Spawn(group, note, parent);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->activeSelf());
        // The copy just spawned is still recorded and would add one to the active count expected
        // by the next case.
        pool->DestroyAllGroups();
        world.Step();
    }
}

TEST_F(PoolManagerTest, DestroyAllGroupsAndCleanAllDestroyedInPools) {
    const Ref<GameObject> a = pool->Spawn(kGroup, note, parent);
    const Ref<GameObject> b = pool->Spawn("Effects", spark, parent);

    // Destroys the copies that are still spawned as well and drops their records, but keeps the
    // groups and their now empty pools. DestroyAllGroups below removes the groups too.
    pool->CleanAllDestroyedInPools();
    world.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(pool->HasGroup(kGroup));
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 0);
    EXPECT_EQ(pool->CountActiveInstances(), 0u);
    // The emptied pool makes a new copy, with its growth warning.
    EXPECT_NE(pool->Spawn(kGroup, note, parent), nullptr);
    EXPECT_EQ(GrowthWarnings(), 1);

    pool->DestroyAllGroups();
    EXPECT_FALSE(pool->HasGroup(kGroup));
    EXPECT_FALSE(pool->HasGroup("Effects"));
    EXPECT_EQ(pool->CountActiveInstances(), 0u);
}

TEST_F(PoolManagerTest, ACopyDestroyedFromOutsideIsReplacedOnTheNextSpawn) {
    const Ref<GameObject> first = pool->Spawn(kGroup, note, parent);
    pool->Despawn(first.Get());
    // The copy dies while it lies free in the pool, without the manager being told. The next spawn
    // finds the dead slot, reports it at Info level, drops it and grows by one, so the count is 1
    // and not 2.
    Object::Destroy(first.Get());
    world.Step();
    ASSERT_FALSE(first);

    GameObject* replacement = pool->Spawn(kGroup, note, parent);
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->activeSelf());
    EXPECT_TRUE(world.logs().Contains(LogLevel::Info, MissingLine(kGroup, "Note")));
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 1);  // the dead slot went

    // The pool goes on as usual.
    pool->Despawn(replacement);
    EXPECT_EQ(pool->Spawn(kGroup, note, parent), replacement);
}

TEST_F(PoolManagerTest, ATakenCopyDestroyedWithItsParentIsForgotten) {
    GameObject* holder = GameObject::Create("Holder");
    // Parented under the holder, the copy is destroyed along with it while its slot is taken and
    // its record exists. The next spawn must clear both, or the active and used counts would be 2
    // instead of 1.
    const Ref<GameObject> lost = pool->Spawn(kGroup, note, holder->transform());
    Object::Destroy(holder);
    world.Step();
    ASSERT_FALSE(lost);

    GameObject* next = pool->Spawn(kGroup, note, parent);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool->CountActiveInstances(), 1u);
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 1);
    EXPECT_EQ(pool->FindPool(kGroup, note)->CountUsedItems(), 1);
}

TEST_F(PoolManagerTest, DespawningADestroyedInstanceOnlyDropsItsRecord) {
    const Ref<GameObject> viaRef = pool->Spawn(kGroup, note, parent);
    GameObject* viaShell = pool->Spawn(kGroup, note, parent);
    const Ref<GameObject> alive = pool->Spawn(kGroup, note, parent);
    Object::Destroy(viaRef.Get());
    world.Step();
    Object::DestroyImmediate(viaShell);  // a dead shell until the frame ends

    // The two dead instances are handed in differently: the first is gone after a full frame, so
    // its Ref itself is passed, while the second still has a shell that a raw pointer can name.
    pool->Despawn(viaRef);
    pool->Despawn(viaShell);
    EXPECT_EQ(pool->CountActiveInstances(), 1u);
    // Three slots were made and both dead ones are dropped by the calls above, leaving only the
    // live copy. None of this is logged.
    EXPECT_EQ(pool->FindPool(kGroup, note)->Count(), 1);
    EXPECT_EQ(world.logs().CountContaining("not found in any pool"), 0);
    EXPECT_EQ(world.logs().CountContaining("does not contain"), 0);
    EXPECT_EQ(world.logs().CountContaining("null or destroyed"), 0);

    pool->DespawnAllActive();
    EXPECT_FALSE(alive->activeSelf());
}

TEST_F(PoolManagerTest, ANestedDespawnDuringAGroupWalkReturnsTheInstanceOnce) {
    GameObject* a = pool->Spawn(kGroup, note, parent);
    GameObject* self = pool->Spawn(kGroup, note, parent);
    GameObject* c = pool->Spawn(kGroup, note, parent);
    GameObject* d = pool->Spawn(kGroup, note, parent);
    // `self` returns itself when it goes inactive; `a` also returns `c`,
    // which the walk meets later.
    self->GetComponent<PooledNote>()->onDisable = [this](PooledNote& n) { pool->Despawn(n.gameObject()); };
    // Captures c by value, since the hook needs the pointer itself. When the walk reaches c later,
    // it has already been returned and must be passed over without a warning.
    a->GetComponent<PooledNote>()->onDisable = [this, c](PooledNote&) { pool->Despawn(c); };

    pool->DespawnAllInGroup(kGroup);
    for (GameObject* go : {a, self, c, d}) EXPECT_FALSE(go->activeSelf()) << go->name();
    EXPECT_EQ(pool->FindPool(kGroup, note)->CountUsedItems(), 0);
    EXPECT_EQ(pool->CountActiveInstances(), 0u);
    // The one warning comes from the nested call: the record is gone by the time the deactivation
    // hook runs, so the copy's attempt to return itself finds nothing. That also keeps the two
    // calls from recursing or freeing the slot twice.
    EXPECT_EQ(Warnings(NotFound(self)), 1);
    EXPECT_EQ(world.logs().CountContaining("not found in any pool"), 1);
    EXPECT_EQ(Warnings("does not contain"), 0);
}

TEST_F(PoolManagerTest, ANestedDespawnDuringDespawnAllActiveReturnsTheInstanceOnce) {
    GameObject* self = pool->Spawn(kGroup, note, parent);
    GameObject* other = pool->Spawn("Effects", spark, parent);
    // The same self-return as in the group walk, here while the walk covers every group; the copy
    // in the other group must still be reached.
    self->GetComponent<PooledNote>()->onDisable = [this](PooledNote& n) { pool->Despawn(n.gameObject()); };

    pool->DespawnAllActive();
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(pool->CountActiveInstances(), 0u);
    EXPECT_EQ(Warnings(NotFound(self)), 1);
    EXPECT_EQ(Warnings("does not contain"), 0);
}

TEST_F(PoolManagerTest, ASpawnFromADeactivationCallbackWaitsForTheNextWalk) {
    GameObject* a = pool->Spawn(kGroup, note, parent);
    GameObject* spawned = nullptr;
    a->GetComponent<PooledNote>()->onDisable = [&](PooledNote&) {
        // Adds a new pool to the group that is being walked. The walk covers only what was spawned
        // when it began, so this copy stays active and recorded.
        if (!spawned) spawned = pool->Spawn(kGroup, spark, parent);
    };
    pool->DespawnAllInGroup(kGroup);
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->activeSelf());
    EXPECT_TRUE(pool->IsSpawned(spawned));
}

TEST_F(PoolManagerTest, DelayedDespawnWaitsOnScaledTimeUnlessToldOtherwise) {
    GameObject* scaled = pool->Spawn(kGroup, note, parent);
    GameObject* unscaled = pool->Spawn(kGroup, note, parent);
    // With the scale at zero, scaled time stands still while unscaled time runs on, so 1.5 seconds
    // are enough for the 1 second unscaled delay only.
    world.SetTimeScale(0.0f);
    pool->Despawn(scaled, 1.0f);
    pool->Despawn(unscaled, 1.0f, true);
    EXPECT_TRUE(scaled->activeSelf());

    world.StepSeconds(1.5f);
    EXPECT_TRUE(scaled->activeSelf());
    EXPECT_FALSE(unscaled->activeSelf());

    world.SetTimeScale(1.0f);
    // The scaled delay made no progress while time stood still, so it needs its full second now,
    // and 1.1 seconds covers it.
    world.StepSeconds(1.1f);
    EXPECT_FALSE(scaled->activeSelf());
    EXPECT_EQ(pool->CountActiveInstances(), 0u);
}

TEST_F(PoolManagerTest, DelayedDespawnOfAnInstanceDestroyedMeanwhileDoesNothing) {
    const Ref<GameObject> instance = pool->Spawn(kGroup, note, parent);
    pool->Despawn(instance.Get(), 1.0f);
    world.StepSeconds(0.5f);
    Object::Destroy(instance.Get());
    // Brings the total to 1.5 seconds, past the 1 second delay, so a despawn still pending would
    // have come due by now. The absence of Info lines shows that the dead copy was not reported
    // either.
    world.StepSeconds(1.0f);
    EXPECT_FALSE(instance);
    EXPECT_EQ(world.logs().Count(LogLevel::Info), 0);
}

TEST_F(PoolManagerTest, QueryTakesAnItemWithoutSpawningIt) {
    // Without a pool for the template, Query returns null and does not make one up by copying.
    EXPECT_EQ(pool->Query(kGroup, note), nullptr);
    GameObject* instance = pool->Spawn(kGroup, note, parent);
    pool->Despawn(instance);

    // Query marks the slot as taken but neither activates the copy nor records it. Despawn
    // therefore cannot return it, and the used count is still 1 at the end.
    GameObject* queried = pool->Query(kGroup, note);
    EXPECT_EQ(queried, instance);
    EXPECT_FALSE(queried->activeSelf());
    EXPECT_FALSE(pool->IsSpawned(queried));

    pool->Despawn(queried);
    EXPECT_TRUE(world.logs().Contains(NotFound(queried)));
    EXPECT_EQ(pool->FindPool(kGroup, note)->CountUsedItems(), 1);
}

TEST_F(PoolManagerTest, ATemplateBuiltAtRunTimeGivesCopiesOfItsCurrentValues) {
    // As the sound module makes its audio-source template: a live, inactive object.
    GameObject* source = GameObject::Create("AudioSource");
    // The template's inactive state is not passed on to the caller: spawning activates the copy
    // and leaves the template itself inactive.
    source->SetActive(false);
    PooledNote* templateNote = source->AddComponent<PooledNote>();
    templateNote->value = 42;

    PooledNote* first = pool->Spawn(Kivo::KeyGroupPool::AudioSound, templateNote, parent);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, templateNote);
    EXPECT_EQ(first->value, 42);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(source->activeSelf());

    templateNote->value = 7;
    // The pool's only copy is out, so it grows by copying the template as it is now. The second
    // copy gets 7, while the first, made earlier, keeps 42.
    PooledNote* second = pool->Spawn(Kivo::KeyGroupPool::AudioSound, templateNote, parent);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value, 7);
    EXPECT_EQ(first->value, 42);
}

TEST_F(PoolManagerTest, SpawnWithoutATemplateIsRefused) {
    // A bare nullptr has no type to deduce from, so the template type is named. The refusal comes
    // before the group is created and names the group in the log.
    EXPECT_EQ(pool->Spawn<GameObject>(kGroup, nullptr, parent), nullptr);
    EXPECT_FALSE(pool->HasGroup(kGroup));
    EXPECT_EQ(world.logs().CountContaining("Pool template is missing. Group: Notes"), 1);
}

} // namespace
