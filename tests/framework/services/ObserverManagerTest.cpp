/*
 * Exercises topic-based notification: callbacks are added under a string topic, Notify passes each
 * of them an optional std::any, and Remove or RemoveAllListeners takes them away. The fixture sets
 * up a world and one ObserverManager component, and Watcher callbacks append what they receive to
 * a journal shared by the whole test, so a single vector comparison checks the calls, their data
 * and their order. Tests that change the data or alter the listeners during a notification use
 * lambdas wrapped by CallBackObserver instead.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/services/events/ObserverManager.h"

using Kivo::ObserverManager;

namespace {

// Records what each of its callbacks received: "name:<data>", with "-" for
// no data and "?" for data of another type.
struct Watcher {
    std::string name;
    std::vector<std::string>* journal = nullptr;

    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the
    // types can be tried in turn. A const char* payload would be journaled as "?", so an entry
    // like "w1:hello" also proves that a literal reached the callback as std::string.
    void OnTopic(std::any data) {
        std::string text = "?";
        if (!data.has_value())
            text = "-";
        else if (const int* number = std::any_cast<int>(&data))
            text = std::to_string(*number);
        else if (const std::string* words = std::any_cast<std::string>(&data))
            text = *words;
        journal->push_back(name + ":" + text);
    }
};

class ObserverManagerTest : public ::testing::Test {
protected:
    ObserverManagerTest() {
        observer = engine::GameObject::Create("ObserverManager")->AddComponent<ObserverManager>();
    }

    // The Watcher is registered by address, so keep the result in a local that outlives every
    // Notify of the test.
    Watcher Make(std::string name) { return Watcher{std::move(name), &journal}; }

    engine::testing::World world;
    ObserverManager* observer = nullptr;
    std::vector<std::string> journal;
};

// Object and method together identify a listener: the second Add changes nothing, and the journal
// still holds one entry after the Remove and the second Notify.
TEST_F(ObserverManagerTest, ACallbackAddedTwiceIsCalledOnceAndRemovedByOneRemove) {
    Watcher w = Make("w");
    observer->Add("A", &w, &Watcher::OnTopic);
    observer->Add("A", &w, &Watcher::OnTopic);
    observer->Notify("A");
    EXPECT_EQ(journal, std::vector<std::string>{"w:-"});

    observer->Remove("A", &w, &Watcher::OnTopic);
    observer->Notify("A");
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ObserverManagerTest, NotifyHandsTheDataToEveryCallback) {
    Watcher w1 = Make("w1"), w2 = Make("w2");
    observer->Add("A", &w1, &Watcher::OnTopic);
    observer->Add("A", &w2, &Watcher::OnTopic);

    observer->Notify<int>("A", 7);
    observer->Notify("A", "hello");
    observer->Notify("A");
    EXPECT_EQ(journal, (std::vector<std::string>{"w1:7", "w2:7", "w1:hello", "w2:hello", "w1:-", "w2:-"}));
}

TEST_F(ObserverManagerTest, EachCallbackReceivesItsOwnCopyOfAValue) {
    int seenBySecond = 0;
    // any_cast<int&> writes into the std::any this callback was given. If both callbacks shared
    // one payload, the second would read 99 instead of 7.
    observer->Add("A", ObserverManager::CallBackObserver::From([](std::any data) { std::any_cast<int&>(data) = 99; }));
    observer->Add("A", ObserverManager::CallBackObserver::From(
                           [&](std::any data) { seenBySecond = std::any_cast<int>(data); }));
    observer->Notify("A", 7);
    EXPECT_EQ(seenBySecond, 7);
}

TEST_F(ObserverManagerTest, NumbersArriveExactlyAsSent) {
    std::any received;
    observer->Add("n", ObserverManager::CallBackObserver::From([&](std::any data) { received = std::move(data); }));

    observer->Notify<int64_t>("n", 5000000000);
    ASSERT_NE(std::any_cast<int64_t>(&received), nullptr);
    EXPECT_EQ(std::any_cast<int64_t>(received), 5000000000);

    // An unsigned 32-bit value arrives as int64_t, not as its own type. 4000000000 is above the
    // int32_t maximum of 2147483647, so a signed 32-bit step on the way would show up here.
    observer->Notify<uint32_t>("n", 4000000000u);
    ASSERT_NE(std::any_cast<int64_t>(&received), nullptr);
    EXPECT_EQ(std::any_cast<int64_t>(received), 4000000000);

    // 1e300 is far beyond the range of float and 0.1 has no exact binary form, so exact comparison
    // of the two exposes any detour through a narrower type.
    observer->Notify<double>("n", 1e300);
    ASSERT_NE(std::any_cast<double>(&received), nullptr);
    EXPECT_EQ(std::any_cast<double>(received), 1e300);

    observer->Notify<double>("n", 0.1);
    ASSERT_NE(std::any_cast<double>(&received), nullptr);
    EXPECT_EQ(std::any_cast<double>(received), 0.1);
}

TEST_F(ObserverManagerTest, TopicsAreSeparate) {
    Watcher w = Make("w");
    observer->Add("A", &w, &Watcher::OnTopic);
    observer->Add("B", &w, &Watcher::OnTopic);
    observer->Remove("A", &w, &Watcher::OnTopic);
    observer->Notify("A", 1);
    observer->Notify("B", 2);
    observer->Notify("a", 3);  // names are case-sensitive
    EXPECT_EQ(journal, std::vector<std::string>{"w:2"});
}

TEST_F(ObserverManagerTest, RemoveOnAnUnknownTopicCreatesItAndRaisesNothing) {
    Watcher w = Make("w");
    EXPECT_FALSE(observer->HasTopic("Never"));
    EXPECT_NO_THROW(observer->Remove("Never", &w, &Watcher::OnTopic));
    EXPECT_TRUE(observer->HasTopic("Never"));
    EXPECT_EQ(observer->CountListeners("Never"), 0u);
    observer->Notify("Never");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.logs().Entries().size(), 0u);
}

TEST_F(ObserverManagerTest, RemoveAllListenersForgetsEveryTopic) {
    Watcher w = Make("w");
    observer->Add("A", &w, &Watcher::OnTopic);
    observer->Add("B", &w, &Watcher::OnTopic);
    observer->RemoveAllListeners();
    EXPECT_FALSE(observer->HasTopic("A"));
    observer->Notify("A");
    observer->Notify("B");
    EXPECT_TRUE(journal.empty());

    observer->Add("A", &w, &Watcher::OnTopic);
    observer->Notify("A");
    EXPECT_EQ(journal, std::vector<std::string>{"w:-"});
}

// The first callback empties the manager while its own notification is still running. "later" must
// not be called in the rest of that walk, and the second Notify finds no listeners at all, so
// "clearer" appears once.
TEST_F(ObserverManagerTest, ClearingEveryTopicFromACallbackSkipsTheRestOfTheWalk) {
    Watcher later = Make("later");
    observer->Add("A", ObserverManager::CallBackObserver::From([&](std::any) {
        journal.push_back("clearer");
        observer->RemoveAllListeners();
    }));
    observer->Add("A", &later, &Watcher::OnTopic);
    observer->Notify("A");
    observer->Notify("A");
    EXPECT_EQ(journal, std::vector<std::string>{"clearer"});
}

TEST_F(ObserverManagerTest, ACallbackAddedDuringANotificationHearsTheNextOne) {
    Watcher added = Make("added");
    // The adder runs in both notifications and so adds the same Watcher twice. The first Add takes
    // effect after notification 1, and the repeat during notification 2 is a duplicate, which
    // leaves exactly one entry, "added:2".
    observer->Add("A", ObserverManager::CallBackObserver::Keyed("adder", [&](std::any) {
        observer->Add("A", &added, &Watcher::OnTopic);
    }));
    observer->Notify("A", 1);
    EXPECT_TRUE(journal.empty());
    observer->Notify("A", 2);
    EXPECT_EQ(journal, std::vector<std::string>{"added:2"});
}

} // namespace
