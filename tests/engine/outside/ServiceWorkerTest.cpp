#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/outside/ServiceWorker.h"
#include "engine/testing/World.h"

namespace {

using engine::outside::ServiceWorker;

TEST(ServiceWorkerTest, RunsWorkInOrderOffTheCallingThread) {
    ServiceWorker worker;
    std::vector<int> order;
    std::thread::id ranOn;
    for (int i = 0; i < 5; ++i)
        worker.Post([&, i] {
            order.push_back(i);
            ranOn = std::this_thread::get_id();
        });
    worker.Flush();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(ServiceWorkerTest, AWorkerReleasedByItsOwnWorkDoesNotJoinItself) {
    auto worker = std::make_shared<ServiceWorker>();
    std::promise<void> released;
    std::weak_ptr<ServiceWorker> watch = worker;
    worker->Post([keep = worker, &released]() mutable {
        keep.reset();  // the last owner, let go on the worker's own thread
        released.set_value();
    });
    worker.reset();
    released.get_future().wait();
    while (!watch.expired()) std::this_thread::yield();
    SUCCEED();
}

// A frame waits for the workers at its input step, so slow answers, and
// answers one worker's work asks of another, are in by the next frame
// however busy the machine is.
TEST(ServiceWorkerTest, AFrameWaitsForWhatWasPostedBeforeIt) {
    engine::testing::World world;
    ServiceWorker first, second;
    std::atomic<bool> slowDone{false}, chainedDone{false};
    first.Post([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        slowDone = true;
        second.Post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            chainedDone = true;
        });
    });
    world.Step();
    EXPECT_TRUE(slowDone);
    EXPECT_TRUE(chainedDone);
}

// A delayed answer counts on the engine's clock from the first frame that
// sees it: stepped frames, not the wall clock, decide when it comes.
TEST(ServiceWorkerTest, ADelayedPostRunsAtTheFrameItsTimeIsUp) {
    engine::testing::World world;
    ServiceWorker worker;
    std::atomic<int> ranAfterFrame{-1};
    std::atomic<int> frame{0};
    worker.PostAfter(0.5f, [&] { ranAfterFrame = frame.load(); });
    for (int i = 1; i <= 40 && ranAfterFrame < 0; ++i) {
        frame = i;
        world.Step();
        if (i == 25) std::this_thread::sleep_for(std::chrono::milliseconds(600));  // wall time passes, frames do not
    }
    // Seen first at frame 1 (t = 1/60 s), due half a second later: frame 31.
    EXPECT_GE(ranAfterFrame, 30);
    EXPECT_LE(ranAfterFrame, 32);
}

} // namespace
