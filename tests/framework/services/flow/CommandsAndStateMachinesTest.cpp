/*
 * Checks the undo history of the command module and the state machines handed out by the FSM
 * module. The commands and states here append lines to one static trace, and the tests compare
 * what they take from it with an exact sequence, so the order of calls is checked as well as the
 * calls themselves. The trace outlives a single test, which is why the fixture clears it on
 * construction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/services/flow/CommandManager.h"
#include "framework/services/flow/FSMManager.h"
#include "framework/services/flow/StateMachine.h"
#include "tests/framework/services/ServicesTestSupport.h"

using Kivo::Main;
using Kivo::ModuleType;
using Kivo::StateMachine;

namespace flowtest {

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class Recorded : public Kivo::ICommand {
public:
    explicit Recorded(std::string name, bool fails = false) : _name(std::move(name)), _fails(fails) {}
    void Execute() override {
        // Throws before anything is recorded, so a failed command leaves no line in the trace.
        if (_fails) throw std::runtime_error("no");
        Trace().push_back("do " + _name);
    }
    void Undo() override { Trace().push_back("undo " + _name); }

private:
    std::string _name;
    bool _fails;
};

class Idle : public Kivo::IState {
public:
    void OnEnter() override { Trace().push_back("enter Idle"); }
    void Tick() override { Trace().push_back("tick Idle"); }
    void FixedTick() override { Trace().push_back("fixed Idle"); }
    void OnExit() override { Trace().push_back("exit Idle"); }
    engine::Color GizmoState() override { return engine::Color(0, 1, 0, 1); }
};

class Running : public Kivo::IState {
public:
    void OnEnter() override { Trace().push_back("enter Running"); }
    void Tick() override { Trace().push_back("tick Running"); }
    void FixedTick() override {}
    void OnExit() override { Trace().push_back("exit Running"); }
};

namespace {

class FlowTest : public ::testing::Test, public servicestest::HubFixture {
protected:
    FlowTest() : HubFixture(ModuleType::CommandManager | ModuleType::FSMManager) { Trace().clear(); }
    // Swaps the trace out and so empties it: each call returns only what was recorded since the
    // previous one.
    std::vector<std::string> TakeTrace() {
        std::vector<std::string> taken;
        taken.swap(Trace());
        return taken;
    }
    std::shared_ptr<Idle> idle = std::make_shared<Idle>();
    std::shared_ptr<Running> run = std::make_shared<Running>();
};

TEST_F(FlowTest, UndoWalksBackOneNamesHistory) {
    Kivo::CommandManager& commands = *Main::Command();
    commands.Create("c", std::make_shared<Recorded>("c1"));
    commands.Create("c", std::make_shared<Recorded>("c2"));
    commands.Create("other", std::make_shared<Recorded>("o"));
    // A command that throws must not enter the history. If it did, the undos below would also
    // record "undo bad".
    EXPECT_THROW(commands.Create("c", std::make_shared<Recorded>("bad", true)), std::runtime_error);
    TakeTrace();
    // Three undos meet two commands, so the last one finds an empty history and does nothing. The
    // history of "other" is separate, which is why no "undo o" appears.
    for (int i = 0; i < 3; ++i) commands.Undo("c");
    commands.Undo("never");
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"undo c2", "undo c1"}));
}

TEST_F(FlowTest, AnyTransitionsWinButNeverReenterTheCurrentState) {
    StateMachine& machine = *Main::Fsm()->Create("hero");
    EXPECT_EQ(Main::Fsm()->Create("hero"), &machine);
    bool toRun = false;
    bool again = false;
    machine.Any(idle, [] { return true; });  // targets the current state: never taken
    machine.Any(run, [&toRun] { return toRun; });
    // Unlike an any-transition, a from-transition may lead back to its own state, which is then
    // exited and entered again.
    machine.At(idle, idle, [&again] { return again; });
    // No state is current before Init, so the name and the colour are the machine's defaults.
    EXPECT_EQ(machine.GetCurrentStateName(), "No State");
    EXPECT_EQ(machine.GetGizmoColor(), engine::Color(0, 0, 0, 1));

    machine.Init(idle);
    machine.Tick();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"enter Idle", "tick Idle"}));
    EXPECT_EQ(machine.GetGizmoColor(), engine::Color(0, 1, 0, 1));

    again = true;
    // The condition stays true, so both ticks leave and re-enter Idle. The transition comes first
    // and the state it leads to is ticked within the same call.
    machine.Tick();
    machine.Tick();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"exit Idle", "enter Idle", "tick Idle", "exit Idle",
                                                     "enter Idle", "tick Idle"}));

    toRun = true;
    // Two conditions hold here, since again is still true: Idle to Idle and any to Running.
    machine.Tick();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"exit Idle", "enter Running", "tick Running"}))
        << "the any-transition wins over the from-transition";
    EXPECT_EQ(machine.GetCurrentStateName(), "Running");

    // Running was never added: only any-transitions leave it, and the one to
    // Running targets the current state; the one to Idle holds.
    machine.Tick();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"exit Running", "enter Idle", "tick Idle"}));
}

TEST_F(FlowTest, ExitKeepsTheListSoATickCanEnterAgain) {
    StateMachine& machine = *Main::Fsm()->Create("door");
    bool open = false;
    machine.At(idle, run, [&open] { return open; });
    machine.Set(idle);
    // Calls the exit of Idle and leaves no current state, but the machine and its transitions
    // remain.
    Main::Fsm()->Exit("door");
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    open = true;
    // The Idle to Running transition fires although no state is current. Nothing is left to exit,
    // so the trace holds a single "exit Idle", the one caused by Exit.
    machine.Tick();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"enter Idle", "exit Idle", "enter Running", "tick Running"}));

    // Running is still the current state here, so an exit call would show up in the trace.
    Main::Fsm()->Remove("door");
    EXPECT_FALSE(Main::Fsm()->HasGroup("door"));
    EXPECT_EQ(Main::Fsm()->GetGroup("door"), nullptr);
    EXPECT_TRUE(TakeTrace().empty()) << "removing calls no exit";
}

} // namespace
} // namespace flowtest
