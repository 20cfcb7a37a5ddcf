/*
 * Exercises the two containers that hold update receivers: the generic UpdateContainer, with plain
 * ints as entries, and SubUpdateContainer, with small counting receivers. Receivers go in through
 * Register, a Tick, FixedTick or LateTick call on the container reaches those in the matching
 * list, and the counters show who was called. Error and debug output is read back from the log of
 * a testing World, which the SubUpdateContainer tests create before the container.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "framework/kernel/SubUpdateContainer.h"
#include "framework/kernel/UpdateContainer.h"

namespace looptest {

namespace {

struct SubTicker : Kivo::ISubUpdate {
    int ticks = 0;
    void Tick() override { ++ticks; }
};
struct SubFixed : Kivo::ISubFixedUpdate {
    int ticks = 0;
    void FixedTick() override { ++ticks; }
};
// Fits two lists at once, so its two counters reveal which one Register chose.
struct SubBoth : Kivo::ISubUpdate, Kivo::ISubLateUpdate {
    int ticks = 0;
    int lateTicks = 0;
    void Tick() override { ++ticks; }
    void LateTick() override { ++lateTicks; }
};
// The virtual destructor makes the type polymorphic, so run-time type checks work on it although
// it has no update interface.
struct SubNothing {
    virtual ~SubNothing() = default;
};

std::string Wrapped(const std::string& text) { return "<color=#FFFFFFFF>[Kivo] " + text + "</color>"; }

} // namespace

TEST(UpdateContainerTest, DuplicateFreeInInsertionOrder) {
    Kivo::UpdateContainer<int> c;
    c.Add(3);
    c.Add(1);
    // A repeated value is ignored and keeps its first position, so the list reads 3, 1 and not 1,
    // 3.
    c.Add(3);
    EXPECT_EQ(c.GetUpdates(), (std::vector<int>{3, 1}));
    c.Remove(7);
    c.Remove(3);
    EXPECT_EQ(c.GetUpdates(), (std::vector<int>{1}));
    // An entry is still present here, so a null callback has to be tolerated with a non-empty
    // list.
    c.Execute(nullptr);
}

TEST(UpdateContainerTest, ChangesDuringExecuteApplySafely) {
    Kivo::UpdateContainer<int> c;
    c.Add(1);
    c.Add(2);
    c.Add(3);
    std::vector<int> called;
    // While 1 is being visited, 2 is removed and 4 is added. The removed entry is skipped in the
    // same pass, whereas the new one waits for the next pass, giving calls 1, 3 and a final list
    // 1, 3, 4.
    c.Execute([&](const int& v) {
        called.push_back(v);
        if (v == 1) {
            c.Remove(2);
            c.Add(4);
        }
    });
    EXPECT_EQ(called, (std::vector<int>{1, 3}));
    EXPECT_EQ(c.GetUpdates(), (std::vector<int>{1, 3, 4}));
}

TEST(SubUpdateContainerTest, RegistersOnceInTheFirstMatchingList) {
    engine::testing::World world;
    Kivo::SubUpdateContainer container;
    SubTicker t;
    SubFixed f;
    SubBoth both;
    container.Register(&t);
    container.Register(&t);
    container.Register(&f);
    container.Register(&both);
    container.Tick();
    container.FixedTick();
    container.LateTick();
    EXPECT_EQ(t.ticks, 1);
    EXPECT_EQ(f.ticks, 1);
    EXPECT_EQ(both.ticks, 1);
    EXPECT_EQ(both.lateTicks, 0);
    // The two entries are t and both; f sits in the fixed list, and the second Register of t added
    // nothing.
    EXPECT_EQ(container.GetUpdates().size(), 2u);
    EXPECT_TRUE(container.GetLateUpdates().empty());

    container.Unregister(&both);
    container.Tick();
    EXPECT_EQ(both.ticks, 1);
    EXPECT_EQ(t.ticks, 2);
}

TEST(SubUpdateContainerTest, NoInterfaceLogsTheErrors) {
    engine::testing::World world;
    Kivo::SubUpdateContainer container;
    SubNothing n;
    container.Register(&n);
    container.Unregister(&n);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error SubUpdateContainer Register Error"));
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error SubUpdateContainer Unregister Error"));
}

TEST(SubUpdateContainerTest, DebugDisplayOfAnEmptyContainer) {
    engine::testing::World world;
    Kivo::SubUpdateContainer container;
    container.DebugDisplay("Box");
    const std::vector<std::string> expected = {
        Wrapped("\n<color=cyan>\xF0\x9F\x93\xA6 Box - Debug Display</color>"),
        Wrapped("\xF0\x9F\x94\x84 Total Updates: <color=yellow>0</color> | \xE2\x9A\x99\xEF\xB8\x8F FixedUpdates: "
                "<color=yellow>0</color> | \xE2\x8F\xB3 LateUpdates: <color=yellow>0</color>"),
        Wrapped("<color=gray>\xF0\x9F\x94\x84 SubUpdates: Empty</color>"),
        Wrapped("<color=gray>\xE2\x9A\x99\xEF\xB8\x8F SubFixedUpdates: Empty</color>"),
        Wrapped("<color=gray>\xE2\x8F\xB3 SubLateUpdates: Empty</color>"),
    };
    EXPECT_EQ(world.logs().Messages(engine::LogLevel::Info), expected);
}

TEST(SubUpdateContainerTest, DebugDisplayListsReceiversByShortClassName) {
    engine::testing::World world;
    Kivo::SubUpdateContainer container;
    SubTicker a;
    SubBoth b;
    container.Register(&a);
    container.Register(&b);
    container.DebugDisplay("Box");
    const auto lines = world.logs().Messages(engine::LogLevel::Info);
    // Five lines appear for an empty container, plus one for each of the two receivers. The
    // assertion stops the test before a short list is indexed.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], Wrapped("\xF0\x9F\x94\x84 Total Updates: <color=yellow>2</color> | \xE2\x9A\x99\xEF\xB8\x8F "
                                "FixedUpdates: <color=yellow>0</color> | \xE2\x8F\xB3 LateUpdates: "
                                "<color=yellow>0</color>"));
    EXPECT_EQ(lines[2], Wrapped("<color=magenta>\xF0\x9F\x94\x84 SubUpdates (2):</color>"));
    EXPECT_EQ(lines[3], Wrapped("  - <color=green>SubTicker</color>"));
    EXPECT_EQ(lines[4], Wrapped("  - <color=green>SubBoth</color>"));
}

} // namespace looptest
