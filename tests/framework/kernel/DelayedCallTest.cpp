/*
 * Checks delayed callbacks and routine handles by stepping a simulated world and recording the
 * frame or time at which things happen. Delays run as coroutines on a host behaviour and share its
 * fate, whereas handles from RoutineExtension are advanced by one shared driver object and need no
 * host. The helper routines write frame numbers into a shared vector, and Completion records how a
 * handle ended. Nearly all effects need a world step after the call that asks for them, so the
 * tests look both before and after stepping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "framework/kernel/LazyRoutine.h"
#include "framework/kernel/RoutineExtension.h"
#include "framework/kernel/TimeUtils.h"

namespace kerneltest {

// Adds no behaviour of its own and only gives coroutines an object to run on.
class DelayHost : public engine::Behaviour {
    ENGINE_OBJECT(DelayHost, engine::Behaviour, "KivoTest", 0)
};

} // namespace kerneltest

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Time;
using Kivo::LazyRoutine;
using Kivo::RoutineExtension;
using Kivo::TimeUtils;

using Frames = std::shared_ptr<std::vector<int>>;

// Records the frame of each of its steps; waits one frame `waits` times.
Routine Waits(Frames steps, int waits) {
    // Passing the shared pointer by value puts a copy in the coroutine frame, so the vector lives
    // as long as the routine does. The first entry needs no wait, which makes `waits` + 1 entries
    // in all: 3 waits give 4.
    steps->push_back(Time::frameCount());
    for (int i = 0; i < waits; ++i) {
        co_yield nullptr;
        steps->push_back(Time::frameCount());
    }
}

Routine ThrowsAfterAFrame(Frames steps) {
    steps->push_back(Time::frameCount());
    co_yield nullptr;
    // Reached when the routine is advanced a second time, so exactly one step is recorded before
    // the failure.
    throw std::runtime_error("routine failed");
}

Routine NestsAThrower(Frames steps) {
    // The failure arises in the inner routine, so it has to pass through this one before the
    // handle can see it.
    co_yield ThrowsAfterAFrame(steps);
}

// Completion of a handle: how often and with which flag, and in which frame.
struct Completion {
    int calls = 0;
    bool stopped = false;
    // -1 means that no completion has been reported.
    int frame = -1;
    void Watch(LazyRoutine& routine) {
        // The callback keeps a pointer to this object, so the object must neither move nor die
        // while the handle can still report.
        routine.OnComplete([this](bool wasStopped) {
            ++calls;
            stopped = wasStopped;
            frame = Time::frameCount();
        });
    }
};

class DelayedCallTest : public ::testing::Test {
protected:
    // The world is a member and so exists before this body runs, which creating the host relies
    // on.
    DelayedCallTest() { host = GameObject::Create("Host")->AddComponent<kerneltest::DelayHost>(); }
    engine::testing::World world;
    kerneltest::DelayHost* host = nullptr;
};

TEST_F(DelayedCallTest, ScaledDelayWaitsForGameTime) {
    world.SetTimeScale(0.0f);
    float calledAt = -1.0f;
    const float start = Time::time();
    TimeUtils::DoDelay(host, 0.5f, [&] { calledAt = Time::time() - start; });
    world.StepSeconds(2.0f);
    // Two seconds of frames at scale 0 add no game time, so the marker is still negative.
    EXPECT_LT(calledAt, 0.0f);

    world.SetTimeScale(1.0f);
    int frames = 0;
    // Single steps catch the exact frame of the call. The limit of 100 frames ends the loop if the
    // callback never comes.
    while (calledAt < 0.0f && frames < 100) {
        world.Step();
        ++frames;
    }
    EXPECT_GE(calledAt, 0.5f - 1e-4f);
    // The call may come late by less than one frame, the finest step the world can take.
    EXPECT_LT(calledAt, 0.5f + world.frameSeconds());
}

TEST_F(DelayedCallTest, RealTimeDelayRunsWhileGameTimeStands) {
    world.SetTimeScale(0.0f);
    float calledAt = -1.0f;
    const float start = Time::realtimeSinceStartup();
    // The last argument switches the delay to real time, which runs on although game time is
    // frozen.
    TimeUtils::DoDelay(host, 0.5f, [&] { calledAt = Time::realtimeSinceStartup() - start; }, true);
    EXPECT_LT(calledAt, 0.0f);  // never inside the call
    // Two spare frames leave room for the delay to begin and for rounding. The check below still
    // allows a lateness of less than one frame.
    world.StepSeconds(0.5f + 2 * world.frameSeconds());
    EXPECT_GE(calledAt, 0.5f - 1e-4f);
    EXPECT_LT(calledAt, 0.5f + world.frameSeconds());
}

TEST_F(DelayedCallTest, ZeroDelayStillWaitsAFrameAndAMissingCallbackIsHarmless) {
    int calls = 0;
    TimeUtils::DoDelay(host, 0.0f, [&] { ++calls; });
    // Without a callback the delay must simply run out in the step below.
    TimeUtils::DoDelay(host, 0.0f, nullptr);
    EXPECT_EQ(calls, 0);
    world.Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, DeactivatedOrDestroyedHostNeverCallsBack) {
    int calls = 0;
    TimeUtils::DoDelay(host, 0.1f, [&] { ++calls; });
    host->gameObject()->SetActive(false);
    world.StepSeconds(0.5f);
    // Reactivating the host does not bring the delay back: deactivation ended it for good.
    host->gameObject()->SetActive(true);
    world.StepSeconds(0.5f);
    EXPECT_EQ(calls, 0);

    TimeUtils::DoDelay(host, 0.1f, [&] { ++calls; });
    // The host is gone after the following steps, so its pointer must not be used again.
    engine::Object::Destroy(host->gameObject());
    world.StepSeconds(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, InactiveHostStartsNothing) {
    host->gameObject()->SetActive(false);
    int calls = 0;
    TimeUtils::DoDelay(host, 0.0f, [&] { ++calls; });
    // Starting on an inactive host logs one error and drops the delay. It is not queued, so
    // activating the host later calls nothing.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 1);
    host->gameObject()->SetActive(true);
    world.Step(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, UnstartedDelayRunsInsideAnotherRoutine) {
    int calls = 0;
    // Without a host the call only returns a routine, which does nothing until someone starts it.
    Routine delay = TimeUtils::DoDelay(0.1f, [&] { ++calls; });
    world.Step(20);
    EXPECT_EQ(calls, 0);  // not started
    // The routine is moved into the host, so the local variable must not be used afterwards.
    host->StartCoroutine(std::move(delay));
    world.StepSeconds(0.1f + 2 * world.frameSeconds());
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, RunStartsAFrameLaterAndCompletesAsTheRoutineEnds) {
    auto steps = std::make_shared<std::vector<int>>();
    const int runFrame = Time::frameCount();
    LazyRoutine routine = RoutineExtension::Run(Waits(steps, 3));
    Completion done;
    done.Watch(routine);
    EXPECT_TRUE(steps->empty());

    world.Step(3);
    EXPECT_EQ(done.calls, 0);
    world.Step();
    // The routine first runs one frame after Run, then once per frame. Its last step and the
    // completion fall in the same frame, the fourth.
    EXPECT_EQ(*steps, (std::vector<int>{runFrame + 1, runFrame + 2, runFrame + 3, runFrame + 4}));
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.stopped);
    EXPECT_EQ(done.frame, runFrame + 4);
    EXPECT_FALSE(routine.IsRunning());

    // A listener added after the end is never called; a new Start does nothing.
    Completion late;
    late.Watch(routine);
    routine.Start();
    world.Step(3);
    EXPECT_EQ(late.calls, 0);
    EXPECT_EQ(steps->size(), 4u);
}

TEST_F(DelayedCallTest, StopInTheSameFrameNeverAdvancesTheRoutine) {
    auto steps = std::make_shared<std::vector<int>>();
    LazyRoutine routine = RoutineExtension::Run(Waits(steps, 3));
    Completion done;
    done.Watch(routine);
    // Stopped before the first advance, the body never runs, yet the completion is still reported
    // once, marked as stopped.
    routine.Stop();
    world.Step(5);
    EXPECT_TRUE(steps->empty());
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.stopped);
}

TEST_F(DelayedCallTest, PauseHoldsTheRoutineUntilResumed) {
    auto steps = std::make_shared<std::vector<int>>();
    LazyRoutine routine = RoutineExtension::Run(Waits(steps, 3));
    world.Step(2);
    ASSERT_EQ(steps->size(), 2u);
    routine.Pause();
    world.Step(10);
    EXPECT_EQ(steps->size(), 2u);
    routine.Resume();
    // The pause kept the routine's place: the first step after resuming records the third entry.
    world.Step();
    EXPECT_EQ(steps->size(), 3u);
}

TEST_F(DelayedCallTest, SecondStartOfARunningHandleDoesNothing) {
    auto steps = std::make_shared<std::vector<int>>();
    LazyRoutine routine = RoutineExtension::Run(Waits(steps, 5));
    world.Step();
    routine.Start();
    world.Step();
    // Two frames must give two entries. If the second Start had advanced or restarted the routine,
    // the count would be higher.
    EXPECT_EQ(steps->size(), 2u);
}

TEST_F(DelayedCallTest, OneDriverObjectServesEveryRoutineAndSurvivesSceneLoads) {
    auto steps = std::make_shared<std::vector<int>>();
    std::vector<LazyRoutine> routines;
    for (int i = 0; i < 5; ++i) routines.push_back(RoutineExtension::Run(Waits(steps, 1)));
    int drivers = 0;
    // The comparison adds 1 for each matching root. Being a root of the persistent scene is what
    // lets the driver outlive scene loads.
    for (const auto& root : engine::SceneRegistry::PersistentScene().roots) drivers += root->name() == "[CoroutineDriver]";
    EXPECT_EQ(drivers, 1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<LazyRoutine::RoutineDriver>().size(), 1u);
    world.Step(2);
    // Five routines with one wait each record two entries apiece.
    EXPECT_EQ(steps->size(), 10u);
}

TEST_F(DelayedCallTest, ASecondDriverRemovesItself) {
    // The first Run creates the driver, so an instance exists before the second one is added.
    RoutineExtension::Run(Waits(std::make_shared<std::vector<int>>(), 1));
    LazyRoutine::RoutineDriver* driver = LazyRoutine::RoutineDriver::instance();
    ASSERT_NE(driver, nullptr);
    GameObject* extra = GameObject::Create("Extra");
    extra->AddComponent<LazyRoutine::RoutineDriver>();
    // No step is needed: the surplus driver marks its whole object for destruction as it is added,
    // and the first stays the instance.
    EXPECT_TRUE(extra->IsMarkedForDestroy());
    EXPECT_EQ(LazyRoutine::RoutineDriver::instance(), driver);
}

TEST_F(DelayedCallTest, MissingRoutineOrConditionIsAProgrammingError) {
    EXPECT_THROW(RoutineExtension::Run(Routine()), std::invalid_argument);
    auto steps = std::make_shared<std::vector<int>>();
    EXPECT_THROW(RoutineExtension::RunUtil(Waits(steps, 1), nullptr), std::invalid_argument);
    world.Step(3);
    EXPECT_TRUE(steps->empty());
    // The arguments are checked before anything is set up, so a rejected call leaves no driver
    // behind.
    EXPECT_EQ(LazyRoutine::RoutineDriver::instance(), nullptr);
}

TEST_F(DelayedCallTest, RunDelayWaitsThenRunsTheRoutineToItsEnd) {
    auto steps = std::make_shared<std::vector<int>>();
    LazyRoutine routine = RoutineExtension::RunDelay(Waits(steps, 10), 0.25f);
    Completion done;
    done.Watch(routine);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(steps->empty());
    world.StepSeconds(0.1f);
    ASSERT_FALSE(steps->empty());
    // Ten waits make 11 entries in full, so fewer than that proves the routine is still under way
    // when Stop is called.
    ASSERT_LT(steps->size(), 11u);
    // Stopping now no longer reaches the running routine: it ends on its own.
    routine.Stop();
    // Fifteen frames cover the ten steps that can be left at most. The handle reports stopped
    // although the routine reaches its end.
    world.Step(15);
    EXPECT_EQ(steps->size(), 11u);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.stopped);
}

TEST_F(DelayedCallTest, StoppingRunDelayDuringTheDelaySkipsTheRoutine) {
    auto steps = std::make_shared<std::vector<int>>();
    LazyRoutine routine = RoutineExtension::RunDelay(Waits(steps, 1), 0.25f);
    Completion done;
    done.Watch(routine);
    // Two frames are well inside the delay of 0.25 s, so Stop still finds the routine unstarted.
    world.Step(2);
    routine.Stop();
    world.StepSeconds(0.5f);
    EXPECT_TRUE(steps->empty());
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.stopped);
}

TEST_F(DelayedCallTest, RunDelayAndRunUtilWithoutARoutineFinishUnstopped) {
    // Unlike Run, these two accept an empty routine: the delay or condition is still waited for,
    // and the handle then ends normally.
    LazyRoutine delayed = RoutineExtension::RunDelay(Routine(), 0.1f);
    LazyRoutine waiting = RoutineExtension::RunUtil(Routine(), [] { return true; });
    Completion a;
    Completion b;
    a.Watch(delayed);
    b.Watch(waiting);
    world.StepSeconds(0.3f);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.stopped);
    EXPECT_EQ(b.calls, 1);
    EXPECT_FALSE(b.stopped);
}

TEST_F(DelayedCallTest, RunUtilTestsOncePerFrameUntilTheConditionHolds) {
    auto steps = std::make_shared<std::vector<int>>();
    bool ready = false;
    int tests = 0;
    // The condition captures by reference, so setting `ready` below is seen at its next test.
    LazyRoutine routine = RoutineExtension::RunUtil(Waits(steps, 0), [&] {
        ++tests;
        return ready;
    });
    world.Step(4);
    EXPECT_EQ(tests, 4);
    EXPECT_TRUE(steps->empty());
    ready = true;
    // The next step runs this frame. With no waits of its own, the routine must record it in the
    // very frame the condition first holds.
    const int readyFrame = Time::frameCount() + 1;
    world.Step();
    EXPECT_EQ(*steps, (std::vector<int>{readyFrame}));
}

TEST_F(DelayedCallTest, AFailingRoutineFinishesAsStopped) {
    auto steps = std::make_shared<std::vector<int>>();
    LazyRoutine routine = RoutineExtension::Run(ThrowsAfterAFrame(steps));
    Completion done;
    done.Watch(routine);
    // The exception does not escape from stepping. It is logged with its message, and the handle
    // ends once, marked as stopped.
    world.Step(4);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.stopped);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(world.logs().Contains("<color=#FF0000FF>[Kivo] Exception routine failed</color>"));
}

TEST_F(DelayedCallTest, AFailingNestedRoutineFinishesAsStopped) {
    auto steps = std::make_shared<std::vector<int>>();
    // Here RunDelay does the nesting, wrapping the failing routine behind a delay of 0. The second
    // half nests it by yielding it from another routine.
    LazyRoutine routine = RoutineExtension::RunDelay(ThrowsAfterAFrame(steps), 0.0f);
    Completion done;
    done.Watch(routine);
    world.Step(6);
    EXPECT_EQ(steps->size(), 1u);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.stopped);

    LazyRoutine nested = RoutineExtension::Run(NestsAThrower(steps));
    Completion nestedDone;
    nestedDone.Watch(nested);
    world.Step(6);
    EXPECT_EQ(nestedDone.calls, 1);
    EXPECT_TRUE(nestedDone.stopped);
    EXPECT_TRUE(world.logs().Contains("routine failed"));
}

} // namespace
