#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/Ping.h"
#include "engine/net/SystemPing.h"
#include "engine/platform/Application.h"
#include "engine/testing/FakeNetwork.h"
#include "engine/testing/World.h"

namespace {

// The probe runs on a thread of its own; how long the constructor takes is a
// matter for benchmarks, so this only checks that an answer arrives.
TEST(PingTest, TheSystemPingOfLoopbackAnswers) {
    engine::testing::World world;
    engine::Ping ping("127.0.0.1");
    for (int i = 0; i < 400 && !ping.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(ping.isDone());
    EXPECT_GE(ping.time(), 0);
    EXPECT_EQ(ping.ip(), "127.0.0.1");
}

TEST(PingTest, TheFakeNetworkScriptsReachabilityAndAnswersOnRealTime) {
    engine::testing::World world;
    {
        engine::testing::FakeNetwork network(engine::NetworkReachability::NotReachable);
        EXPECT_EQ(engine::Application::internetReachability(), engine::NetworkReachability::NotReachable);
        network.SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
        EXPECT_EQ(engine::Application::internetReachability(),
                  engine::NetworkReachability::ReachableViaCarrierDataNetwork);

        network.Answer("10.0.0.1", 0.5f, 33);
        engine::Ping answering("10.0.0.1");
        engine::Ping silent("10.0.0.2");
        world.StepSeconds(0.4f);
        EXPECT_FALSE(answering.isDone());
        world.StepSeconds(0.2f);
        EXPECT_TRUE(answering.isDone());
        EXPECT_EQ(answering.time(), 33);
        EXPECT_FALSE(silent.isDone());
        EXPECT_EQ(network.pinged(), (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    }
    // Gone, the system's query answers again (whatever this machine has).
    const auto reachability = engine::Application::internetReachability();
    EXPECT_EQ(reachability, engine::QueryInterfaceReachability());
}

} // namespace
