/*
 * Checks that jobs posted from a worker thread wait for the next world step and run there in
 * posting order, that a throwing job is logged without holding up the next one, and that pending
 * jobs do not carry over into a new World.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/testing/World.h"

namespace {

TEST(MainThreadTest, WorkerPostsRunInTheNextFrameAndAThrowIsContained) {
    engine::testing::World world;
    std::vector<std::string> ran;
    std::thread worker([&] {
        engine::MainThread::Post([&] { ran.push_back("a"); });
        engine::MainThread::Post([] { throw std::runtime_error("bad"); });
        engine::MainThread::Post([&] { ran.push_back("c"); });
    });
    // Joining first means the three jobs are queued before the step, and that ran is not touched
    // by two threads at once.
    worker.join();
    EXPECT_TRUE(ran.empty());
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Exception, "bad"));
}

TEST(MainThreadTest, AResetDropsWhatIsPending) {
    bool ran = false;
    {
        engine::testing::World world;
        engine::MainThread::Post([&] { ran = true; });
    }
    engine::testing::World next;
    next.Step();
    EXPECT_FALSE(ran);
}

} // namespace
