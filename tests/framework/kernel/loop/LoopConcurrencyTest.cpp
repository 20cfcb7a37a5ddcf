/*
 * Runs the kernel's thread-facing classes with real threads: a queue that others post to, a loop
 * manager fed by worker threads, and workers that end themselves. The test thread plays the main
 * thread: it builds the world, drains or steps it, and reads the results. Values written on
 * another thread are atomic, while plain variables are left to code expected on the test thread.
 * Most tests follow the same path: start threads, wait for them through WaitFor or join, step the
 * world where a hand-over is due, then compare counters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/kernel/LoopManager.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainThreadQueue.h"
#include "framework/kernel/Worker.h"
#include "framework/kernel/WorkerBehaviour.h"
#include "tests/framework/kernel/loop/LoopTestSupport.h"

namespace looptest {

namespace {

// Waits (bounded) for a condition set by another thread.
bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the clock, so one that already holds returns without
    // sleeping. It runs on the calling thread and may do work of its own, such as draining a
    // queue.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A job that counts its calls and stops itself after `limit` DoWork calls.
class CountingJob : public Kivo::Worker {
public:
    explicit CountingJob(int limit, bool throwInstead = false) : _limit(limit), _throw(throwInstead) {}
    std::atomic<int> begins{0};
    std::atomic<int> works{0};

protected:
    void Begin() override { ++begins; }
    void DoWork() override {
        // The count goes up before the comparison, so the call that reaches the limit is included:
        // with a limit of 10, works ends at 10. In throw mode the exception leaves before Stop and
        // SetProgress, so ending the job is then up to the worker base class.
        if (++works >= _limit) {
            if (_throw) throw std::runtime_error("job broke");
            Stop();
        }
        // Also runs in the call that asked to stop, which is why the final progress equals the
        // limit.
        SetProgress(static_cast<float>(works.load()));
    }

private:
    int _limit;
    bool _throw;
};

} // namespace

TEST(MainThreadQueueConcurrency, ActionsFromManyThreadsRunOnceEachInPostingOrderPerThread) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    Kivo::MainThreadQueue queue;
    std::vector<std::vector<int>> seen(kThreads);  // touched by the draining thread only
    std::atomic<int> posted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index t is captured by value because the loop changes it while earlier threads are
        // still running.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.Post([&seen, t, i] { seen[static_cast<size_t>(t)].push_back(i); });
                ++posted;
            }
        });
    }
    size_t total = 0;
    ASSERT_TRUE(WaitFor([&] {
        // Each poll drains on this thread and then counts afresh from zero, until 4 * 500 = 2000
        // actions have run. Without the reset, earlier polls would be added in again.
        queue.Drain();
        total = 0;
        for (const auto& s : seen) total += s.size();
        return total == static_cast<size_t>(kThreads * kPerThread);
    }));
    for (auto& th : threads) th.join();
    queue.Drain();
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kPerThread));
        // Slot i must hold i, which rules out lost, doubled and reordered actions within one
        // thread. How the threads interleave is left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[static_cast<size_t>(i)], i);
    }
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(LoopManagerConcurrency, PostedFromWorkerThreadsRunOnTheMainThread) {
    HubWorld env(Kivo::ModuleType::LoopManager);
    Kivo::LoopManager* loop = Kivo::Main::Loop();
    ASSERT_NE(loop, nullptr);
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    // A plain int is enough as long as the actions run on the main thread; offMain is atomic
    // because it would be raised from the wrong one.
    int ran = 0;
    auto post = loop->ToMainThreadImpl<int>([&](int) {
        if (std::this_thread::get_id() != mainId) ++offMain;
        ++ran;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) post(i);
        });
    // Subscriptions change on other threads while the main thread raises.
    std::thread subscriber([&] {
        // Each round removes the token it has just added, so the subscriber count must be back at
        // 0 at the end.
        for (int i = 0; i < 200; ++i) loop->OnGamePause.Remove(loop->OnGamePause.Add([](bool) {}));
    });
    for (auto& th : threads) th.join();
    // The values alternate from true at i = 0 to false at i = 49, so the last one raised is a
    // release.
    for (int i = 0; i < 50; ++i) env.world.RaisePause(i % 2 == 0);
    subscriber.join();
    // The posting threads were joined earlier, so 3 * 200 = 600 actions are waiting and this
    // single frame has to run them all.
    env.world.Step();
    EXPECT_EQ(ran, 600);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(loop->OnGamePause.Count(), 0u);
}

TEST(WorkerConcurrency, StopsAfterTheCallThatAskedAndCallsOnStoppedOnce) {
    auto job = std::make_shared<CountingJob>(10);
    std::atomic<int> stoppedCalls{0};
    // Set before the start, because a job this short can be over before the next line is reached.
    job->OnStopped = [&] { ++stoppedCalls; };
    job->StartWorker();
    job->StartWorker();  // a worker starts once
    ASSERT_TRUE(WaitFor([&] { return stoppedCalls.load() == 1; }));
    EXPECT_TRUE(job->Stopped());
    EXPECT_EQ(job->begins.load(), 1);
    EXPECT_EQ(job->works.load(), 10);
    EXPECT_FLOAT_EQ(job->Progress(), 10.0f);
}

TEST(WorkerConcurrency, StopBeforeStartRunsBeginOnlyAndAFailingJobStillStops) {
    auto early = std::make_shared<CountingJob>(100);
    // The stop request has to survive until the start: Begin still runs once, but DoWork is not
    // entered, whatever the limit.
    early->Stop();
    early->StartWorker();
    auto failing = std::make_shared<CountingJob>(3, true);
    std::atomic<bool> failingStopped{false};
    failing->OnStopped = [&] { failingStopped = true; };
    failing->StartWorker();
    ASSERT_TRUE(WaitFor([&] { return early->Stopped() && failingStopped.load(); }));
    EXPECT_EQ(early->begins.load(), 1);
    EXPECT_EQ(early->works.load(), 0);
    // The third call counts itself and then throws, and no fourth call may follow.
    EXPECT_EQ(failing->works.load(), 3);
}

TEST(WorkerConcurrency, ProgressIsReadWhileTheWorkerWritesIt) {
    auto job = std::make_shared<CountingJob>(2000);
    job->StartWorker();
    float last = 0.0f;
    bool monotonic = true;
    // The worker writes 1, 2, 3 and so on, so a reading below the previous one would be a stale
    // value. The loop can end on an older reading, hence the fresh one for the final check.
    while (!job->Stopped()) {
        const float p = job->Progress();
        if (p < last) monotonic = false;
        last = p;
    }
    EXPECT_TRUE(monotonic);
    EXPECT_FLOAT_EQ(job->Progress(), 2000.0f);
}

TEST(WorkerConcurrency, WorkerBehaviourHandsTheStoppedWorkerToTheMainThread) {
    engine::testing::World world;
    auto job = std::make_shared<CountingJob>(5);
    const auto mainId = std::this_thread::get_id();
    std::shared_ptr<Kivo::Worker> received;
    bool onMain = false;
    Kivo::WorkerBehaviour* behaviour = Kivo::WorkerBehaviour::StartWorker(job, [&](std::shared_ptr<Kivo::Worker> w) {
        received = std::move(w);
        onMain = std::this_thread::get_id() == mainId;
    });
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->gameObject()->name(), "worker");
    EXPECT_NE(engine::GameObject::Find("worker"), nullptr);
    ASSERT_TRUE(WaitFor([&] { return job->Stopped(); }));
    // The job has already stopped on its own thread, but the callback is delivered by a frame of
    // the world. The object's removal is checked one frame later.
    world.Step();
    EXPECT_EQ(received, job);
    EXPECT_TRUE(onMain);
    world.Step();
    EXPECT_EQ(engine::GameObject::Find("worker"), nullptr);

    // Without a callback the stopped worker is dropped and the object removed.
    auto quiet = std::make_shared<CountingJob>(1);
    Kivo::WorkerBehaviour::StartWorker(quiet, nullptr);
    ASSERT_TRUE(WaitFor([&] { return quiet->Stopped(); }));
    world.Step(2);
    EXPECT_EQ(engine::GameObject::Find("worker"), nullptr);
}

} // namespace looptest
