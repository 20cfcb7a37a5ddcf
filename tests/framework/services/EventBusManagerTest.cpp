/*
 * Pins down the delivery rules of the event bus: who hears an event, in which order, and what
 * happens when subscribers change or die during a publish. Handlers append short strings to a
 * journal, so comparing that vector with an expected list checks the receivers, their order and
 * the number of calls at once. Plain listeners, engine objects and free-standing delegates all
 * subscribe to the same bus. The rules that emerge are exact type matching, delivery in
 * subscription order, removals that count at once, and additions that wait for the next publish.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/services/events/EventBusManager.h"
#include "framework/services/events/GameEvent.h"

using Kivo::EventBusManager;
using Kivo::GameEvent;

namespace {

// The event types form a chain, GameEvent to CoinEvent to BonusCoinEvent, with OtherEvent beside
// it, so tests can tell matching on the exact type from matching on a base type.
struct CoinEvent : GameEvent {
    int amount = 0;
};
struct BonusCoinEvent : CoinEvent {};
struct OtherEvent : GameEvent {};

// A subscriber that writes its name into a shared journal whenever one of
// its handlers runs.
struct Listener {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    std::function<void()> during;  // extra work inside OnCoin, if any

    void OnBase(GameEvent&) { journal->push_back(name + ":GameEvent"); }
    // The journal entry is written before the extra work runs, so whatever a nested publish
    // records comes after this handler's own line.
    void OnCoin(CoinEvent& e) {
        journal->push_back(name + ":Coin" + std::to_string(e.amount));
        if (during) during();
    }
    void OnBonus(BonusCoinEvent&) { journal->push_back(name + ":Bonus"); }
    void OnOther(OtherEvent&) { journal->push_back(name + ":Other"); }
};

// A subscriber that is an engine object: the bus skips it once it is dead.
class CoinHearer : public engine::Behaviour {
    ENGINE_OBJECT(CoinHearer, engine::Behaviour, "Test", 0)

public:
    std::vector<std::string>* journal = nullptr;
    void OnCoin(CoinEvent&) { journal->push_back("hearer"); }
};

// An engine-object subscriber with a name, and optional work inside its
// handler (to destroy or unsubscribe others mid-publish).
class NamedHearer : public engine::Behaviour {
    ENGINE_OBJECT(NamedHearer, engine::Behaviour, "Test", 0)

public:
    std::vector<std::string>* journal = nullptr;
    std::function<void()> during;
    void OnCoin(CoinEvent&) {
        journal->push_back(name());
        if (during) during();
    }
};

// Members are constructed before the constructor body runs, so the world already exists when the
// bus is added to its game object. The bus pointer does not own the component.
class EventBusManagerTest : public ::testing::Test {
protected:
    EventBusManagerTest() { bus = engine::GameObject::Create("EventBusManager")->AddComponent<EventBusManager>(); }

    // Subscriptions are made with the listener's address, so a test must keep the returned object
    // in a local that stays put for as long as the bus may call it.
    Listener Make(std::string name) { return Listener{std::move(name), &journal, nullptr}; }

    engine::testing::World world;
    EventBusManager* bus = nullptr;
    std::vector<std::string> journal;
};

// One listener subscribes to all four types. Each publish must leave exactly one journal entry, so
// a delivery to a base type's list as well would fail the comparison.
TEST_F(EventBusManagerTest, DeliversToTheExactRunTimeTypeOnly) {
    Listener a = Make("a");
    bus->Subscribe<GameEvent>(&a, &Listener::OnBase);
    bus->Subscribe<CoinEvent>(&a, &Listener::OnCoin);
    bus->Subscribe<BonusCoinEvent>(&a, &Listener::OnBonus);
    bus->Subscribe<OtherEvent>(&a, &Listener::OnOther);

    struct Case {
        std::function<void()> publish;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[&] { GameEvent e; bus->Publish(e); }, "a:GameEvent"},
        {[&] { CoinEvent e; e.amount = 3; bus->Publish(e); }, "a:Coin3"},
        // Published through a base reference: still the derived type's list.
        {[&] { BonusCoinEvent e; bus->Publish(static_cast<GameEvent&>(e)); }, "a:Bonus"},
        {[&] { bus->Publish(OtherEvent()); }, "a:Other"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        journal.clear();
        cases[i].publish();
        EXPECT_EQ(journal, std::vector<std::string>{cases[i].expected}) << "case " << i;
    }
}

// An event that finds no subscriber for its exact type is dropped quietly: no call and no log
// entry.
TEST_F(EventBusManagerTest, BaseTypeSubscribersHearNothingOfADerivedEvent) {
    Listener a = Make("a");
    bus->Subscribe<CoinEvent>(&a, &Listener::OnCoin);
    bus->Publish(BonusCoinEvent());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.logs().Entries().size(), 0u);
}

TEST_F(EventBusManagerTest, OneCallbackSubscribedTwiceIsRemovedOneSubscriptionAtATime) {
    Listener a = Make("a");
    bus->Subscribe<CoinEvent>(&a, &Listener::OnCoin);
    bus->Subscribe<CoinEvent>(&a, &Listener::OnCoin);

    // Indexed by the number of unsubscribes so far: two subscriptions give 2 calls, then 1, then
    // 0. The last round unsubscribes with nothing left to remove, which must change nothing and
    // log nothing.
    const std::vector<size_t> callsAfterUnsubscribes = {2, 1, 0, 0};
    for (size_t unsubscribes = 0; unsubscribes < callsAfterUnsubscribes.size(); ++unsubscribes) {
        if (unsubscribes > 0) bus->Unsubscribe<CoinEvent>(&a, &Listener::OnCoin);
        journal.clear();
        bus->Publish(CoinEvent());
        EXPECT_EQ(journal.size(), callsAfterUnsubscribes[unsubscribes]) << unsubscribes << " unsubscribes";
    }
    EXPECT_EQ(world.logs().Entries().size(), 0u);
}

TEST_F(EventBusManagerTest, UnsubscribingFromOneTypeLeavesTheOther) {
    Listener a = Make("a");
    // The same bound delegate is used to subscribe and to unsubscribe, so this also covers removal
    // by a stored handler instead of by object and member.
    auto handler = EventBusManager::Callback<GameEvent>::Bind(&a, &Listener::OnBase);
    bus->Subscribe<GameEvent>(handler);
    bus->Subscribe<OtherEvent>(&a, &Listener::OnOther);
    bus->Unsubscribe<GameEvent>(handler);
    bus->Publish(GameEvent());
    bus->Publish(OtherEvent());
    EXPECT_EQ(journal, std::vector<std::string>{"a:Other"});
}

TEST_F(EventBusManagerTest, RemovingTheMiddleSubscriberKeepsTheOrderOfTheRest) {
    Listener f1 = Make("f1"), f2 = Make("f2"), f3 = Make("f3");
    bus->Subscribe<CoinEvent>(&f1, &Listener::OnCoin);
    bus->Subscribe<CoinEvent>(&f2, &Listener::OnCoin);
    bus->Subscribe<CoinEvent>(&f3, &Listener::OnCoin);
    bus->Unsubscribe<CoinEvent>(&f2, &Listener::OnCoin);

    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"f1:Coin0", "f3:Coin0"}));
}

// Plain listeners stand on both sides of the engine object, so the test shows that skipping a dead
// subscriber neither ends the walk nor disturbs its neighbours.
TEST_F(EventBusManagerTest, AnEngineObjectSubscriberIsSkippedOnceDestroyed) {
    Listener before = Make("before"), after = Make("after");
    auto* hearer = engine::GameObject::Create("Hearer")->AddComponent<CoinHearer>();
    hearer->journal = &journal;
    bus->Subscribe<CoinEvent>(&before, &Listener::OnCoin);
    bus->Subscribe<CoinEvent>(hearer, &CoinHearer::OnCoin);
    bus->Subscribe<CoinEvent>(&after, &Listener::OnCoin);

    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"before:Coin0", "hearer", "after:Coin0"}));

    engine::Object::Destroy(hearer->gameObject());
    world.Step();  // the object's memory is gone now
    journal.clear();
    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"before:Coin0", "after:Coin0"}));
    // The subscription itself stays until it is taken out.
    EXPECT_EQ(bus->SubscriberCount<CoinEvent>(), 3u);
}

TEST_F(EventBusManagerTest, KeyedDelegatesUnsubscribeByKey) {
    int calls = 0;
    // Each call builds a new lambda, and lambdas cannot be compared with each other. The shared
    // key is what lets the second delegate remove the first; without a match the second publish
    // would bring calls to 2.
    auto make = [&] {
        return EventBusManager::Callback<CoinEvent>::Keyed("coin-counter", [&](CoinEvent&) { ++calls; });
    };
    bus->Subscribe<CoinEvent>(make());
    bus->Publish(CoinEvent());
    bus->Unsubscribe<CoinEvent>(make());  // a fresh delegate with the same key
    bus->Publish(CoinEvent());
    EXPECT_EQ(calls, 1);
}

// Delivery follows subscription order and passes one object by reference: amount starts at 1, the
// first subscriber makes it 11, the second reads 11, and the publisher finds 11 in its own
// variable afterwards.
TEST_F(EventBusManagerTest, SubscribersShareTheOneEventObject) {
    bus->Subscribe<CoinEvent>(EventBusManager::Callback<CoinEvent>::From([](CoinEvent& e) { e.amount += 10; }));
    int seen = 0;
    bus->Subscribe<CoinEvent>(EventBusManager::Callback<CoinEvent>::From([&](CoinEvent& e) { seen = e.amount; }));
    CoinEvent e;
    e.amount = 1;
    bus->Publish(e);
    EXPECT_EQ(seen, 11);
    EXPECT_EQ(e.amount, 11);
}

// The exception leaves Publish and reaches the publisher, so f3, which comes after the thrower,
// misses that event. Nobody is unsubscribed by it, and the next publish runs through all three.
TEST_F(EventBusManagerTest, AThrowingSubscriberStopsThisPublishOnly) {
    Listener f1 = Make("f1"), f3 = Make("f3");
    bool throwNext = true;
    bus->Subscribe<CoinEvent>(&f1, &Listener::OnCoin);
    bus->Subscribe<CoinEvent>(EventBusManager::Callback<CoinEvent>::From([&](CoinEvent&) {
        journal.push_back("thrower");
        if (throwNext) {
            // Cleared before the throw, so the same subscriber returns normally on the second
            // publish.
            throwNext = false;
            throw std::runtime_error("subscriber failed");
        }
    }));
    bus->Subscribe<CoinEvent>(&f3, &Listener::OnCoin);

    EXPECT_THROW(bus->Publish(CoinEvent()), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"f1:Coin0", "thrower"}));

    journal.clear();
    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"f1:Coin0", "thrower", "f3:Coin0"}));
}

// The two changes differ in timing. Removing "later" already counts in the running publish, which
// therefore records only "first"; "added" is left out of that walk and is first called in the next
// one.
TEST_F(EventBusManagerTest, ChangesMadeByACallbackApplyFromTheNextPublish) {
    Listener first = Make("first"), later = Make("later"), added = Make("added");
    // The first subscriber takes the later one out and brings a new one in.
    first.during = [&] {
        bus->Unsubscribe<CoinEvent>(&later, &Listener::OnCoin);
        bus->Subscribe<CoinEvent>(&added, &Listener::OnCoin);
        // Makes the change a single event; otherwise the second publish would subscribe "added"
        // once more.
        first.during = nullptr;
    };
    bus->Subscribe<CoinEvent>(&first, &Listener::OnCoin);
    bus->Subscribe<CoinEvent>(&later, &Listener::OnCoin);

    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, std::vector<std::string>{"first:Coin0"});

    journal.clear();
    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"first:Coin0", "added:Coin0"}));
}

// Removing the entry that is being called must not make the walk skip its successor: "other" still
// hears the first publish, and it alone hears the second.
TEST_F(EventBusManagerTest, ACallbackThatUnsubscribesItselfRunsOnce) {
    Listener once = Make("once"), other = Make("other");
    once.during = [&] { bus->Unsubscribe<CoinEvent>(&once, &Listener::OnCoin); };
    bus->Subscribe<CoinEvent>(&once, &Listener::OnCoin);
    bus->Subscribe<CoinEvent>(&other, &Listener::OnCoin);
    bus->Publish(CoinEvent());
    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"once:Coin0", "other:Coin0", "other:Coin0"}));
}

// Publishing is synchronous and nested. The outer event carries 0 and the inner one 9: "outer"
// gets 0 and publishes 9, both listeners receive 9, and only then does the first walk go on and
// hand 0 to "second".
TEST_F(EventBusManagerTest, APublishFromACallbackIsDeliveredBeforeTheWalkGoesOn) {
    Listener outer = Make("outer"), second = Make("second");
    outer.during = [&] {
        outer.during = nullptr;
        CoinEvent inner;
        inner.amount = 9;
        bus->Publish(inner);
    };
    bus->Subscribe<CoinEvent>(&outer, &Listener::OnCoin);
    bus->Subscribe<CoinEvent>(&second, &Listener::OnCoin);

    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"outer:Coin0", "outer:Coin9", "second:Coin9", "second:Coin0"}));
}

// The compile-time form names the member as a template argument and takes the event type from its
// parameter. Both forms and lambda delegates share one list per event type, so calls follow the
// order of subscription whichever form was used.
TEST_F(EventBusManagerTest, CompileTimeMembersKeepTheOrderAndIdentityOfTheRunTimeForm) {
    Listener f1 = Make("f1"), f2 = Make("f2"), f4 = Make("f4");
    bus->Subscribe<CoinEvent>(&f1, &Listener::OnCoin);
    bus->Subscribe<&Listener::OnCoin>(&f2);
    bus->Subscribe<CoinEvent>(EventBusManager::Callback<CoinEvent>::From([&](CoinEvent&) { journal.push_back("f3"); }));
    bus->Subscribe<&Listener::OnCoin>(&f4);
    EXPECT_EQ(bus->SubscriberCount<CoinEvent>(), 4u);

    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"f1:Coin0", "f2:Coin0", "f3", "f4:Coin0"}));

    // The run-time form takes out a compile-time subscription; subscribing
    // again puts it at the end.
    bus->Unsubscribe<CoinEvent>(&f2, &Listener::OnCoin);
    journal.clear();
    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"f1:Coin0", "f3", "f4:Coin0"}));

    bus->Subscribe<&Listener::OnCoin>(&f2);
    journal.clear();
    bus->Publish(CoinEvent());
    EXPECT_EQ(journal, (std::vector<std::string>{"f1:Coin0", "f3", "f4:Coin0", "f2:Coin0"}));
}

// Engine-object subscribers a, b, c in that order, in both subscription
// forms: what the first one does to b during a publish, and what this and
// the next publish deliver.
TEST_F(EventBusManagerTest, EngineObjectSubscribersChangedMidPublish) {
    // Here during is run by subscriber a while the first publish is under way. The two lists are
    // what is heard in that publish and in the one after the next world step, and countAfter
    // includes subscriptions whose owner is dead.
    struct Case {
        std::string name;
        std::function<void(EventBusManager&, NamedHearer& b)> during;
        std::vector<std::string> thisPublish;
        std::vector<std::string> nextPublish;
        size_t countAfter;
    };
    const std::vector<Case> cases = {
        {"nothing", [](EventBusManager&, NamedHearer&) {}, {"a", "b", "c"}, {"a", "b", "c"}, 3},
        {"b destroyed at once",
         [](EventBusManager&, NamedHearer& b) { engine::Object::DestroyImmediate(b.gameObject()); },
         {"a", "c"},
         {"a", "c"},
         3},
        // A deferred destroy leaves b usable to the end of the frame.
        {"b destroyed at the end of the frame",
         [](EventBusManager&, NamedHearer& b) { engine::Object::Destroy(b.gameObject()); },
         {"a", "b", "c"},
         {"a", "c"},
         3},
        {"an unrelated object destroyed",
         [](EventBusManager&, NamedHearer&) {
             engine::Object::DestroyImmediate(engine::GameObject::Create("Bystander"));
         },
         {"a", "b", "c"},
         {"a", "b", "c"},
         3},
        {"b unsubscribed",
         [](EventBusManager& bus, NamedHearer& b) { bus.Unsubscribe<CoinEvent>(&b, &NamedHearer::OnCoin); },
         {"a", "c"},
         {"a", "c"},
         2},
        {"b resubscribed",
         [](EventBusManager& bus, NamedHearer& b) {
             // The old entry goes at once, so b misses the running publish. The new entry waits
             // for the next publish and stands at the end, giving a, c, b with the count back at
             // 3. The removal uses the run-time form in both passes of the outer loop, so it must
             // match either kind of subscription.
             bus.Unsubscribe<CoinEvent>(&b, &NamedHearer::OnCoin);
             bus.Subscribe<&NamedHearer::OnCoin>(&b);
         },
         {"a", "c"},
         {"a", "c", "b"},
         3},
    };
    for (bool compileTime : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (compileTime ? " (compile-time form)" : " (run-time form)"));
            // Every run gets a bus of its own, so subscriptions left behind by one case cannot
            // affect the count in the next.
            EventBusManager* local = engine::GameObject::Create("Bus")->AddComponent<EventBusManager>();
            std::vector<std::string> heard;
            std::vector<NamedHearer*> hearers;
            // Some cases destroy b, which leaves its raw pointer stale. The handles are kept so
            // that the cleanup can ask which game objects still exist.
            std::vector<engine::ObjectHandle> handles;
            for (const char* name : {"a", "b", "c"}) {
                engine::GameObject* go = engine::GameObject::Create(name);
                handles.push_back(go->handle());
                auto* hearer = go->AddComponent<NamedHearer>();
                hearer->journal = &heard;
                if (compileTime)
                    local->Subscribe<&NamedHearer::OnCoin>(hearer);
                else
                    local->Subscribe<CoinEvent>(hearer, &NamedHearer::OnCoin);
                hearers.push_back(hearer);
            }
            NamedHearer* b = hearers[1];
            bool done = false;
            // The handler of a runs in both publishes, but the change may happen only in the
            // first. Without the flag, the second run would pass on a b that may already be
            // destroyed.
            hearers[0]->during = [&, b] {
                if (done) return;
                done = true;
                c.during(*local, *b);
            };

            local->Publish(CoinEvent());
            EXPECT_EQ(heard, c.thisPublish);
            // Carries out a pending deferred destroy between the two publishes. That is why b
            // hears the first publish but not the second in the end-of-frame case.
            world.Step();
            heard.clear();
            local->Publish(CoinEvent());
            EXPECT_EQ(heard, c.nextPublish);
            // A dead owner's subscription stays until it is taken out.
            EXPECT_EQ(local->SubscriberCount<CoinEvent>(), c.countAfter);
            engine::Object::DestroyImmediate(local->gameObject());
            // FromHandle yields null for an object that is already gone, so b is not destroyed a
            // second time in the cases that removed it.
            for (const engine::ObjectHandle handle : handles)
                if (engine::Object* go = engine::Object::FromHandle(handle)) engine::Object::DestroyImmediate(go);
        }
    }
}

} // namespace
