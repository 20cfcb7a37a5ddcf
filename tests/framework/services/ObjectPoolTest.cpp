#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/testing/World.h"
#include "framework/services/pooling/ObjectPool.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Object;
using engine::Ref;
using Kivo::ObjectPool;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    // A factory of consecutive numbers: the n-th slot made holds n.
    ObjectPool<int>::FactoryFunc Counting() {
        return [this] { return made++; };
    }
    // A factory of new scene objects "Item0", "Item1", ...
    ObjectPool<Ref<Object>>::FactoryFunc Objects() {
        return [this] { return Ref<Object>(GameObject::Create("Item" + std::to_string(made++))); };
    }
    std::vector<int> Take(ObjectPool<int>& pool, int times) {
        std::vector<int> items;
        for (int i = 0; i < times; ++i) items.push_back(pool.GetItem());
        return items;
    }

    engine::testing::World world;
    int made = 0;
};

TEST_F(ObjectPoolTest, HandsOutSlotsInRotationAndGrowsByOneWithAWarning) {
    ObjectPool<int> pool(Counting(), 3);
    EXPECT_EQ(Take(pool, 3), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(world.logs().Count(LogLevel::Warning), 0);

    EXPECT_EQ(pool.GetItem(), 3);
    EXPECT_TRUE(
        world.logs().Contains(LogLevel::Warning, "[Pool] No available item in pool of type int. Refill new one."));
    EXPECT_EQ(pool.Count(), 4);
    EXPECT_EQ(pool.CountUsedItems(), 4);
}

TEST_F(ObjectPoolTest, TheProbeStartsAfterTheLastProbedSlotAndWraps) {
    ObjectPool<int> pool(Counting(), 3);
    Take(pool, 3);  // cursor rests on slot 0
    pool.ReleaseItem(1);
    pool.ReleaseItem(0);
    // From slot 1 on: slot 1 is free.
    EXPECT_EQ(pool.GetItem(), 1);
    // From slot 2 on: 2 taken, wraps to 0.
    EXPECT_EQ(pool.GetItem(), 0);
    EXPECT_EQ(pool.Count(), 3);
}

TEST_F(ObjectPoolTest, AnEmptyPoolMakesItsFirstSlotOnDemand) {
    ObjectPool<int> pool(Counting(), 0);
    EXPECT_EQ(pool.GetItem(), 0);
    EXPECT_EQ(world.logs().Count(LogLevel::Warning), 1);
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(ObjectPoolTest, ReleasingTwiceWarnsThroughTheLogger) {
    ObjectPool<int> pool(Counting(), 2);
    const int item = pool.GetItem();
    pool.ReleaseItem(item);
    EXPECT_EQ(pool.CountUsedItems(), 0);
    pool.ReleaseItem(item);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Warning This object pool does not contain the item provided: 1"));
    EXPECT_EQ(pool.CountUsedItems(), 0);
}

TEST_F(ObjectPoolTest, AnItemInTwoSlotsIsListedForTheSlotTakenLast) {
    ObjectPool<int> pool([] { return 7; }, 2);
    EXPECT_EQ(Take(pool, 2), (std::vector<int>{7, 7}));  // slot 1, then slot 0
    EXPECT_EQ(pool.CountUsedItems(), 1);
    EXPECT_TRUE(pool.IsUsed(7));

    pool.ReleaseItem(7);  // frees slot 0; slot 1 stays taken
    EXPECT_EQ(pool.CountUsedItems(), 0);
    EXPECT_FALSE(pool.IsUsed(7));
    pool.ReleaseItem(7);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Warning This object pool does not contain the item provided: 7"));

    EXPECT_EQ(pool.GetItem(), 7);  // slot 0 again, without growing
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.CountUsedItems(), 1);
}

TEST_F(ObjectPoolTest, DestroyAndCleanDestroysTakenAndFreeItems) {
    ObjectPool<Ref<Object>> pool(Objects(), 3);
    const std::vector<Ref<Object>> items = pool.GetAllItems();
    pool.GetItem();
    pool.GetItem();

    pool.DestroyAndClean();
    for (const auto& item : items) EXPECT_TRUE(item->IsMarkedForDestroy()) << item->name();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.CountUsedItems(), 0);
    EXPECT_TRUE(world.logs().Contains("[Kivo] [Pool] Cleaned and destroyed unused items. Remaining: 0"));

    world.Step();
    for (const auto& item : items) EXPECT_FALSE(item);
}

