/*
 * Drives the loop manager through a real hub: receivers are registered, the world is stepped frame
 * by frame, and the recorded ticks, queued actions and routine steps are compared. The fixture
 * builds a world whose hub carries the loop manager and keeps a pointer to it. Ticks, posted
 * actions and routines advance with the same Step call, so checks placed before it show that work
 * is deferred. The tests of start-up registration build their world by hand, because there the
 * order of scene and hub matters.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/kernel/AutoRegisterComponent.h"
#include "framework/kernel/LoopManager.h"
#include "framework/kernel/Main.h"
#include "tests/framework/kernel/loop/LoopTestSupport.h"

using Kivo::LoopManager;

namespace looptest {

// Plain receivers that record what they were given.
struct Ticker : Kivo::IUpdate {
    std::vector<float> ticks;
    void Tick(float d) override { ticks.push_back(d); }
};
struct FixedTicker : Kivo::IFixedUpdate {
    std::vector<float> ticks;
    void FixedTick(float d) override { ticks.push_back(d); }
};
struct LateTicker : Kivo::ILateUpdate {
    std::vector<float> ticks;
    void LateTick(float d) override { ticks.push_back(d); }
};
// Implements two receiver interfaces, to show which list Register picks.
struct UpdateAndLate : Kivo::IUpdate, Kivo::ILateUpdate {
    int ticks = 0;
    int lateTicks = 0;
    void Tick(float) override { ++ticks; }
    void LateTick(float) override { ++lateTicks; }
};
// The virtual destructor makes the type polymorphic, which run-time type queries such as
// dynamic_cast need.
struct NoReceiver {
    virtual ~NoReceiver() = default;
};

// Scene components for the start-up registration.
class MarkedTicker : public engine::Behaviour, public Kivo::IUpdate {
    ENGINE_OBJECT(MarkedTicker, engine::Behaviour, "LoopTest", 0)
public:
    int ticks = 0;
    void Tick(float) override { ++ticks; }
};
// Same shape as MarkedTicker but without a KIVO_AUTO_REGISTER_UPDATE line, so the start-up scan
// must pass it over. Another test registers it by hand.
class UnmarkedTicker : public engine::Behaviour, public Kivo::IUpdate {
    ENGINE_OBJECT(UnmarkedTicker, engine::Behaviour, "LoopTest", 0)
public:
    int ticks = 0;
    void Tick(float) override { ++ticks; }
};
// Derives from a marked class; the mark of the base does not count.
class DerivedOfMarked : public MarkedTicker {
    ENGINE_OBJECT(DerivedOfMarked, MarkedTicker, "LoopTest", 0)
};
class MarkedWithoutInterface : public engine::Behaviour {
    ENGINE_OBJECT(MarkedWithoutInterface, engine::Behaviour, "LoopTest", 0)
};
KIVO_AUTO_REGISTER_UPDATE(MarkedTicker);
// A mark on a class without a receiver interface is accepted here and shows up as a logged error
// when the hub starts.
KIVO_AUTO_REGISTER_UPDATE(MarkedWithoutInterface);

// Gets its registration from the base class, which follows the enabled state, and not from a mark.
class AutoTicker : public Kivo::AutoRegisterComponent, public Kivo::IUpdate {
    ENGINE_OBJECT(AutoTicker, Kivo::AutoRegisterComponent, "LoopTest", 0)
public:
    int ticks = 0;
    void Tick(float) override { ++ticks; }
};

class LoopManagerTest : public ::testing::Test {
protected:
    // The env member is built before the body runs, so the hub already exists when the loop is
    // fetched.
    LoopManagerTest() : env(Kivo::ModuleType::LoopManager) { loop = Kivo::Main::Loop(); }

    engine::testing::World& world() { return env.world; }

    HubWorld env;
    LoopManager* loop = nullptr;
};

TEST_F(LoopManagerTest, InitialisedFromTheHubRunning) {
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->IsPause());
    EXPECT_FLOAT_EQ(loop->TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(loop->speed(), 1.0f);
}

TEST_F(LoopManagerTest, SpeedScalesEveryTickKind) {
    Ticker t;
    FixedTicker f;
    LateTicker l;
    loop->Register(&t);
    loop->Register(&f);
    loop->Register(&l);
    loop->SetSpeed(2.0f);
    // With a frame of 0.1 and speed 2, Tick and LateTick each receive 0.2.
    world().StepFrame(0.1f);

    ASSERT_EQ(t.ticks.size(), 1u);
    EXPECT_FLOAT_EQ(t.ticks[0], 0.2f);
    EXPECT_FLOAT_EQ(t.ticks[0], engine::Time::deltaTime() * 2.0f);
    // How many fixed passes fit into one frame depends on the fixed step, so at least one is
    // required and only the first is compared.
    ASSERT_FALSE(f.ticks.empty());
    EXPECT_FLOAT_EQ(f.ticks[0], engine::Time::fixedDeltaTime() * 2.0f);
    ASSERT_EQ(l.ticks.size(), 1u);
    EXPECT_FLOAT_EQ(l.ticks[0], engine::Time::deltaTime() * 2.0f);
}

TEST_F(LoopManagerTest, PauseAndSpeedZeroStopTicksAndHoldTheQueue) {
    // Each case pairs a way to halt the loop with its undo. The lambdas capture nothing, so they
    // convert to plain function pointers.
    struct Case {
        const char* name;
        void (*stop)(LoopManager&);
        void (*resume)(LoopManager&);
    };
    const Case cases[] = {
        {"speed 0", [](LoopManager& m) { m.SetSpeed(0.0f); }, [](LoopManager& m) { m.SetSpeed(1.0f); }},
        {"pause", [](LoopManager& m) { m.SetPause(true); }, [](LoopManager& m) { m.SetPause(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticker t;
        FixedTicker f;
        loop->Register(&t);
        loop->Register(&f);
        std::vector<int> ran;
        c.stop(*loop);
        loop->RunOnMainThreadImpl([&] { ran.push_back(1); });
        loop->RunOnMainThreadImpl([&] { ran.push_back(2); });
        // Three halted frames must neither tick the receivers nor run or lose the two posted
        // actions.
        world().Step(3);
        EXPECT_TRUE(t.ticks.empty());
        EXPECT_TRUE(f.ticks.empty());
        EXPECT_TRUE(ran.empty());

        c.resume(*loop);
        world().Step();
        EXPECT_EQ(ran, (std::vector<int>{1, 2}));
        // One tick after three halted frames: missed frames are not made up for.
        EXPECT_EQ(t.ticks.size(), 1u);
        // The receivers are locals of this loop body, so they must leave the lists before the next
        // case, or the manager would keep pointers to dead objects.
        loop->RemoveAllTickProcess();
    }
}

TEST_F(LoopManagerTest, AnObjectJoinsOnlyTheFirstListItImplements) {
    UpdateAndLate both;
    // IUpdate wins over ILateUpdate, so the object enters the tick list and its LateTick is not
    // called.
    loop->Register(&both);
    world().Step();
    EXPECT_EQ(both.ticks, 1);
    EXPECT_EQ(both.lateTicks, 0);
    EXPECT_EQ(loop->TickCount(), 1u);
    EXPECT_EQ(loop->LateTickCount(), 0u);

    // Unregister has to choose the list by the same rule, or the entry would stay behind.
    loop->Unregister(&both);
    world().Step();
    EXPECT_EQ(both.ticks, 1);
    EXPECT_EQ(loop->TickCount(), 0u);
}

TEST_F(LoopManagerTest, RegisteringTwiceTicksTwiceAndOneUnregisterLeavesOne) {
    Ticker t;
    loop->Register(&t);
    loop->Register(&t);
    world().Step();
    // The list keeps duplicates: two entries give 2 ticks in the first frame, and the one left
    // after Unregister brings the total to 3.
    EXPECT_EQ(t.ticks.size(), 2u);
    loop->Unregister(&t);
    world().Step();
    EXPECT_EQ(t.ticks.size(), 3u);
    // Absent: nothing happens, nothing is logged.
    loop->Unregister(&t);
    // The call before this one takes out the remaining entry, so this is the one that meets an
    // absent receiver.
    loop->Unregister(&t);
    EXPECT_EQ(world().logs().Count(engine::LogLevel::Info), 1);  // only the hub's done line
}

TEST_F(LoopManagerTest, AnObjectWithoutReceiverInterfaceLogsAndChangesNothing) {
    NoReceiver none;
    loop->Register(&none);
    loop->Unregister(&none);
    EXPECT_TRUE(world().logs().Contains(
        "[Kivo] Error LoopManager.Register: looptest.NoReceiver not implement IUpdate, IFixedUpdate, ILateUpdate"));
    EXPECT_TRUE(world().logs().Contains(
        "[Kivo] Error LoopManager.Unregister: looptest.NoReceiver not implement IUpdate, IFixedUpdate, ILateUpdate"));
    EXPECT_EQ(loop->TickCount() + loop->FixedTickCount() + loop->LateTickCount(), 0u);

    // An engine class is named by its registered full name.
    engine::GameObject* go = engine::GameObject::Create("plain");
    loop->Register(go->AddComponent<MarkedWithoutInterface>());
    EXPECT_TRUE(world().logs().Contains("LoopManager.Register: LoopTest.MarkedWithoutInterface not implement"));
}

TEST_F(LoopManagerTest, ChangesDuringAPassApplySafely) {
    // A receiver that unregisters the next one and registers a newcomer.
    struct Meddler : Kivo::IUpdate {
        LoopManager* loop;
        Ticker* victim;
        Ticker* newcomer;
        int ticks = 0;
        void Tick(float) override {
            // Meddles in its first tick only, so that later passes run over a list that has
            // settled.
            if (ticks++ == 0) {
                loop->Unregister(victim);
                loop->Register(newcomer);
            }
        }
    };
    Ticker victim, newcomer;
    Meddler meddler;
    meddler.loop = loop;
    meddler.victim = &victim;
    meddler.newcomer = &newcomer;
    // The order matters: the meddler ticks first, so the victim is removed in the same pass before
    // its turn comes.
    loop->Register(&meddler);
    loop->Register(&victim);
    world().Step();
    EXPECT_TRUE(victim.ticks.empty());
    EXPECT_TRUE(newcomer.ticks.empty());  // joins from the next pass
    world().Step();
    EXPECT_EQ(newcomer.ticks.size(), 1u);
    EXPECT_TRUE(victim.ticks.empty());
    // The meddler and the newcomer remain.
    EXPECT_EQ(loop->TickCount(), 2u);
}

TEST_F(LoopManagerTest, ADestroyedReceiverObjectIsSkipped) {
    engine::GameObject* go = engine::GameObject::Create("ticker");
    auto* ticker = go->AddComponent<UnmarkedTicker>();
    loop->Register(ticker);
    world().Step();
    EXPECT_EQ(ticker->ticks, 1);
    // The receiver is deliberately not unregistered. The manager has to notice the dead object
    // itself and drop its entry, and the ticker pointer must not be read from here on.
    engine::Object::Destroy(go);
    world().Step(2);
    EXPECT_EQ(loop->TickCount(), 0u);
}

TEST_F(LoopManagerTest, SetTimeScaleDrivesTheEngineAndOnInitResetsOnlyTheRecord) {
    loop->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(loop->TimeScale(), 0.5f);
    loop->SetPause(true);
    // Running the initialisation again puts the manager's own scale back to 1 and clears the
    // pause, but the engine keeps 0.5, so the two values differ afterwards.
    loop->OnInit();
    EXPECT_FLOAT_EQ(loop->TimeScale(), 1.0f);
    EXPECT_FALSE(loop->IsPause());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(LoopManagerTest, FocusPauseAndQuitAreRelayed) {
    std::vector<bool> pauses;
    int quits = 0;
    const auto token = loop->OnGamePause.Add([&](bool v) { pauses.push_back(v); });
    loop->OnGameQuit.Add([&] { ++quits; });
    // True always means the game is held: focus lost or app paused.
    world().RaiseFocus(false);
    world().RaiseFocus(true);
    world().RaisePause(true);
    world().RaisePause(false);
    world().RaiseQuit();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(quits, 1);

    loop->OnGamePause.Remove(token);
    world().RaisePause(true);
    EXPECT_EQ(pauses.size(), 4u);
}

TEST_F(LoopManagerTest, QueuedActionsRunInOrderAndAThrowingOneCostsNoOtherItsTurn) {
    std::vector<int> ran;
    loop->RunOnMainThreadImpl([&] { ran.push_back(1); });
    // The exception is logged and the drain goes on, so the first frame yields 1 and 3.
    loop->RunOnMainThreadImpl([] { throw std::runtime_error("boom"); });
    loop->RunOnMainThreadImpl([&] {
        ran.push_back(3);
        // Posted while the queue drains: runs in the next frame.
        loop->RunOnMainThreadImpl([&] { ran.push_back(4); });
    });
    loop->RunOnMainThreadImpl(nullptr);  // dropped
    world().Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(world().logs().Contains(engine::LogLevel::Exception, "boom"));
    world().Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST_F(LoopManagerTest, ToMainThreadCallbacksPostTheirAction) {
    std::vector<int> values;
    // Making a callback posts nothing; each call of it queues the action, with its argument if it
    // has one, for the next frame.
    auto post = loop->ToMainThreadImpl([&] { values.push_back(0); });
    auto postValue = loop->ToMainThreadImpl<int>([&](int v) { values.push_back(v); });
    post();
    postValue(7);
    EXPECT_TRUE(values.empty());
    world().Step();
    EXPECT_EQ(values, (std::vector<int>{0, 7}));

    // A missing action gives one shared do-nothing callback.
    auto a = loop->ToMainThreadImpl(std::function<void()>());
    auto b = loop->ToMainThreadImpl(std::function<void()>());
    EXPECT_EQ(a.target<void (*)()>(), b.target<void (*)()>());
    a();
    loop->ToMainThreadImpl(std::function<void(int)>())(3);

    // Calling a made callback after the module is gone posts nothing and is safe.
    engine::Object::DestroyImmediate(loop->gameObject());
    world().Step();
    post();
    postValue(8);
    world().Step();
    EXPECT_EQ(values, (std::vector<int>{0, 7}));
}

// Counts once, then waits for the next frame, without end, so it runs until it is stopped. It
// writes through the pointer on every step, so the counter must outlive the routine.
engine::Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_yield nullptr;
    }
}

TEST_F(LoopManagerTest, RoutinesRunOnTheModuleObjectAndStopByHandleOrFrame) {
    // Empty input is accepted: an empty routine yields a null handle, and stopping a null handle
    // of either kind does nothing.
    EXPECT_TRUE(loop->StartRoutineImpl(engine::Routine()).IsNull());
    loop->StopRoutineImpl(engine::RoutineHandle());
    loop->StopRoutineImpl(engine::Routine::Handle());

    int byHandle = 0, byFrame = 0, other = 0;
    const engine::RoutineHandle handle = loop->StartRoutineImpl(CountFrames(&byHandle));
    engine::Routine routine = CountFrames(&byFrame);
    // Read before the move that passes the routine to the manager, since the local is given up
    // there.
    const engine::Routine::Handle frame = routine.handle();
    loop->StartRoutineImpl(std::move(routine));
    loop->StartRoutineImpl(CountFrames(&other));
    world().Step();
    // Starting runs the routine up to its first yield, which counts 1, and the frame adds the
    // second.
    EXPECT_EQ(byHandle, 2);
    EXPECT_EQ(byFrame, 2);

    loop->StopRoutineImpl(handle);
    loop->StopRoutineImpl(frame);
    world().Step();
    EXPECT_EQ(byHandle, 2);
    EXPECT_EQ(byFrame, 2);
    EXPECT_EQ(other, 3);  // only the named routines stopped

    loop->StopAllRoutinesImpl();
    world().Step();
    EXPECT_EQ(other, 3);
}

// A loop module whose class offers a routine method by name.
class CountingLoop : public LoopManager {
    ENGINE_OBJECT(CountingLoop, LoopManager, "LoopTest", 0)
public:
    std::vector<int> steps;
    engine::Routine Count(const std::any& value) {
        // An empty value means a step of 1; a value of another type than int would make any_cast
        // throw. The argument is copied into step before the first yield, so the reference is not
        // used after the routine has been suspended.
        const int step = value.has_value() ? std::any_cast<int>(value) : 1;
        for (;;) {
            steps.push_back(step);
            co_yield nullptr;
        }
    }
};
// Makes Count startable by its name; a name that is not offered, such as Missing, gives a null
// handle.
ENGINE_ROUTINE(looptest::CountingLoop, Count);

TEST_F(LoopManagerTest, RoutineMethodsStartAndStopByName) {
    // The module itself offers no routine method: any name gives none.
    EXPECT_TRUE(loop->StartRoutineImpl("Count").IsNull());
    EXPECT_TRUE(loop->StartRoutineImpl("").IsNull());
    loop->StopRoutineImpl(std::string_view());

    // A second loop manager beside the hub's own, called directly, because names are looked up on
    // the class of the object itself.
    auto* counting = engine::GameObject::Create("counting")->AddComponent<CountingLoop>();
    EXPECT_TRUE(counting->StartRoutineImpl("Missing").IsNull());
    EXPECT_FALSE(counting->StartRoutineImpl("Count", 5).IsNull());
    EXPECT_FALSE(counting->StartRoutineImpl("Count").IsNull());
    // The 5 was passed in, and the 1 is the default for the start without a value.
    EXPECT_EQ(counting->steps, (std::vector<int>{5, 1}));  // the first step runs at once

    counting->StopRoutineImpl("Count");
    world().Step();
    EXPECT_EQ(counting->steps.size(), 2u);  // both routines of the name stopped
}

// The start-up scan needs the components before the hub initialises.
TEST(LoopManagerStartTest, MarkedSceneComponentsRegisterAtInit) {
    // HubWorld is not used here because it creates the hub in its constructor, before a scene
    // could be filled.
    engine::testing::World world;
    engine::GameObject* a = engine::GameObject::Create("a");
    auto* unmarked = a->AddComponent<UnmarkedTicker>();
    auto* marked = a->AddComponent<MarkedTicker>();
    auto* derived = engine::GameObject::Create("b")->AddComponent<DerivedOfMarked>();
    engine::GameObject* hidden = engine::GameObject::Create("c");
    auto* inactive = hidden->AddComponent<MarkedTicker>();
    // Marked but inactive before the hub exists, so the scan leaves it out even though the class
    // qualifies.
    hidden->SetActive(false);
    engine::GameObject::Create("d")->AddComponent<MarkedWithoutInterface>();

    auto modules = std::make_unique<Kivo::MainModules>();
    modules->SetModules(Kivo::ModuleType::LoopManager);
    Kivo::MainBuilder::CreateHub(modules.get(), nullptr);
    world.Step();

    // Of the four tickers only this one is active and carries a mark on its own class.
    EXPECT_EQ(marked->ticks, 1);
    EXPECT_EQ(unmarked->ticks, 0);
    EXPECT_EQ(derived->ticks, 0);
    EXPECT_EQ(inactive->ticks, 0);
    EXPECT_TRUE(world.logs().Contains("LoopManager.Register: LoopTest.MarkedWithoutInterface not implement"));
}

TEST_F(LoopManagerTest, AutoRegisterComponentTicksWhileEnabled) {
    // Added after the hub has started, so the start-up scan cannot be what registers it.
    auto* auto1 = engine::GameObject::Create("auto")->AddComponent<AutoTicker>();
    world().Step();
    EXPECT_EQ(auto1->ticks, 1);
    auto1->SetEnabled(false);
    world().Step();
    EXPECT_EQ(auto1->ticks, 1);
    auto1->SetEnabled(true);
    world().Step();
    EXPECT_EQ(auto1->ticks, 2);
    // A single entry after disabling and enabling again shows that the first registration was
    // taken back and not doubled.
    EXPECT_EQ(loop->TickCount(), 1u);
}

TEST(LoopManagerStartTest, AutoRegisterComponentWithoutLoopWarnsAndIsNotTicked) {
    // There is no hub in this world, so the component finds no loop, warns with its class name and
    // stays unticked.
    engine::testing::World world;
    auto* t = engine::GameObject::Create("auto")->AddComponent<AutoTicker>();
    world.Step();
    EXPECT_EQ(t->ticks, 0);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Warning AutoRegisterComponent: no LoopManager module, "
                                      "LoopTest.AutoTicker is not ticked"));
}

} // namespace looptest
