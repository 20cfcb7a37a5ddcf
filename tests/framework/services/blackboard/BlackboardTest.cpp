/*
 * Pins down the rules of a single Blackboard: who may overwrite a value, what a failed read gives,
 * and when callbacks run. The board is used directly, with no hub, and the world is there to
 * capture its log lines. A write first has to pass the read-only and priority checks, and
 * subscribers hear of it after it is accepted. BlackboardKey wraps one key of a board with a fixed
 * value type and adds an immediate call on subscribing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "framework/services/blackboard/Blackboard.h"

using engine::LogLevel;
using Kivo::Blackboard;
using Kivo::BlackboardKey;

namespace {

class BlackboardTest : public ::testing::Test {
protected:
    // Declared before the board, so it is constructed first and destroyed last.
    engine::testing::World world;
    Blackboard board;
};

TEST_F(BlackboardTest, LowerPriorityWritesAreRefusedWithoutCallbacks) {
    std::vector<int> heard;
    int plain = 0;
    // The typed callback receives the new value, while the plain one below is just told that the
    // key was written.
    board.Subscribe<int>("hp", [&heard](const int& value) { heard.push_back(value); });
    board.Subscribe("hp", [&plain] { ++plain; });

    struct Write {
        int value, priority;
        bool accepted;
    };
    // An equal priority is enough to overwrite: 10 enters at 5, 20 at 3 is refused, and 30 at 5
    // replaces 10. The callbacks therefore hear 10 and 30.
    for (const Write& write : {Write{10, 5, true}, Write{20, 3, false}, Write{30, 5, true}}) {
        world.logs().Clear();
        board.SetValue("hp", write.value, write.priority);
        EXPECT_EQ(world.logs().Contains("Cannot override value for key: hp with lower priority"), !write.accepted)
            << write.value;
    }
    EXPECT_EQ(board.GetValue<int>("hp"), 30);
    EXPECT_EQ(heard, (std::vector<int>{10, 30}));
    EXPECT_EQ(plain, 2);

    // The typed callback skips writes of another type; the plain one does not.
    board.SetValue("hp", "full", 9);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(plain, 3);
    EXPECT_EQ(board.GetValue<std::string>("hp"), "full");
    EXPECT_EQ(board.GetPriority("hp"), 9);
}

TEST_F(BlackboardTest, ReadOnlyValuesCannotBeChangedRemovedOrCleared) {
    board.SetValue("seed", 7, 0, true);
    board.SetValue("score", 1);
    // Priority 100 against 0 makes no difference, because read-only outranks priority.
    board.SetValue("seed", 8, 100);
    EXPECT_TRUE(world.logs().Contains("Cannot modify read-only value for key: seed"));
    board.RemoveKey("seed");
    EXPECT_TRUE(world.logs().Contains("Cannot remove read-only key: seed"));
    // Clear drops "score" but keeps the read-only "seed", so a board isn't necessarily empty
    // afterwards.
    board.Clear();
    EXPECT_EQ(board.GetValue<int>("seed"), 7);
    EXPECT_TRUE(board.IsReadOnly("seed"));
    EXPECT_FALSE(board.HasKey("score"));
}

TEST_F(BlackboardTest, BadReadsLogOneErrorAndGiveTheDefault) {
    board.SetValue("name", "Tom");
    world.logs().Clear();
    // A value of the wrong type gives int's default, 0, the same as a missing key. The two cases
    // differ in the log message.
    EXPECT_EQ(board.GetValue<int>("name"), 0);
    ASSERT_EQ(world.logs().Count(LogLevel::Info), 1);
    EXPECT_TRUE(world.logs().Contains("Value for key 'name' cannot be cast to type int"));
    world.logs().Clear();
    EXPECT_EQ(board.GetValue<int>("missing"), 0);
    ASSERT_EQ(world.logs().Count(LogLevel::Info), 1);
    EXPECT_TRUE(world.logs().Contains("Key 'missing' not found in blackboard"));
    world.logs().Clear();
    EXPECT_FALSE(board.TryGetValue<int>("name").has_value());
    EXPECT_EQ(world.logs().Count(LogLevel::Info), 0) << "TryGetValue is silent";
    // -1 marks a missing key, since 0 is a priority that values really use.
    EXPECT_EQ(board.GetPriority("missing"), -1);
    EXPECT_FALSE(board.IsReadOnly("missing"));
}

TEST_F(BlackboardTest, ValuesByTypeAndKeysByPriority) {
    board.SetValue("a", 1, 2);
    board.SetValue("b", 1.5f, 2);
    board.SetValue("c", 2.5f, 3);
    // The int under "a" is left out rather than converted to float.
    EXPECT_EQ(board.GetAllValuesOfType<float>(), (std::map<std::string, float>{{"b", 1.5f}, {"c", 2.5f}}));
    auto keys = board.GetKeysByPriority(2);
    board.SetValue("d", 4, 2);  // the view reads the live map
    // "d" appears although it was written after the view was taken, and "c" stays out because its
    // priority is 3. Code that needs a fixed list has to copy the view, as this line does.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(BlackboardTest, KeySubscribeCallsAtOnceWithTheCurrentValueAndAlwaysSubscribes) {
    BlackboardKey<int> hp("hp", board);
    std::vector<int> heard;
    hp.Subscribe([&heard](const int& value) { heard.push_back(value); });
    EXPECT_TRUE(heard.empty()) << "no value yet: nothing to report";
    hp.SetValue(3);
    EXPECT_EQ(heard, std::vector<int>{3});

    std::vector<int> late;
    hp.Subscribe([&late](const int& value) { late.push_back(value); });
    EXPECT_EQ(late, std::vector<int>{3}) << "called at once with the current value";
    hp.SetValue(4);
    EXPECT_EQ(late, (std::vector<int>{3, 4}));

    // Takes no callback argument and removes both subscriptions, so neither list grows when 5 is
    // written.
    hp.Unsubscribe();
    hp.SetValue(5);
    EXPECT_EQ(late, (std::vector<int>{3, 4}));
    EXPECT_EQ(heard, (std::vector<int>{3, 4}));

    board.SetValue("hp", "text");
    int plain = 0;
    hp.Subscribe([&plain] { ++plain; });
    // The immediate call is skipped because the key holds a string, but the callback is still
    // subscribed.
    EXPECT_EQ(plain, 0) << "the key holds no int";
    hp.Unsubscribe();  // removes even when the key holds another type
    // Shows that the removal worked: a plain callback hears writes of any type, so one left behind
    // would raise the count to 1.
    board.SetValue("hp", 1);
    EXPECT_EQ(plain, 0);
}

} // namespace
