/*
 * Drives the procedure module directly, without a hub: the fixture adds the component to a game
 * object, subscribes to its three events and calls OnInit itself. Two registered node classes
 * write their calls to a static trace, while the event handlers write to the events list. The
 * tests compare both lists, so they check the order of calls within the nodes and the events
 * raised around them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/services/flow/ProcedureManager.h"

using Kivo::ProcedureNodeType;
using Kivo::ProcedureManager;
using Kivo::ProcedureProcessor;

namespace proceduretest {

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Records every call as "<name> <call>".
template <const char* Name>
class Traced : public Kivo::ProcedureNode {
public:
    void OnInit(ProcedureProcessor&) override { Trace().push_back(std::string(Name) + " init"); }
    void OnEnter(ProcedureProcessor&) override { Trace().push_back(std::string(Name) + " enter"); }
    void OnUpdate(ProcedureProcessor&) override { Trace().push_back(std::string(Name) + " update"); }
    void OnFixedUpdate(ProcedureProcessor&) override { Trace().push_back(std::string(Name) + " fixed"); }
    void OnLateUpdate(ProcedureProcessor&) override { Trace().push_back(std::string(Name) + " late"); }
    void OnExit(ProcedureProcessor&) override { Trace().push_back(std::string(Name) + " exit"); }
    void OnRemove(ProcedureProcessor&) override { Trace().push_back(std::string(Name) + " remove"); }
};

// These are named arrays because a string literal cannot be a template argument. Each array gives
// its own instance of Traced, and so a distinct class for the module to tell apart.
inline constexpr char kAlpha[] = "A";
inline constexpr char kBeta[] = "B";
class AlphaNode : public Traced<kAlpha> {};
class BetaNode : public Traced<kBeta> {};
// Never registered: a node type the module has no node of.
class AbstractNode : public Kivo::ProcedureNode {
public:
    // Keeps the class abstract, so no node of it can be made; it serves only as a type to ask for.
    virtual void Extra() = 0;
};

} // namespace proceduretest

// Registered B first: the module still discovers A before B.
KIVO_PROCEDURE_NODE(proceduretest::BetaNode);
KIVO_PROCEDURE_NODE(proceduretest::AlphaNode);

namespace proceduretest {
namespace {

class ProcedureManagerTest : public ::testing::Test {
protected:
    ProcedureManagerTest() {
        // The trace is static, so lines left by an earlier test have to be dropped first.
        Trace().clear();
        procedures = engine::GameObject::Create("ProcedureManager")->AddComponent<ProcedureManager>();
        procedures->OnProcedureNodeAdd().Add(
            [this](Kivo::ProcedureNodeAddedEventArgs& e) { events.push_back("add " + e.NodeType.FullName()); });
        procedures->OnProcedureNodeRemove().Add(
            [this](Kivo::ProcedureNodeRemovedEventArgs& e) { events.push_back("remove " + e.NodeType.FullName()); });
        procedures->OnProcedureNodeChange().Add([this](Kivo::ProcedureNodeChangedEventArgs& e) {
            events.push_back("change " + e.ExitedNodeType.FullName() + ">" + e.EnteredNodeType.FullName());
        });
        // Comes after the subscriptions because the add events are raised in here; a handler added
        // later would miss them.
        procedures->OnInit();
    }
    // Hands over the recorded lines and leaves the trace empty, so the next check sees only newer
    // calls.
    std::vector<std::string> TakeTrace() {
        std::vector<std::string> taken;
        taken.swap(Trace());
        return taken;
    }

    engine::testing::World world;
    ProcedureManager* procedures = nullptr;
    std::vector<std::string> events;
};

TEST_F(ProcedureManagerTest, InitMakesOneNodeOfEveryRegisteredClassInNameOrder) {
    EXPECT_EQ(procedures->ProcedureNodeCount(), 2);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"A init", "B init"}));
    EXPECT_EQ(events, (std::vector<std::string>{"add proceduretest.AlphaNode", "add proceduretest.BetaNode"}));
    EXPECT_EQ(procedures->CurrentProcedureNode(), nullptr);

    events.clear();
    // A processor also works on its own. It goes by class and not by object: the second AlphaNode
    // is another instance, yet it is refused and the count stays at 1.
    ProcedureProcessor processor;
    EXPECT_TRUE(processor.AddNode(std::make_shared<AlphaNode>()));
    EXPECT_FALSE(processor.AddNode(std::make_shared<AlphaNode>())) << "one node per class";
    EXPECT_EQ(processor.NodeCount(), 1);
}

TEST_F(ProcedureManagerTest, RunningANodeExitsTheCurrentOneAndRaisesOneChange) {
    // Drops the init lines and the add events that the constructor caused.
    TakeTrace();
    events.clear();
    procedures->RunProcedureNode<AlphaNode>();
    procedures->RunProcedureNode<BetaNode>();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"A enter", "A exit", "B enter"}));
    // No node was current before the first run, so the exited type has an empty name and the text
    // starts with the > sign.
    EXPECT_EQ(events, (std::vector<std::string>{"change >proceduretest.AlphaNode",
                                                "change proceduretest.AlphaNode>proceduretest.BetaNode"}));
    EXPECT_NE(procedures->PeekProcedureNode<BetaNode>(), nullptr);

    events.clear();
    // The request has to be turned down before the current node is left, or the trace would hold
    // "B exit".
    procedures->RunProcedureNode<AbstractNode>();  // no node of that class
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(ProcedureManagerTest, PauseStopsTheUpdatesOnly) {
    procedures->RunProcedureNode<AlphaNode>();
    TakeTrace();
    procedures->SetPause(true);
    // The test calls the update methods itself instead of stepping the world, so each is asked for
    // exactly once.
    procedures->OnUpdate();
    procedures->OnLateUpdate();
    procedures->OnFixedUpdate();
    EXPECT_TRUE(TakeTrace().empty());
    // Pausing leaves transitions alone: the current node is exited and the new one entered as
    // usual.
    procedures->RunProcedureNode<BetaNode>();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"A exit", "B enter"})) << "changes still work";
    procedures->SetPause(false);
    procedures->OnUpdate();
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{"B update"});
}

TEST_F(ProcedureManagerTest, ARemovedCurrentNodeStaysCurrent) {
    procedures->RunProcedureNode<AlphaNode>();
    TakeTrace();
    events.clear();
    // Removal calls OnRemove and takes the node off the list but does not exit it, so it goes on
    // receiving updates. The second attempt finds nothing, returns false and raises no event.
    EXPECT_TRUE(procedures->RemoveProcedureNode<AlphaNode>());
    EXPECT_FALSE(procedures->RemoveProcedureNode<AlphaNode>());
    EXPECT_EQ(events, std::vector<std::string>{"remove proceduretest.AlphaNode"});
    EXPECT_FALSE(procedures->HasProcedureNode<AlphaNode>());
    procedures->OnUpdate();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"A remove", "A update"}));

    // Termination exits the current node, even though it was removed before, and then removes the
    // nodes still listed. A gets no second "remove" because it has already left the list.
    procedures->OnTermination();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"A exit", "B remove"}));
    EXPECT_EQ(procedures->ProcedureNodeCount(), 0);
}

TEST_F(ProcedureManagerTest, TypesThatAreNoNodesAreProgrammingErrors) {
    try {
        // A default-made node type names no class at all and is an invalid argument. A real class
        // that is not a node gives a different error, which carries the name of the class.
        procedures->RunProcedureNode(ProcedureNodeType());
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid type!");
    }
    try {
        procedures->HasProcedureNode(ProcedureNodeType::Of<std::string>());
        FAIL() << "expected an error";
    } catch (const Kivo::NotImplementedError& error) {
        // The expected text is built from FullName because the spelled-out name of std::string can
        // differ between standard libraries.
        EXPECT_EQ(std::string(error.what()), "Type: " + ProcedureNodeType::Of<std::string>().FullName() +
                                                 " is not derived from ProcedureNode.");
    }
    // The template form accepts int when compiling, so the check takes place when the call runs.
    EXPECT_THROW(procedures->RemoveProcedureNode<int>(), Kivo::NotImplementedError);
}

} // namespace
} // namespace proceduretest
