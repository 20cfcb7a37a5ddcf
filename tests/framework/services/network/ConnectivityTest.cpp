/*
 * Checks the internet check against a fake network: which hosts are pinged and in what order, how
 * long a silent host is waited for, and what the network module logs at its start. Hosts are tried
 * one after another and the first answer ends the check. A test sets the reachability and the
 * hosts that answer, then steps the world until the check is done. A host without an answer stays
 * silent and uses up its whole hostBudget.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/FakeNetwork.h"
#include "engine/testing/World.h"
#include "framework/services/network/InternetChecker.h"
#include "framework/services/network/NetworkManager.h"

using engine::NetworkReachability;
using Kivo::InternetChecker;
using Kivo::NetworkCheck;

namespace {

class ConnectivityTest : public ::testing::Test {
protected:
    ConnectivityTest() {
        checker = engine::GameObject::Create("checker")->AddComponent<InternetChecker>();
        checker->_theListOfIPs = {"192.0.2.53", "web.test"};
    }

    // Steps until the check ends (bounded) and returns the real seconds it took.
    double Finish(const std::shared_ptr<NetworkCheck>& check) {
        // Real time is measured, not game time, so the result also holds with the time scale at 0.
        const double start = engine::Time::realtimeSinceStartupAsDouble();
        // A check that is already done takes no step at all, and one that never ends fails after
        // 2000 steps instead of blocking the run.
        for (int i = 0; i < 2000 && !check->isDone(); ++i) world.Step();
        EXPECT_TRUE(check->isDone());
        return engine::Time::realtimeSinceStartupAsDouble() - start;
    }

    engine::testing::World world;
    engine::testing::FakeNetwork network;
    InternetChecker* checker = nullptr;
};

TEST_F(ConnectivityTest, WithoutAnyNetworkTheCheckIsFalseAtOnceAndPingsNothing) {
    network.SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(checker->IsConnected());
    auto check = checker->CheckNetwork();
    // Nothing has been stepped yet, so the check must be over when CheckNetwork returns.
    EXPECT_TRUE(check->isDone());
    EXPECT_FALSE(check->result);
    EXPECT_TRUE(network.pinged().empty());
}

TEST_F(ConnectivityTest, AnAnsweringFirstHostEndsTheCheckWithoutTryingTheSecond) {
    network.Answer("192.0.2.53", 0.3f);
    // The second host would answer as well, so its absence from the pinged list shows that it was
    // not tried.
    network.Answer("web.test");
    const double seconds = Finish(checker->CheckNetwork());
    EXPECT_NEAR(seconds, 0.3, 0.15);
    EXPECT_EQ(network.pinged(), std::vector<std::string>{"192.0.2.53"});
}

TEST_F(ConnectivityTest, ASilentHostIsGivenUpAfterItsBudgetAndTheNextOneTried) {
    network.Answer("web.test", 0.2f);
    auto check = checker->CheckNetwork();
    const double seconds = Finish(check);
    EXPECT_TRUE(check->result);
    // The two waits add up: the silent host uses its full budget and the next one then answers
    // after 0.2 seconds.
    EXPECT_NEAR(seconds, checker->hostBudget + 0.2, 0.25);
    EXPECT_EQ(network.pinged(), (std::vector<std::string>{"192.0.2.53", "web.test"}));
}

TEST_F(ConnectivityTest, WhenNoHostAnswersTheCheckEndsFalseAfterEveryBudget) {
    world.SetTimeScale(0.0f);  // the budget runs on real time, so a paused game cannot freeze it
    auto check = checker->CheckNetwork();
    const double seconds = Finish(check);
    EXPECT_FALSE(check->result);
    // Two silent hosts cost one budget each, since they are tried in turn and not together.
    EXPECT_NEAR(seconds, 2 * checker->hostBudget, 0.25);
    EXPECT_EQ(network.pinged().size(), 2u);
}

TEST_F(ConnectivityTest, ALocalNetworkWithoutInternetIsConnectedButNotOnline) {
    // Shortens the wait for the two silent hosts. IsConnected is already true before any ping is
    // sent, while the check itself needs an answer.
    checker->hostBudget = 0.5f;
    EXPECT_TRUE(checker->IsConnected());
    auto check = checker->CheckNetwork();
    Finish(check);
    EXPECT_FALSE(check->result);
}

TEST_F(ConnectivityTest, TheModuleChecksOnceWhenItStartsAndLogsTheAnswer) {
    struct Case {
        NetworkReachability reachability;
        bool answers;
        bool online;
        std::string line;
    };
    const Case cases[] = {
        {NetworkReachability::NotReachable, true, false, "Is online: False"},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true, true, "Is online: True"},
    };
    for (const Case& c : cases) {
        // Without this the second round would find the first round's line and stop waiting too
        // early.
        world.logs().Clear();
        network.SetReachability(c.reachability);
        if (c.answers) network.Answer("9.9.9.9");
        auto* module = engine::GameObject::Create("NetworkManager")->AddComponent<Kivo::NetworkManager>();
        // The module starts its check by itself; the loop gives it up to 30 steps to log the
        // answer.
        for (int i = 0; i < 30 && !world.logs().Contains("Is online: "); ++i) world.Step();
        EXPECT_EQ(module->IsOnline, c.online);
        EXPECT_TRUE(world.logs().Contains(c.line)) << c.line;
        ASSERT_NE(module->GetInternetChecker(), nullptr);
        EXPECT_EQ(module->GetInternetChecker()->gameObject(), module->gameObject());
    }
    // The first case pinged nothing: only the second module's check did.
    EXPECT_EQ(network.pinged(), std::vector<std::string>{"9.9.9.9"});
}

} // namespace