TEST_F(ObjectPoolTest, ClearForgetsSlotsWithoutDestroyingItems) {
    ObjectPool<Ref<Object>> pool(Objects(), 2);
    const std::vector<Ref<Object>> items = pool.GetAllItems();
    pool.GetItem();
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.CountUsedItems(), 0);
    world.Step();
    for (const auto& item : items) EXPECT_TRUE(item);
}

TEST_F(ObjectPoolTest, RefillAddsFreeSlotsAndSaysSo) {
    ObjectPool<int> pool(Counting(), 1);
    pool.Refill(2);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.CountUsedItems(), 0);
    EXPECT_TRUE(world.logs().Contains(LogLevel::Info, "[Pool] Refilled 2 item(s) to pool of type int."));
}

TEST_F(ObjectPoolTest, AutoRefillTopsUpOnlyAPoolWithFewLiveItems) {
    struct Case {
        int initialSize;
        int destroyed;  // items destroyed before the call
        int expectedCount;
    };
    const std::vector<Case> cases = {
        {0, 0, 1},    // empty: one slot
        {10, 0, 10},  // all live: nothing
        {10, 9, 15},  // 1 of 10 live (< a fifth): half the count more
        {10, 8, 10},  // 2 of 10 live: exactly a fifth, nothing
    };
    for (const Case& c : cases) {
        ObjectPool<Ref<Object>> pool(Objects(), c.initialSize);
        const std::vector<Ref<Object>> items = pool.GetAllItems();
        for (int i = 0; i < c.destroyed; ++i) Object::DestroyImmediate(items[static_cast<size_t>(i)].Get());
        pool.AutoRefillIfNeeded();
        EXPECT_EQ(pool.Count(), c.expectedCount) << c.initialSize << " slots, " << c.destroyed << " destroyed";
    }
}

TEST_F(ObjectPoolTest, AFactoryWithoutAnItemGivesNoneAndItsSlotIsDroppedLater) {
    bool giveNothing = true;
    ObjectPool<std::shared_ptr<int>> pool(
        [&]() -> std::shared_ptr<int> { return giveNothing ? nullptr : std::make_shared<int>(5); }, 0);

    EXPECT_EQ(pool.GetItem(), nullptr);
    EXPECT_TRUE(world.logs().Contains(LogLevel::Error, "Created container has null item."));
    EXPECT_EQ(pool.Count(), 1);  // the slot stays, taken
    EXPECT_EQ(pool.CountUsedItems(), 0);

    // The next probe meets the empty slot, drops it and, with no probe left,
    // grows by one.
    giveNothing = false;
    const std::shared_ptr<int> item = pool.GetItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(*item, 5);
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(ObjectPoolTest, RemovalsUseUpProbesSoThePoolGrowsPastAFreeSlot) {
    ObjectPool<Ref<Object>> pool(Objects(), 3);
    const std::vector<Ref<Object>> items = pool.GetAllItems();  // Item0..Item2
    // The cursor is at 0: the probes look at slot 1, then at what moves into it.
    Object::DestroyImmediate(items[1].Get());
    Object::DestroyImmediate(items[2].Get());

    const Ref<Object> item = pool.GetItem();
    // Two probes for two slots, both spent on dead items: slot 0 is never met.
    EXPECT_EQ(item->name(), "Item3");
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(world.logs().Count(LogLevel::Warning), 1);
    EXPECT_EQ(pool.GetItem(), items[0]);
}

TEST_F(ObjectPoolTest, DestroyedObjectsCountAsMissingAndAreReported) {
    ObjectPool<Ref<Object>> pool(Objects(), 2);
    std::vector<std::string> dropped;
    pool.SetMissingItemHandler([&](const Ref<Object>& item, bool wasUsed) {
        dropped.push_back(std::string(wasUsed ? "taken " : "free ") + (item.IsNull() ? "none" : "dead"));
    });
    const std::vector<Ref<Object>> items = pool.GetAllItems();
    const Ref<Object> taken = pool.GetItem();  // slot 1
    Object::DestroyImmediate(taken.Get());
    Object::DestroyImmediate(items[0].Get());

    // The probe drops the free dead copy of slot 0 and grows.
    EXPECT_TRUE(pool.GetItem());
    EXPECT_EQ(dropped, std::vector<std::string>{"free dead"});
    // The next probe meets the taken dead copy, drops it and grows again.
    EXPECT_TRUE(pool.GetItem());
    EXPECT_EQ(dropped, (std::vector<std::string>{"free dead", "taken dead"}));
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.CountUsedItems(), 2);
    EXPECT_EQ(world.logs().CountContaining("No available item in pool of type Object."), 2);
}

} // namespace
