/*
 * Tests coroutines and delayed calls that run on a behaviour and are resumed by a simulated World.
 * Host's routines write "what@frame" into their host's log, so a test can check both that a step
 * ran and in which frame. StartCoroutine runs a routine up to its first yield; after that, world
 * steps resume it when its wait is over. Further tests cover what ends a routine early, the reuse
 * of freed slots, stepping by hand, and calls made by name through Invoke.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/testing/EngineProbe.h"
#include "engine/testing/World.h"
#include "tests/engine/core/CoreTestSupport.h"

using engine::GameObject;
using engine::Object;
using engine::Routine;

namespace {

// A host whose routines record the frame of each step.
class Host : public engine::Behaviour {
    ENGINE_OBJECT(Host, engine::Behaviour, "Test", 0)

public:
    std::vector<std::string> log;
    bool ready = false;
    bool IsReady() { return ready; }

    // The frame count is 0 until the World's first step, so "start@0" means the step ran inside
    // StartCoroutine, before any frame.
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

    Routine Frames(int count) {
        Mark("start");
        // Yielding nullptr waits one frame, so Frames(3) started at frame 0 marks its end in frame
        // 3.
        for (int i = 0; i < count; ++i) co_yield nullptr;
        Mark("end");
    }
    Routine Seconds(float seconds) {
        co_yield engine::WaitForSeconds(seconds);
        Mark("scaled");
    }
    Routine Realtime(float seconds) {
        co_yield engine::WaitForSecondsRealtime(seconds);
        Mark("real");
    }
    Routine Until() {
        co_yield engine::WaitUntil(this, &Host::IsReady);
        Mark("ready");
    }
    Routine Child(int frames) {
        Mark("child-start");
        for (int i = 0; i < frames; ++i) co_yield nullptr;
        Mark("child-end");
    }
    Routine Parent(int childFrames) {
        Mark("parent-start");
        // Yielding a Routine runs it as a child, and this routine goes on once the child has
        // ended.
        co_yield Child(childFrames);
        Mark("parent-resume");
    }
    Routine Thrower() {
        Mark("child-start");
        // The wait moves the throw to the second step, so it happens while the World resumes the
        // routine and not inside StartCoroutine.
        co_yield nullptr;
        throw std::runtime_error("boom");
    }
    Routine ParentOfThrower() {
        co_yield Thrower();
        Mark("parent-resume");
    }
    Routine EmptyNested() {
        Mark("before");
        // A default-constructed Routine has no body to run, which makes this the edge case of a
        // nested wait.
        co_yield Routine();
        Mark("after");
    }
    Routine DeactivatesHost() {
        Mark("step1");
        // Ending the routines from inside one must not cut off the running step, so "step1-end" is
        // still expected. A "never" line would show that it was resumed afterwards.
        gameObject()->SetActive(false);
        Mark("step1-end");
        co_yield nullptr;
        Mark("never");
    }
    Routine DestroysHost() {
        Mark("step1");
        Object::DestroyImmediate(gameObject());
        Mark("step1-end");
        co_yield nullptr;
        Mark("never");
    }
    Routine StopsAll() {
        Mark("step1");
        StopAllCoroutines();
        Mark("step1-end");
        co_yield nullptr;
        Mark("never");
    }
    Routine EndOfFrame() {
        co_yield engine::WaitForEndOfFrame();
        Mark("eof");
    }
    // Marks its tag at every end of frame (or fixed step) until stopped.
    Routine Looping(std::string tag, bool fixedStep) {
        // The loop has no exit of its own, so it runs until it is stopped or its host goes away.
        while (true) {
            if (fixedStep)
                co_yield engine::WaitForFixedUpdate();
            else
                co_yield engine::WaitForEndOfFrame();
            // tag is taken by value, so the coroutine keeps its own copy across the waits and the
            // caller's string may be gone by then.
            Mark(tag);
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
    engine::testing::World world;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Frames(3));
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@0"}));
    world.Step(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@0", "end@3"})) << "three one-frame waits end in frame 3";
}

TEST_F(RoutineTest, CreatingARoutineRunsNothing) {
    Host* host = MakeHost();
    {
        // Calling the member function just creates the routine. Dropping it unstarted at the end
        // of this scope runs nothing either.
        Routine r = host->Frames(1);
        EXPECT_TRUE(host->log.empty());
    }
    EXPECT_TRUE(host->log.empty());
}

TEST_F(RoutineTest, ScaledWaitFreezesAtScaleZeroAndRealtimeRuns) {
    Host* host = MakeHost();
    world.SetTimeScale(0.0f);
    host->StartCoroutine(host->Seconds(0.5f));
    host->StartCoroutine(host->Realtime(0.5f));
    // One second passes in real time and none in scaled time, so just the real-time wait finishes.
    world.StepSeconds(1.0f);
    EXPECT_EQ(host->log.size(), 1u);
    EXPECT_EQ(host->log[0].substr(0, 4), "real");
    world.SetTimeScale(1.0f);
    const int startFrame = engine::Time::frameCount();
    world.StepSeconds(0.55f);
    ASSERT_EQ(host->log.size(), 2u);
    // Resumes in the first frame where 0.5 s of scaled time have passed: 30 frames at 1/60 s.
    EXPECT_EQ(host->log[1], "scaled@" + std::to_string(startFrame + 30));
}

TEST_F(RoutineTest, WaitOfZeroStillWaitsAFrame) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Seconds(0.0f));
    EXPECT_TRUE(host->log.empty());
    world.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"scaled@1"}));
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrame) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Until());
    world.Step(3);
    EXPECT_TRUE(host->log.empty());
    // The three tests so far found the flag false. It is set between frames, so the test in frame
    // 4 is the first to see it.
    host->ready = true;
    world.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"ready@4"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveHostLogsAndRunsNothing) {
    Host* host = MakeHost();
    host->gameObject()->SetActive(false);
    const auto handle = host->StartCoroutine(host->Frames(1));
    EXPECT_TRUE(handle.IsNull());
    EXPECT_TRUE(host->log.empty());
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error,
                                      "Coroutine couldn't be started because the the game object 'host' is inactive!"));
}

TEST_F(RoutineTest, DeactivatingTheHostEndsItsRoutinesSilently) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Frames(5));
    world.Step();
    host->gameObject()->SetActive(false);
    // The host is active again, so silence over the next ten frames shows that the routine was
    // ended, not paused.
    host->gameObject()->SetActive(true);
    world.Step(10);
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@0"}));
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Frames(2));
    // In contrast to deactivating the object, disabling the component leaves the routine running
    // to its end in frame 2.
    host->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(host->log.back(), "end@2");
}

TEST_F(RoutineTest, StopCoroutineOfAFinishedRoutineIsHarmless) {
    Host* host = MakeHost();
    const auto handle = host->StartCoroutine(host->Frames(1));
    // Frames(1) ends in the first of these frames, so the handle is stale by the time it is
    // stopped.
    world.Step(2);
    host->StopCoroutine(handle);
    host->StopCoroutine(handle);
    const auto other = host->StartCoroutine(host->Frames(1));
    host->StopCoroutine(handle);  // a stale handle must not stop the new routine
    EXPECT_TRUE(engine::testing::IsRoutineRunning(other));
}

// A routine that ends its own host or itself finishes the current step and is never resumed.
TEST_F(RoutineTest, SelfStopFinishesTheStepAndNeverResumes) {
    struct Case {
        const char* name;
        Routine (Host::*routine)();
    };
    const Case cases[] = {{"deactivate", &Host::DeactivatesHost},
                          {"destroy", &Host::DestroysHost},
                          {"stop all", &Host::StopsAll}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* host = MakeHost();
        engine::Ref<Host> ref(host);
        host->StartCoroutine((host->*c.routine)());
        // Copied before the frames run, because in the destroy case the Ref is dead afterwards and
        // this copy is what gets checked. A living host's log is read again, to catch a wrong
        // resume.
        std::vector<std::string> log = host->log;
        world.Step(3);
        if (ref) log = ref->log;
        // The cases share one World, so the start frame differs for each; it is the current count
        // less the three steps above.
        EXPECT_EQ(log, (std::vector<std::string>{"step1@" + std::to_string(engine::Time::frameCount() - 3),
                                                 "step1-end@" + std::to_string(engine::Time::frameCount() - 3)}));
    }
}

TEST_F(RoutineTest, NestedRoutineFrameTable) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Parent(2));
    world.Step(3);
    // The child's first step runs inside the parent's yield; the parent resumes in the pass the child ends.
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start@0", "child-start@0", "child-end@2",
                                                   "parent-resume@2"}));
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChild) {
    Host* host = MakeHost();
    const auto handle = host->StartCoroutine(host->Parent(3));
    world.Step();
    // The child is in the middle of its waits here. Stopping just the parent's handle has to keep
    // it from reaching "child-end".
    host->StopCoroutine(handle);
    world.Step(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start@0", "child-start@0"}));
}

TEST_F(RoutineTest, ExceptionInAChildEndsTheParentAndIsLoggedOnce) {
    Host* host = MakeHost();
    host->StartCoroutine(host->ParentOfThrower());
    world.Step(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"child-start@0"}));
    // The exception passes from the child to the parent, ending both, and must be logged once and
    // not at each level.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Exception), 1);
    EXPECT_TRUE(world.logs().Contains("boom"));
}

TEST_F(RoutineTest, YieldedEmptyRoutineCostsOneFrame) {
    Host* host = MakeHost();
    host->StartCoroutine(host->EmptyNested());
    world.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"before@0", "after@1"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    Host* host = MakeHost();
    // Moves to frame 1 first. The routine then starts after that frame has ended, so the next end
    // of frame is that of frame 2.
    world.Step();
    host->StartCoroutine(host->EndOfFrame());
    world.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"eof@2"}));
}

// A routine started right after another was stopped takes the freed slot; it
// must still be resumed once per pass, after the routines started before it.
TEST_F(RoutineTest, ARoutineInAReusedSlotResumesOncePerPassInStartOrder) {
    // Frames one fixed step long, so each frame has exactly one fixed step.
    const auto step = [&] { world.StepFrame(engine::Time::fixedDeltaTime()); };
    for (const bool fixedStep : {false, true}) {
        SCOPED_TRACE(fixedStep ? "fixed step" : "end of frame");
        Host* host = MakeHost();
        // Stopped right after its start, "A" leaves a free slot for "B". The log below then shows
        // whether "B" is resumed twice or not at all.
        host->StopCoroutine(host->StartCoroutine(host->Looping("A", fixedStep)));
        host->StartCoroutine(host->Looping("B", fixedStep));
        step();
        const int frame = engine::Time::frameCount();
        EXPECT_EQ(host->log, (std::vector<std::string>{"B@" + std::to_string(frame)}));

        host->log.clear();
        Host* other = MakeHost();
        const auto a = other->StartCoroutine(other->Looping("A", fixedStep));
        other->StartCoroutine(other->Looping("B", fixedStep));
        other->StopCoroutine(a);
        // "C" can take the slot of "A", which was started before "B". It must still run after "B",
        // so the order has to follow the starts and not the slots.
        other->StartCoroutine(other->Looping("C", fixedStep));
        step();
        step();
        const std::string f1 = std::to_string(frame + 1), f2 = std::to_string(frame + 2);
        EXPECT_EQ(other->log, (std::vector<std::string>{"B@" + f1, "C@" + f1, "B@" + f2, "C@" + f2}));
        // Loops left over from this round would still be running in the next one, so both hosts
        // are removed.
        Object::DestroyImmediate(host->gameObject());
        Object::DestroyImmediate(other->gameObject());
    }
}

// Each host's routines are ended on their own, whatever the order in which
// routines of several hosts were started, stopped and their slots reused.
TEST_F(RoutineTest, StopAllCoroutinesEndsOnlyTheHostsOwnRoutines) {
    Host* a = MakeHost();
    Host* b = MakeHost();
    Host* c = MakeHost();
    a->StartCoroutine(a->Looping("A1", false));
    b->StartCoroutine(b->Looping("B1", false));
    const auto a2 = a->StartCoroutine(a->Looping("A2", false));
    c->StartCoroutine(c->Looping("C1", false));
    a->StopCoroutine(a2);
    b->StartCoroutine(b->Looping("B2", false));  // may take the freed slot
    a->StartCoroutine(a->Looping("A3", false));
    world.Step();
    // One end-of-frame pass ran: A1 and A3 for a, B1 and B2 for b. The stopped A2 adds nothing.
    EXPECT_EQ(a->log.size(), 2u);
    EXPECT_EQ(b->log.size(), 2u);

    for (Host* h : {a, b, c}) h->log.clear();
    a->StopAllCoroutines();
    world.Step();
    EXPECT_TRUE(a->log.empty());
    EXPECT_EQ(b->log.size(), 2u);
    EXPECT_EQ(c->log.size(), 1u);

    // Destroying a host ends its routines; a new routine of another host in
    // a freed slot is not taken for one of them.
    Object::DestroyImmediate(b->gameObject());
    c->StartCoroutine(c->Looping("C2", false));
    // a has no routines left at this point, so the call must find nothing to end, in particular
    // not C2.
    a->StopAllCoroutines();
    a->StartCoroutine(a->Looping("A4", false));
    c->log.clear();
    a->log.clear();
    world.Step();
    EXPECT_EQ(c->log.size(), 2u);
    EXPECT_EQ(a->log.size(), 1u);
    c->StopAllCoroutines();
    world.Step();
    // The log was not cleared, so an unchanged size means that neither C1 nor C2 ran in the last
    // frame.
    EXPECT_EQ(c->log.size(), 2u);
    // A4 is the one left: the loops of b went with their host and those of c were stopped.
    EXPECT_EQ(engine::testing::RoutineCount(), 1u);
}

TEST_F(RoutineTest, ManualSteppingRethrowsAndReportsTheEnd) {
    Host* host = MakeHost();
    Routine frames = host->Frames(1);
    // MoveNext returns true while the routine is suspended at a wait, which Current() then
    // describes, and false once the body has ended.
    EXPECT_TRUE(frames.MoveNext());
    EXPECT_EQ(frames.Current().kind, engine::WaitKind::NextFrame);
    EXPECT_FALSE(frames.MoveNext());
    Routine thrower = host->Thrower();
    EXPECT_TRUE(thrower.MoveNext());
    // Stepped by hand, the exception reaches the caller instead of the log.
    EXPECT_THROW(thrower.MoveNext(), std::runtime_error);
}

TEST_F(RoutineTest, MemberRoutineEndsWhenItsOwnerDies) {
    Host* runner = MakeHost();
    Host* owner = GameObject::Create("owner")->AddComponent<Host>();
    // The body belongs to owner while runner drives it. Destroying owner must end the routine even
    // though runner lives on, since its next step would use owner's members.
    runner->StartCoroutine(owner->Frames(3));
    Object::Destroy(owner->gameObject());
    world.Step(5);
    EXPECT_EQ(engine::testing::RoutineCount(), 0u);
}

// Delayed calls by name.
class Invoker : public engine::Behaviour {
    ENGINE_OBJECT(Invoker, engine::Behaviour, "Test", 0)

public:
    int calls = 0;
    void Ping() { ++calls; }
};
// Invoke takes its target as a string, and this line ties that name to the method.
ENGINE_METHOD(Invoker, Ping);

TEST_F(RoutineTest, InvokeWaitsForScaledTimeAndCanBeCancelled) {
    auto* invoker = GameObject::Create("i")->AddComponent<Invoker>();
    world.SetTimeScale(0.0f);
    invoker->Invoke("Ping", 0.1f);
    EXPECT_TRUE(invoker->IsInvoking("Ping"));
    world.StepSeconds(1.0f);
    EXPECT_EQ(invoker->calls, 0);
    world.SetTimeScale(1.0f);
    world.StepSeconds(0.2f);
    EXPECT_EQ(invoker->calls, 1);
    EXPECT_FALSE(invoker->IsInvoking("Ping"));

    invoker->Invoke("Ping", 0.1f);
    // Delayed calls differ from coroutines here: deactivating the host does not end them.
    invoker->gameObject()->SetActive(false);  // survives deactivation
    world.StepSeconds(0.2f);
    EXPECT_EQ(invoker->calls, 2);

    invoker->Invoke("Ping", 0.1f);
    invoker->CancelInvoke("Ping");
    world.StepSeconds(0.2f);
    EXPECT_EQ(invoker->calls, 2);

    // An unknown name is reported by the call itself, with the name in the message, before any
    // frame runs.
    invoker->Invoke("Missing", 0.1f);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Missing"));
}

// Destroying a host ends its own pending calls only; a host that never
// invoked has none and cancels none of the others'.
TEST_F(RoutineTest, DestroyedHostTakesOnlyItsOwnInvokes) {
    auto* doomed = GameObject::Create("doomed")->AddComponent<Invoker>();
    auto* keeper = GameObject::Create("keeper")->AddComponent<Invoker>();
    auto* idle = GameObject::Create("idle")->AddComponent<Invoker>();
    doomed->Invoke("Ping", 0.1f);
    keeper->Invoke("Ping", 0.1f);
    keeper->InvokeRepeating("Ping", 0.3f, 0.3f);
    EXPECT_FALSE(idle->IsInvoking());
    // With nothing pending this must do nothing; keeper's two calls are the ones that could be
    // lost by mistake.
    idle->CancelInvoke();
    engine::Object::Destroy(doomed->gameObject());
    world.Step(1);
    EXPECT_TRUE(keeper->IsInvoking("Ping"));
    world.StepSeconds(0.35f);
    // About 0.37 s have passed with the earlier step: the single call came at 0.1 s and the first
    // repeat at 0.3 s, while the next is due at 0.6 s.
    EXPECT_EQ(keeper->calls, 2);
    EXPECT_EQ(idle->calls, 0);
    // Without a name it drops whatever the host has pending, here the repeating call.
    keeper->CancelInvoke();
    EXPECT_FALSE(keeper->IsInvoking());
}

} // namespace

// Like a zero wait, a child that ends inside the parent's yield still costs the parent one frame.
TEST_F(RoutineTest, AChildThatEndsInItsFirstStepResumesTheParentNextFrame) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Parent(0));
    // The parent is due in frame 1; the extra frames would reveal a second resume.
    world.Step(4);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start@0", "child-start@0", "child-end@0",
                                                   "parent-resume@1"}));
}
