/*
 * Tests the base pieces the SDK builds on: the tagged logger, the main thread executor with its
 * hand-off queue, and the persistent singleton. Posted work is held until a world step drains it
 * on the stepping thread, so the tests post, check that nothing has run, step, and check again.
 * The fixture supplies a world with an executor in it; the queue test needs neither, and the
 * concurrency test builds its own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HandOffQueue.h"
#include "engine/testing/World.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/core/PersistentSingleton.h"

namespace sdktest {

// A singleton that counts how many instances got past the claim in Awake.
class Counter : public Ovix::PersistentSingleton<Counter> {
    ENGINE_OBJECT(Counter, Ovix::PersistentSingleton<Counter>, "OvixTest", 0)

public:
    // Static, so the count does not depend on which instance survives; a test has to reset it
    // first.
    static inline int wakeWork = 0;

protected:
    void Awake() override {
        // A duplicate fails the claim and must leave here, before any work meant for the one live
        // instance.
        if (!ClaimInstance()) return;
        ++wakeWork;
    }
};

class Clicker : public engine::Behaviour {
    ENGINE_OBJECT(Clicker, engine::Behaviour, "OvixTest", 0)

public:
    int hits = 0;
    void Hit() { ++hits; }
};

} // namespace sdktest

namespace {

using engine::GameObject;
using engine::LogLevel;
using Ovix::MainThreadExecutor;

class FoundationsTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the world already exists when the object
    // is created.
    FoundationsTest() { GameObject::Create("MainThreadExecutor")->AddComponent<MainThreadExecutor>(); }
    engine::testing::World world;
};

TEST_F(FoundationsTest, LoggerTagsEveryLevel) {
    Ovix::OvixLogger::Log("a");
    Ovix::OvixLogger::LogWarning("b");
    Ovix::OvixLogger::LogError("c");
    Ovix::OvixLogger::LogException(std::runtime_error("d"));
    EXPECT_EQ(world.logs().Messages(LogLevel::Info), std::vector<std::string>{"[SDK] a"});
    EXPECT_EQ(world.logs().Messages(LogLevel::Warning), std::vector<std::string>{"[SDK] b"});
    EXPECT_EQ(world.logs().Messages(LogLevel::Error), std::vector<std::string>{"[SDK] c"});
    EXPECT_EQ(world.logs().Messages(LogLevel::Exception), std::vector<std::string>{"[SDK] d"});
}

TEST_F(FoundationsTest, PostedActionsRunAtTheNextDrainNeverInsideTheCall) {
    std::vector<std::string> ran;
    // An action posted during a drain waits for the next one. If it joined the current drain, an
    // action that keeps reposting itself would never let the step finish.
    MainThreadExecutor::Execute([&] {
        ran.push_back("first");
        MainThreadExecutor::Execute([&] { ran.push_back("nested"); });
    });
    EXPECT_TRUE(ran.empty());
    world.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "nested"}));
}

TEST_F(FoundationsTest, AThrowingActionCostsTheOthersNothing) {
    std::vector<std::string> ran;
    MainThreadExecutor::Execute([&] { ran.push_back("a"); });
    MainThreadExecutor::Execute([] { throw std::runtime_error("boom"); });
    // Not a std::exception, so it has no message to log and is reported as "unknown exception".
    // Catching only the standard type would let it escape and lose "c".
    MainThreadExecutor::Execute([] { throw 7; });
    MainThreadExecutor::Execute([&] { ran.push_back("c"); });
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(world.logs().Messages(LogLevel::Exception),
              (std::vector<std::string>{"[SDK] boom", "[SDK] unknown exception"}));
}

TEST_F(FoundationsTest, AnInvokedEventRunsItsListenersAtTheNextDrain) {
    auto* clicker = GameObject::Create("Clicker")->AddComponent<sdktest::Clicker>();
    engine::UIEvent<> event;
    event.AddPersistentListener(clicker, &sdktest::Clicker::Hit);
    MainThreadExecutor::Invoke(event);
    EXPECT_EQ(clicker->hits, 0);
    world.Step();
    EXPECT_EQ(clicker->hits, 1);
}

TEST_F(FoundationsTest, OwnedDelegatesRunOnlyWhileTheirOwnerLives) {
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    // The owner is alive at posting and gone before the step, so its life has to be checked when
    // the delegate is about to run.
    MainThreadExecutor::Execute(engine::Delegate<void()>::Owned(owner, "k", [&] { ++calls; }));
    engine::Object::DestroyImmediate(owner);
    world.Step();
    EXPECT_EQ(calls, 0);
    GameObject* alive = GameObject::Create("Alive");
    MainThreadExecutor::Execute(engine::Delegate<void()>::Owned(alive, "k", [&] { ++calls; }));
    world.Step();
    EXPECT_EQ(calls, 1);
}

// Counts how often the lock is taken.
struct CountingMutex {
    std::mutex inner;
    int locks = 0;
    void lock() {
        inner.lock();
        // Counted after the inner lock is taken, so the mutex guards its own counter.
        ++locks;
    }
    void unlock() { inner.unlock(); }
};

TEST(HandOffQueueTest, ADrainWithNothingPostedTakesNoLock) {
    engine::HandOffQueue<CountingMutex> queue;
    // An empty queue is recognised without locking, which keeps idle drains cheap.
    EXPECT_EQ(queue.Drain(nullptr), 0u);
    EXPECT_EQ(queue.mutex().locks, 0);
    queue.Post([] {});
    EXPECT_EQ(queue.Drain(nullptr), 1u);
    // One lock for the post and one for the drain that took the action out; the empty drain that
    // follows adds none.
    EXPECT_EQ(queue.mutex().locks, 2);
    EXPECT_EQ(queue.Drain(nullptr), 0u);
    EXPECT_EQ(queue.mutex().locks, 2);
}

TEST_F(FoundationsTest, ADuplicateDestroysItsObjectWithoutItsOwnWakeWork) {
    sdktest::Counter::wakeWork = 0;
    auto* first = GameObject::Create("First")->AddComponent<sdktest::Counter>();
    GameObject* duplicate = GameObject::Create("Second");
    duplicate->AddComponent<sdktest::Counter>();
    world.Step();
    EXPECT_EQ(sdktest::Counter::Instance(), first);
    // Both objects ran Awake, but only the first passed the claim, so the count stays at 1.
    EXPECT_EQ(sdktest::Counter::wakeWork, 1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<sdktest::Counter>().size(), 1u);
}

TEST(ExecutorConcurrency, TwoPostingThreadsLoseNothingAndKeepTheirOrder) {
    engine::testing::World world;
    GameObject::Create("MainThreadExecutor")->AddComponent<MainThreadExecutor>();
    constexpr int kPerThread = 10000;
    std::vector<int> seen[2];
    std::atomic<int> done{0};
    // The posting threads never touch the lists themselves. The actions append to them on the
    // stepping thread, so the vectors need no lock.
    auto poster = [&](int thread) {
        // The index is captured by value because the loop has moved on by the time the action
        // runs.
        for (int i = 0; i < kPerThread; ++i) MainThreadExecutor::Execute([&seen, thread, i] { seen[thread].push_back(i); });
        ++done;
    };
    std::thread a(poster, 0);
    std::thread b(poster, 1);
    while (done.load() < 2) world.Step();
    a.join();
    b.join();
    // The loop can see both threads done right after a drain that missed their last posts, so one
    // more step collects the rest.
    world.Step();
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<size_t>(kPerThread));
        // Order is promised within each posting thread only; how the two threads interleave is
        // left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(list[i], i);
    }
}

} // namespace
