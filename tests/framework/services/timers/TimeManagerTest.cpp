/*
 * Pins down when timers tick, pause, complete and leave the manager's lists, with time moved on by
 * hand through a test world. The fixture builds a hub with just the time module and an owner
 * object; a test then creates timers on that owner, lets a Journal count their callbacks, steps
 * the world and compares the counts. Several tests change the lists during a pass, by destroying
 * an owner or by removing or creating timers inside a callback. The last test uses a bare Timer
 * with no hub behind it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/services/timers/TimeManager.h"
#include "framework/services/timers/Timer.h"

using Kivo::Main;
using Kivo::TimeManager;
using Kivo::Timer;

namespace {

// Counts what one timer reported.
struct Journal {
    int ticks = 0;
    int completed = 0;
    // Replaces both callbacks of the timer with ones that hold a pointer to this journal, so the
    // journal must stay in place for as long as the timer can still report.
    void Watch(Timer& timer) {
        timer.OnTick = [this] { ++ticks; };
        timer.OnCompleted = [this] { ++completed; };
    }
};

class TimeManagerTest : public ::testing::Test {
protected:
    TimeManagerTest() {
        modules->SetModules(Kivo::ModuleType::TimeManager);
        Kivo::MainBuilder::CreateHub(modules.get(), nullptr);
        time = Main::Time();
        owner = engine::GameObject::Create("owner");
    }

    // Declared before world, so it is destroyed after it: the hub was given a raw pointer to this
    // object.
    std::unique_ptr<Kivo::MainModules> modules = std::make_unique<Kivo::MainModules>();
    engine::testing::World world{0.05f};
    TimeManager* time = nullptr;
    engine::GameObject* owner = nullptr;
};

TEST_F(TimeManagerTest, ATimerWithoutTimeOutTicksOnceInTheNextPassThenCompletes) {
    ASSERT_NE(time, nullptr);
    Journal journal;
    auto timer = time->Create(owner);
    journal.Watch(*timer);
    EXPECT_EQ(journal.ticks, 0);
    world.Step();
    EXPECT_EQ(journal.ticks, 1);
    EXPECT_EQ(journal.completed, 1);
    EXPECT_TRUE(time->updateTimers().empty());
    world.Step(3);
    EXPECT_EQ(journal.ticks, 1);
    EXPECT_EQ(journal.completed, 1);
}

TEST_F(TimeManagerTest, ATimeOutFallsDueOnItsClock) {
    struct Case {
        float timeScale;
        bool unscaled;
        int ticksAfterThreeSeconds;
    };
    // By the end 1.9 + 1.1 = 3.0 seconds have passed against a time-out of 2.0. At scale 0 the
    // scaled clock stands still, so only the unscaled timer falls due there.
    const Case cases[] = {{1.0f, false, 1}, {0.0f, true, 1}, {0.0f, false, 0}};
    for (const Case& c : cases) {
        world.SetTimeScale(c.timeScale);
        Journal journal;
        auto timer = time->Create(owner);
        timer->SetTimeOut(2.0f).Unscale(c.unscaled);
        journal.Watch(*timer);
        world.StepSeconds(1.9f);
        EXPECT_EQ(journal.ticks, 0);
        world.StepSeconds(1.1f);
        EXPECT_EQ(journal.ticks, c.ticksAfterThreeSeconds) << c.timeScale << " " << c.unscaled;
        EXPECT_EQ(journal.completed, c.ticksAfterThreeSeconds);
        // In the third case the timer is still waiting here. Clearing ends it while its journal is
        // alive and leaves nothing behind for a following case.
        time->ClearAllTimers();
    }
}

TEST_F(TimeManagerTest, APauseDelaysTheTickByItsLength) {
    Journal journal;
    auto timer = time->Create(owner);
    timer->SetTimeOut(2.0f);
    journal.Watch(*timer);
    // Paused before any time has run, so the 5 seconds must not count: after resuming, 1.9 seconds
    // is still too early and 2.1 is late enough. Had the pause counted, the timer would have been
    // due at once.
    time->PauseTimer(*timer);
    world.StepSeconds(5.0f);
    time->ResumeTimer(*timer);
    world.StepSeconds(1.9f);
    EXPECT_EQ(journal.ticks, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(journal.ticks, 1);
}

TEST_F(TimeManagerTest, AnEndlessTimerTicksEveryPassUntilItsOwnerIsGone) {
    Journal journal;
    auto timer = time->Create(owner);
    timer->Loops(-1);
    journal.Watch(*timer);
    world.Step(10);
    EXPECT_EQ(journal.ticks, 10);
    // Losing the owner ends the timer without another tick, yet it still completes once and leaves
    // the list. The fixture's owner pointer must not be used after this.
    engine::Object::DestroyImmediate(owner);
    world.Step(3);
    EXPECT_EQ(journal.ticks, 10);
    EXPECT_EQ(journal.completed, 1);
    EXPECT_TRUE(time->updateTimers().empty());
}

TEST_F(TimeManagerTest, AnEndlessPhysicsTimerTicksOncePerPhysicsStep) {
    engine::Time::SetFixedDeltaTime(0.025f);
    Journal journal;
    auto timer = time->CreateLoops(owner, true);
    journal.Watch(*timer);
    world.StepSeconds(1.0f);
    // One second holds 1.0 / 0.025 = 40 physics steps; the tolerance of one allows for a step
    // falling on either side of the edge.
    EXPECT_NEAR(journal.ticks, 40, 1);
}

TEST_F(TimeManagerTest, ClearAllTimersCompletesEachTimerOnce) {
    Journal a, b, both;
    a.Watch(*time->Create(owner));
    b.Watch(*time->CreateLoops(owner, true));
    // With no second argument the timer goes into both lists. That makes two entries in each list
    // but three timers in all, so completing once per list entry would give a sum of 4 instead of
    // 3.
    auto shared = time->CreateLoops(owner->transform());
    both.Watch(*shared);
    ASSERT_EQ(time->updateTimers().size(), 2u);
    ASSERT_EQ(time->fixedUpdateTimers().size(), 2u);
    time->ClearAllTimers();
    EXPECT_EQ(a.completed + b.completed + both.completed, 3);
    EXPECT_EQ(both.completed, 1);
    EXPECT_TRUE(time->updateTimers().empty());
    EXPECT_TRUE(time->fixedUpdateTimers().empty());
}

TEST_F(TimeManagerTest, AnOwnerLostWhileAnotherTimerEndsStillCompletesItsTimer) {
    // The endless timer sits below the one-shot, so the one-shot's end tidies
    // the lists before the walk reaches the endless one.
    engine::GameObject* other = engine::GameObject::Create("other");
    Journal endless, oneShot;
    endless.Watch(*time->CreateLoops(other, false));
    world.Step();
    oneShot.Watch(*time->Create(owner));
    // Destroyed between two passes, so the next pass has to notice the lost owner itself while it
    // is also finishing the one-shot.
    engine::Object::DestroyImmediate(other);
    world.Step();
    EXPECT_EQ(oneShot.completed, 1);
    EXPECT_EQ(endless.completed, 1);
    EXPECT_TRUE(time->updateTimers().empty());
    world.Step(2);
    EXPECT_EQ(endless.completed, 1);
}

TEST_F(TimeManagerTest, APassHandlesEachTimerOnceWhateverItsCallbacksRemove) {
    Journal first;
    first.Watch(*time->CreateLoops(owner, false));
    auto y = time->CreateLoops(owner, false);
    auto z = time->CreateLoops(owner, false);
    auto last = time->CreateLoops(owner, false);
    int lastTicks = 0;
    Timer* self = last.get();
    // Removing y and z shrinks the list below the running timer. With four entries, last moves
    // from index 3 to index 1, where a walk counting down by index would meet it a second time.
    // The callback uses a raw pointer to its own timer, so it does not own it.
    last->OnTick = [&, self] {
        ++lastTicks;
        self->Add(-1.0f);  // due again at once: a second handling in this pass would tick again
        time->RemoveTimer(y);
        time->RemoveTimer(z);
    };
    world.Step();
    EXPECT_EQ(lastTicks, 1);
    EXPECT_EQ(first.ticks, 1);
    EXPECT_EQ(time->updateTimers().size(), 2u);
}

TEST_F(TimeManagerTest, ATimerCreatedByACallbackWaitsForTheNextPass) {
    Journal created;
    auto timer = time->Create(owner);
    // The new timer joins the list in the middle of a pass. It has no time-out, so handling it in
    // that same pass would already show one tick after the first step.
    timer->OnTick = [&] { created.Watch(*time->Create(owner)); };
    world.Step();
    EXPECT_EQ(created.ticks, 0);
    world.Step();
    EXPECT_EQ(created.ticks, 1);
}

// No hub is created here, so Dispose has no time manager to go through and the timer itself must
// report completion, mark itself timed out and let go of its owner.
TEST(TimerTest, DisposeWithoutATimeModuleStillCompletes) {
    engine::testing::World world;
    Timer timer;
    int completed = 0;
    timer.OnCompleted = [&] { ++completed; };
    timer.Start(engine::GameObject::Create("owner"));
    timer.Dispose();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(timer.isTimeOut);
    EXPECT_FALSE(timer.owner);
}

} // namespace
