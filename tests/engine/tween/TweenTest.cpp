/*
 * Runs tweens against a simulated world and checks the values, callbacks and handles they leave
 * behind. A test creates a tween whose getter and setter reach a local or fixture value, advances
 * the world by frames or seconds, then compares that value with one worked out from the elapsed
 * time. Tweens live in a registry behind the static Tweens calls, so counts and global kills see
 * whatever the test has created so far. Most tests take their world from a shared fixture; those
 * that need another frame length or must outlive a world build their own.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;
using engine::UpdateType;

// A float property the tests animate, read and written through the tween.
struct Value {
    float v = 0.0f;
    // Both lambdas capture this, so the Value must stay at its address while the tween can still
    // run. Linear ease is set here so that expected values are plain proportions of the elapsed
    // time.
    Tween To(float end, float duration) {
        return Tweens::To([this] { return v; }, [this](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
};

class TweenTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the world and the value start fresh
    // every time.
    engine::testing::World world;
    Value value;
};

TEST_F(TweenTest, DelayHoldsTheValueThenItRunsOverItsDuration) {
    value.To(10.0f, 1.0f).SetDelay(0.5f);
    // The delay ends at 0.5 s. At 0.4 s nothing has moved, at 1.0 s the tween is 0.5 s in and
    // reads 5, and at 1.6 s it is past its end at 1.5 s. The final value is exact, and the
    // finished tween has left the registry.
    world.StepSeconds(0.4f);
    EXPECT_EQ(value.v, 0.0f);
    world.StepSeconds(0.6f);
    EXPECT_NEAR(value.v, 5.0f, 1e-3f);
    world.StepSeconds(0.6f);
    EXPECT_EQ(value.v, 10.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::To([this] { return value.v; }, [this](float x) { value.v = x; }, 10.0f, 1.0f);
    world.StepSeconds(0.5f);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, hence 7.5; a linear ease would give 5.
    EXPECT_NEAR(value.v, 7.5f, 0.05f);
}

TEST_F(TweenTest, StartValueIsTakenAtTheFirstUpdate) {
    value.To(10.0f, 1.0f);
    value.v = 6.0f;  // changed after creation, before the frame's tween pass
    world.StepSeconds(0.5f);
    // Halfway from 6 to 10 is 8. Had the start been read at creation, the result would be 5.
    EXPECT_NEAR(value.v, 8.0f, 1e-3f);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotIndependentOnes) {
    Value unscaled;
    value.To(10.0f, 1.0f);
    // Passing true makes this tween ignore the time scale.
    unscaled.To(10.0f, 1.0f).SetUpdate(true);
    world.SetTimeScale(0.0f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(value.v, 0.0f);
    EXPECT_NEAR(unscaled.v, 5.0f, 1e-3f);
    world.SetTimeScale(2.0f);
    // At scale 2, 0.25 s of stepping is 0.5 s of tween time. The half second spent at scale zero
    // added nothing, so the scaled tween is now halfway.
    world.StepSeconds(0.25f);
    EXPECT_NEAR(value.v, 5.0f, 1e-3f);
}

struct LoopCase {
    LoopType type;
    float atOneAndHalf;  // after 1.5 s of three loops of 0 -> 10 over 1 s
    float atEnd;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EachLoopTypePlaysItsLoops) {
    int steps = 0;
    value.To(10.0f, 1.0f).SetLoops(3, GetParam().type).OnStepComplete([&] { ++steps; });
    world.StepSeconds(1.5f);
    EXPECT_NEAR(value.v, GetParam().atOneAndHalf, 1e-3f);
    // Only the first loop has ended at 1.5 s. The next step goes to 3.5 s, past the end of all
    // three, and the last loop counts as a step too.
    EXPECT_EQ(steps, 1);
    world.StepSeconds(2.0f);
    EXPECT_EQ(value.v, GetParam().atEnd);
    EXPECT_EQ(steps, 3);
}

// At 1.5 s the second loop is half done: Restart climbs from 0 again, Yoyo is on its way back from
// 10, and Incremental climbs from 10 to 20, giving 15. Three is an odd number of loops, so Yoyo
// finishes at 10 rather than at its start.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 5.0f, 10.0f},
                                           LoopCase{LoopType::Yoyo, 5.0f, 10.0f},
                                           LoopCase{LoopType::Incremental, 15.0f, 30.0f}));

TEST_F(TweenTest, YoyoWithTwoLoopsComesBackToItsStart) {
    value.v = 2.0f;
    value.To(10.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    world.StepSeconds(1.25f);
    // A quarter into the way back, the value has dropped by 0.25 * 8 from 10, which is 8.
    EXPECT_NEAR(value.v, 8.0f, 1e-3f);
    world.StepSeconds(1.0f);
    EXPECT_EQ(value.v, 2.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    Tween t = value.To(10.0f, 0.5f).SetLoops(-1).OnComplete([&] { completed = true; });
    world.StepSeconds(3.25f);
    // 3.25 s is six and a half loops of 0.5 s, so the value is halfway through one.
    EXPECT_NEAR(value.v, 5.0f, 1e-2f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(completed);
    t.Complete();  // endless: nothing to complete
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, FromAppliesTheStartValueAtOnce) {
    value.v = 3.0f;
    // Without an argument, From swaps the ends: the tween starts at 10 and runs to the current
    // value 3, passing 6.5 at half time.
    value.To(10.0f, 1.0f).From();
    EXPECT_EQ(value.v, 10.0f);  // before any frame
    world.StepSeconds(0.5f);
    EXPECT_NEAR(value.v, 6.5f, 1e-3f);
    world.StepSeconds(0.6f);
    EXPECT_EQ(value.v, 3.0f);

    Value other;
    // With an argument, From replaces only the start, and the end given to To stays 10.
    other.To(10.0f, 1.0f).From(4.0f);
    EXPECT_EQ(other.v, 4.0f);
    world.StepSeconds(1.1f);
    EXPECT_EQ(other.v, 10.0f);
}

TEST_F(TweenTest, FromOfAnotherTypeOrAfterTheStartIsRefused) {
    Tween t = value.To(10.0f, 1.0f);
    // A Vector3 start does not fit a float tween, so the value stays untouched and a warning is
    // logged.
    t.From(engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(value.v, 0.0f);
    world.Step();
    // The tween has started by now. An accepted From would put the value at 5 at once, while one
    // frame of normal motion leaves it well below 1. This refusal logs the second warning.
    t.From(5.0f);
    EXPECT_LT(value.v, 1.0f);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 2);
}

TEST_F(TweenTest, ValueTypeFollowsTheGetter) {
    // A whole-number end value does not turn a float tween into a whole-number one.
    Tweens::To([this] { return value.v; }, [this](float x) { value.v = x; }, 1, 1.0f).SetEase(Ease::Linear);
    world.StepSeconds(0.5f);
    // A whole-number tween could only show 0 or 1 here, so 0.5 proves that the float type was
    // kept.
    EXPECT_NEAR(value.v, 0.5f, 1e-3f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value.v = 5.0f;
    value.To(2.0f, 1.0f).SetRelative();
    world.StepSeconds(1.1f);
    EXPECT_EQ(value.v, 7.0f);
}

TEST_F(TweenTest, RewindWithDelayGoesBackBeforeTheDelay) {
    Tween t = value.To(10.0f, 1.0f).SetDelay(0.5f).SetAutoKill(false);
    int rewinds = 0;
    t.OnRewind([&] { ++rewinds; });
    world.StepSeconds(1.0f);
    ASSERT_NEAR(value.v, 5.0f, 1e-3f);
    // Rewind sets the start value at once, pauses the tween and calls OnRewind, so Play is needed
    // to go on.
    t.Rewind();
    EXPECT_EQ(value.v, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(rewinds, 1);
    t.Play();
    world.StepSeconds(0.4f);
    EXPECT_EQ(value.v, 0.0f);  // waiting out the delay again
    world.StepSeconds(0.6f);
    EXPECT_NEAR(value.v, 5.0f, 1e-3f);

    // False leaves the delay out of the rewind: 0.5 s of play moves the value to 5, where with the
    // delay it would still be 0.
    t.Rewind(false);
    t.Play();
    world.StepSeconds(0.5f);
    EXPECT_NEAR(value.v, 5.0f, 1e-3f);  // no delay this time
}

TEST_F(TweenTest, RestartAndGoto) {
    int completes = 0;
    Tween t = value.To(10.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completes; });
    // Goto works before the first frame, writes the value for that time immediately and leaves the
    // tween paused unless its second argument is true.
    t.Goto(0.3f);
    EXPECT_NEAR(value.v, 3.0f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    world.StepSeconds(0.5f);
    EXPECT_NEAR(value.v, 3.0f, 1e-4f);
    t.Goto(0.6f, true);
    // Playing on from 0.6 s, another 0.5 s passes the end at 1 s. Auto-kill is off, so the handle
    // stays usable for IsComplete and Restart.
    world.StepSeconds(0.5f);
    EXPECT_EQ(value.v, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_EQ(value.v, 0.0f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(value.v, 5.0f, 1e-3f);
    // Complete jumps to the end and calls OnComplete again, as this is a second run after Restart.
    t.Complete();
    EXPECT_EQ(value.v, 10.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, KillWithoutCompleteNeverCallsOnComplete) {
    bool completed = false;
    int kills = 0;
    Tween t = value.To(10.0f, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] { ++kills; });
    world.StepSeconds(0.5f);
    // A plain kill leaves the value where it was, here 5, and calls OnKill but not OnComplete.
    t.Kill();
    world.StepSeconds(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(value.v, 5.0f, 1e-3f);

    Value other;
    // Kill(true) completes first: the end value is written and OnComplete runs, although no frame
    // has passed.
    other.To(10.0f, 1.0f).OnComplete([&] { completed = true; }).Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_EQ(other.v, 10.0f);
}

TEST_F(TweenTest, HandleOfAFinishedTweenIsInert) {
    int completes = 0;
    Tween t = value.To(10.0f, 0.2f).OnComplete([&] { ++completes; });
    world.StepSeconds(0.5f);
    ASSERT_EQ(completes, 1);
    // A new tween may reuse the slot; the old handle must not reach it.
    Value other;
    Tween fresh = other.To(10.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t);
    // Calls on a dead handle do nothing but still return a handle, so the chain must run through.
    // If one reached the new tween, it could change its state, and a stored OnComplete that ran
    // would add 10 to the count.
    t.Rewind().Restart().Goto(0.5f).Complete().Pause().SetDelay(3.0f).SetEase(Ease::InBack).OnComplete([&] {
        completes += 10;
    });
    t.Kill(true);
    EXPECT_EQ(t.Duration(), 0.0f);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(value.v, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(fresh.IsPlaying());
    // A default-constructed handle belongs to no tween and behaves the same way.
    EXPECT_FALSE(Tween().IsActive());
    Tween().Play().Kill();
}

TEST_F(TweenTest, TweenOfADestroyedTargetKillsItselfWithoutCompleting) {
    engine::GameObject* go = engine::GameObject::Create("Target");
    bool completed = false;
    bool killed = false;
    value.To(10.0f, 1.0f).SetTarget(go).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    world.StepSeconds(0.5f);
    engine::Object::Destroy(go);
    world.Step();
    // Sampled after the destroying step, so the check holds whether or not the tween still moved
    // during that frame.
    const float atDeath = value.v;
    world.StepSeconds(1.0f);
    EXPECT_EQ(value.v, atDeath);
    EXPECT_LT(atDeath, 10.0f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Notes in a log when its memory goes, so a test can tell what ran while it
// still existed.
class FreedProbe : public engine::Behaviour {
    ENGINE_OBJECT(FreedProbe, engine::Behaviour, "TweenTest", 0)
public:
    // The list is not owned and must outlive the probe. While this is null, the destructor writes
    // nothing.
    std::vector<std::string>* log = nullptr;
    ~FreedProbe() override {
        if (log) log->push_back("freed");
    }
};

TEST_F(TweenTest, DestroyingATargetKillsItsTweensAtOnceWhileTheTargetStillExists) {
    struct Case {
        const char* name;
        bool wholeObject;  // the probe's parent object (its subtree) or the probe component alone
        bool immediate;
    };
    // Each case destroys either the parent or the probe alone, at once or at the end of the frame.
    // The probe's tween must die in all four; the one on the child's transform only when the whole
    // subtree goes.
    const Case cases[] = {
        {"parent object, immediate", true, true},
        {"parent object, end of frame", true, false},
        {"component, immediate", false, true},
        {"component, end of frame", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        engine::GameObject* child = engine::GameObject::Create("Child", parent->transform());
        auto* probe = child->AddComponent<FreedProbe>();
        probe->log = &log;
        Value onProbe;
        Value onTransform;
        Tween probeTween = onProbe.To(10.0f, 1.0f).SetTarget(probe).OnKill([&] { log.push_back("probe tween"); });
        Tween transformTween =
            onTransform.To(10.0f, 1.0f).SetTarget(child->transform()).OnKill([&] { log.push_back("transform tween"); });
        world.StepSeconds(0.5f);

        // The cast gives both branches of the conditional a common type, since GameObject and
        // FreedProbe pointers do not convert to each other.
        engine::Object* doomed = c.wholeObject ? static_cast<engine::Object*>(parent) : probe;
        std::vector<std::string> kills = {"probe tween"};
        if (c.wholeObject) kills.push_back("transform tween");
        if (c.immediate) {
            engine::Object::DestroyImmediate(doomed);
            // The kill callbacks have run before DestroyImmediate returns, yet "freed" is not in
            // the log: the probe's memory goes only in the following step.
            EXPECT_EQ(log, kills);
        } else {
            engine::Object::Destroy(doomed);
        }
        world.Step();
        kills.push_back("freed");
        // Both ways of destroying end with the same log. "freed" comes last, so each OnKill ran
        // while the probe still existed.
        EXPECT_EQ(log, kills);
        EXPECT_FALSE(probeTween.IsActive());
        EXPECT_EQ(transformTween.IsActive(), !c.wholeObject);
        // The transform tween still refers to this iteration's log and value, so its target is
        // destroyed before they go out of scope.
        if (!c.wholeObject) engine::Object::DestroyImmediate(parent);
    }
}

TEST_F(TweenTest, GlobalKillsFindTheirTweensOnly) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    Value va, vb, vc, vd;
    Tween ta = va.To(10.0f, 1.0f).SetTarget(a);
    Tween tb = vb.To(10.0f, 1.0f).SetTarget(b).SetId(7);
    vc.To(10.0f, 1.0f).SetId("fade");
    Tween td = vd.To(10.0f, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 4);
    EXPECT_TRUE(Tweens::IsTweening(a));

    // The kill functions return how many tweens they ended. An id that no tween carries gives 0,
    // and ids can be numbers or text.
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::KillById(8), 0);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_EQ(Tweens::KillById("fade"), 1);
    world.Step();
    // Killed before its first update, this tween has written nothing.
    EXPECT_EQ(vc.v, 0.0f);
    EXPECT_TRUE(td.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    EXPECT_EQ(Tweens::PauseAll(), 1);
    const float paused = vd.v;
    world.StepSeconds(0.5f);
    EXPECT_EQ(vd.v, paused);
    EXPECT_EQ(Tweens::PlayAll(), 1);
    world.StepSeconds(0.5f);
    // The pause did not use up time: 0.5 s of play adds exactly half of the 10 units to the value
    // held before.
    EXPECT_NEAR(vd.v, paused + 5.0f, 1e-3f);
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(vd.v, 10.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksFireInOrder) {
    std::vector<std::string> calls;
    Tween t = value.To(10.0f, 1.0f)
                  .SetLoops(2)
                  .OnStart([&] { calls.push_back("start"); })
                  .OnPlay([&] { calls.push_back("play"); })
                  .OnStepComplete([&] { calls.push_back("step"); })
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    int updates = 0;
    t.OnUpdate([&] { ++updates; });
    world.StepSeconds(0.5f);
    t.Pause();
    t.Play();
    world.StepSeconds(2.0f);
    // "play" appears twice because Play after Pause reports it again, while "start" comes once.
    // The last loop reports its step before "complete", and the automatic kill follows at the end.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "play", "play", "step", "step", "complete", "kill"}));
    // Two loops of 1 s take about 120 frames at 60 per second; the bound leaves one frame for
    // rounding.
    EXPECT_GE(updates, 119);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    // The callback throws on every update, so reaching 10 shows that a throwing callback does not
    // stop the tween.
    value.To(10.0f, 0.5f).OnUpdate([] { throw std::runtime_error("update broke"); });
    world.StepSeconds(0.6f);
    EXPECT_EQ(value.v, 10.0f);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Exception, "update broke"));
}

TEST_F(TweenTest, FailingSetterKillsTheTweenInSafeMode) {
    // A throwing setter ends the tween and is logged as a warning, unlike a throwing callback,
    // which is logged as an exception and lets the tween go on.
    Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
    world.Step();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Warning, "gone"));
}

TEST_F(TweenTest, TweenCreatedInACallbackWaitsForTheNextPass) {
    Value second;
    value.To(1.0f, 0.1f).OnComplete([&] { second.To(10.0f, 1.0f).SetEase(Ease::Linear); });
    // 0.1 s is six frames, so the first tween completes in the last of them. The new tween does
    // not move in that pass and gets its first frame, 10/60, in the next step.
    world.StepSeconds(0.1f);
    EXPECT_EQ(second.v, 0.0f);
    world.Step();
    EXPECT_NEAR(second.v, 10.0f / 60.0f, 1e-4f);
}

TEST_F(TweenTest, DurationAndElapsed) {
    Tween t = value.To(10.0f, 2.0f).SetLoops(3).SetDelay(1.0f);
    // The whole duration counts the loops but not the delay, 3 * 2 = 6 s; passing false asks for a
    // single loop.
    EXPECT_EQ(t.Duration(), 6.0f);
    EXPECT_EQ(t.Duration(false), 2.0f);
    world.StepSeconds(4.0f);  // 3 s after the delay
    // 3 s in means one full loop of 2 s and 1 s of the second. Both percentages come to 0.5, as
    // 3/6 and as 1/2.
    EXPECT_NEAR(t.Elapsed(), 3.0f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(false), 1.0f, 1e-3f);
    EXPECT_NEAR(t.ElapsedPercentage(), 0.5f, 1e-3f);
    EXPECT_NEAR(t.ElapsedPercentage(false), 0.5f, 1e-3f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_EQ(t.SetLoops(-1).Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenTest, WholeNumbersSnappingAndCurveEases) {
    int count = 0;
    Tweens::To([&] { return count; }, [&](int x) { count = x; }, 20, 1.0f).SetEase(Ease::Linear);
    value.To(10.0f, 1.0f).SetSnapping();
    Value curved;
    // Both keys of the curve are 0, so the value stays at its start however much time passes.
    curved.To(10.0f, 1.0f).SetEase(engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 0.0f}}));
    Value custom;
    custom.To(10.0f, 1.0f).SetEase([](float t) { return t * t; });
    world.StepSeconds(0.5f);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(value.v, 5.0f);
    EXPECT_EQ(curved.v, 0.0f);
    // The custom ease gives 0.5 * 0.5 = 0.25, a quarter of the way to 10.
    EXPECT_NEAR(custom.v, 2.5f, 0.05f);
    world.Step(8);  // 38 frames: 0.633 s
    // At 0.633 s the raw values are 6.33 and 12.67. They become 6 and 13, so both tweens round to
    // the nearest whole number instead of cutting off the fraction.
    EXPECT_EQ(value.v, 6.0f);
    EXPECT_EQ(count, 13);
}

// Blendable tweens measure their change from the value when they are made,
// so tweens made together do not undo each other's first step.
TEST_F(TweenTest, BlendableTweensAddUp) {
    engine::Vector3 p;
    auto get = [&] { return p; };
    auto set = [&](engine::Vector3 v) { p = v; };
    // Both setters write the whole vector. Each tween adds only its own change to what is there,
    // so x and y both reach their targets; ordinary tweens would overwrite each other.
    Tweens::BlendableTo(get, set, engine::Vector3(10.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::BlendableTo(get, set, engine::Vector3(0.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    world.StepSeconds(1.1f);
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.y, 4.0f, 1e-4f);
}

TEST_F(TweenTest, DelayedCallsFollowTheirClock) {
    int real = 0;
    int scaled = 0;
    // Delayed calls ignore the time scale by default; the false below ties the second one to it.
    Tweens::DelayedCall(0.5f, [&] { ++real; });
    Tweens::DelayedCall(0.5f, [&] { ++scaled; }, false);
    world.SetTimeScale(0.0f);
    world.StepSeconds(0.4f);
    EXPECT_EQ(real, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    world.SetTimeScale(1.0f);
    // The scaled call has waited through 0.6 s at scale zero without progress and needs its full
    // 0.5 s now. Pending calls count as active tweens until they fire.
    world.StepSeconds(0.6f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, VirtualFloatReportsEveryValue) {
    std::vector<float> seen;
    Tweens::Float(1.0f, 3.0f, 0.5f, [&](float x) { seen.push_back(x); }).SetEase(Ease::Linear);
    world.StepSeconds(0.6f);
    ASSERT_GE(seen.size(), 30u);
    // The first report comes after one frame, not at the start: 1/60 s of 0.5 s is 1/30 of the 2
    // units. The last report is exactly the end value.
    EXPECT_NEAR(seen.front(), 1.0f + 2.0f / 30.0f, 1e-4f);
    EXPECT_EQ(seen.back(), 3.0f);
}

TEST_F(TweenTest, ManualTweensMoveOnlyThroughManualUpdate) {
    value.To(10.0f, 1.0f).SetUpdate(UpdateType::Manual);
    world.StepSeconds(0.5f);
    EXPECT_EQ(value.v, 0.0f);
    // The arguments are the scaled and the unscaled time step, and each tween uses the one that
    // matches its clock.
    Tweens::ManualUpdate(0.25f, 0.25f);
    EXPECT_NEAR(value.v, 2.5f, 1e-5f);
    Value independent;
    independent.To(10.0f, 1.0f).SetUpdate(UpdateType::Manual, true);
    // With a scaled step of zero, only the independent tween moves; the first stays at 2.5.
    Tweens::ManualUpdate(0.0f, 0.5f);
    EXPECT_NEAR(independent.v, 5.0f, 1e-5f);
    EXPECT_NEAR(value.v, 2.5f, 1e-5f);
}

TEST(TweenFixedUpdate, FixedTweensMoveByWholeFixedSteps) {
    // Frames of 0.01 s are half a fixed step, so the first frame moves nothing and the second
    // moves the tween by one fixed step.
    engine::testing::World world(0.01f);
    Value value;
    value.To(10.0f, 1.0f).SetUpdate(UpdateType::Fixed);
    world.Step();  // 0.01 s: no fixed step yet
    EXPECT_EQ(value.v, 0.0f);
    world.Step();  // 0.02 s: one fixed step
    EXPECT_NEAR(value.v, 10.0f * engine::Time::fixedDeltaTime(), 1e-4f);
}

// Reads a value in Update and LateUpdate, to see which pass moved it.
class PassProbe : public engine::Behaviour {
    ENGINE_OBJECT(PassProbe, engine::Behaviour, "TweenTest", 0)
public:
    // Must be set before the first frame, as both passes read through it without a null check.
    const float* watched = nullptr;
    // Starting at -1 keeps a pass that did not run apart from one that read 0.
    float inUpdate = -1.0f;
    float inLateUpdate = -1.0f;

protected:
    void Update() override { inUpdate = *watched; }
    void LateUpdate() override { inLateUpdate = *watched; }
};

TEST_F(TweenTest, NormalTweensRunBeforeLateUpdateAndLateOnesAfter) {
    Value late;
    value.To(10.0f, 1.0f);
    late.To(10.0f, 1.0f).SetUpdate(UpdateType::Late);
    auto* normalProbe = engine::GameObject::Create("Normal")->AddComponent<PassProbe>();
    normalProbe->watched = &value.v;
    auto* lateProbe = engine::GameObject::Create("Late")->AddComponent<PassProbe>();
    lateProbe->watched = &late.v;
    world.Step();
    // The order in a frame is Update, normal tweens, LateUpdate, late tweens. The normal value is
    // therefore still 0 in Update but moved by LateUpdate, while the late one moves only after
    // LateUpdate has read it.
    EXPECT_EQ(normalProbe->inUpdate, 0.0f);
    EXPECT_GT(normalProbe->inLateUpdate, 0.0f);
    EXPECT_EQ(lateProbe->inLateUpdate, 0.0f);
    EXPECT_GT(late.v, 0.0f);
}

TEST_F(TweenTest, RecycledTweensLeaveOldHandlesInert) {
    Tween old = value.To(1.0f, 0.1f).SetRecyclable();
    world.StepSeconds(0.2f);
    Value other;
    Tween reused = other.To(10.0f, 1.0f);
    // If the old handle reached the new tween, this would send it back to 0 and pause it, and it
    // would not be at 5 after 0.5 s.
    old.Goto(0.0f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(reused.IsActive());
    world.StepSeconds(0.5f);
    EXPECT_NEAR(other.v, 5.0f, 1e-3f);
}

TEST(TweenReset, AWorldResetKillsEverythingSilently) {
    int kills = 0;
    float v = 0.0f;
    // Declared outside the block, like the counter and the value, so the handle can be checked
    // after its world is gone.
    Tween t;
    {
        engine::testing::World world;
        Tweens::Init();
        t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f).OnKill([&] { ++kills; });
        world.Step();
        EXPECT_EQ(Tweens::ActiveCount(), 1);
        EXPECT_TRUE(Tweens::IsInitialized());
    }
    // The next world starts with no tweens and with Init undone. The reset does not call OnKill,
    // unlike an ordinary kill, so the counter stays at 0.
    engine::testing::World next;
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(Tweens::IsInitialized());
    EXPECT_EQ(kills, 0);
}

TEST_F(TweenTest, InitSetsDefaultsOnce) {
    engine::TweenDefaults defaults;
    defaults.ease = Ease::Linear;
    defaults.autoKill = false;
    Tweens::Init({}, defaults);
    Tweens::Init();  // later calls change nothing
    EXPECT_EQ(Tweens::Defaults().ease, Ease::Linear);
    Tween t = Tweens::To([this] { return value.v; }, [this](float x) { value.v = x; }, 10.0f, 1.0f);
    world.StepSeconds(0.5f);
    // Linear gives 5 at half time where the usual OutQuad would give 7.5, so the defaults from the
    // first Init apply. With auto-kill off, the finished tween stays active and reports itself
    // complete.
    EXPECT_NEAR(value.v, 5.0f, 1e-3f);
    world.StepSeconds(0.6f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
}

} // namespace
