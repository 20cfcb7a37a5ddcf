/*
 * Builds timelines out of tweens, intervals and callbacks, steps the world and checks what has
 * been written and called by then. Nested tweens are linear and write plain floats, so a value can
 * be worked out from the time on the timeline. A sequence has to be put together before its first
 * update, and so do the tweens given to it; later changes are refused with a warning. The cases
 * cover placement, seeking, loops, ease, ownership, nesting and killing from inside a callback.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

// A float to animate. The tween's getter and setter hold this object's address, so it must stay in
// place for as long as the tween may run.
struct Value {
    float v = 0.0f;
    Tween To(float end, float duration) {
        return Tweens::To([this] { return v; }, [this](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
};

class SequenceTest : public ::testing::Test {
protected:
    engine::testing::World world;
    Value value;
    std::vector<std::string> calls;
    // The callback keeps its own copy of the text, so temporaries may be passed in.
    engine::TweenCallback Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(SequenceTest, CallbacksFireInTimeOrderEvenWhenOneFrameCrossesSeveral) {
    Sequence s = Tweens::Sequence();
    // The timeline becomes: tween from 0 to 0.2, a callback at 0.2, a gap up to 0.4 and a last
    // callback there. The inserted callbacks are added later but lie earlier, so firing must
    // follow time rather than the order of the calls.
    s.Append(value.To(1.0f, 0.2f).OnComplete(Note("tween done")));
    s.AppendCallback(Note("after tween"));
    s.InsertCallback(0.1f, Note("at 0.1"));
    s.InsertCallback(0.0f, Note("at 0"));
    s.AppendInterval(0.2f);
    s.AppendCallback(Note("at 0.4"));
    s.OnComplete(Note("sequence done"));
    world.StepFrame(0.05f);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0"}));
    world.StepFrame(0.3f);  // crosses 0.1, 0.2 (tween end and callback)
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0", "at 0.1", "tween done", "after tween"}));
    // Reaches 0.65 s, past the end at 0.4. The callback sitting on the very end still runs, and
    // before the sequence's own OnComplete.
    world.StepFrame(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0", "at 0.1", "tween done", "after tween", "at 0.4",
                                               "sequence done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PlacementOfAppendJoinInsertAndPrepend) {
    Value a, b, c, d;
    Sequence s = Tweens::Sequence();
    s.Append(a.To(10.0f, 1.0f));          // 1..2 after the prepend
    s.Join(b.To(10.0f, 0.5f));            // with a
    s.Insert(2.5f, c.To(10.0f, 0.5f));    // 3.5..4 after the prepend
    s.Prepend(d.To(10.0f, 1.0f));         // 0..1
    // Prepending moves everything already placed by one second, including the tween inserted at a
    // fixed time: c ends at 2.5 + 0.5 + 1 = 4.
    EXPECT_FLOAT_EQ(s.Duration(), 4.0f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(d.v, 5.0f, 1e-3f);
    EXPECT_EQ(a.v, 0.0f);
    // At 1.5 s, a is half way through its second and b, half as long, has just finished.
    world.StepSeconds(1.0f);
    EXPECT_NEAR(a.v, 5.0f, 1e-3f);
    EXPECT_NEAR(b.v, 10.0f, 1e-3f);
    EXPECT_EQ(c.v, 0.0f);
    world.StepSeconds(2.25f);
    EXPECT_NEAR(c.v, 5.0f, 1e-2f);
}

TEST_F(SequenceTest, ChainedTweensOnOnePropertyTakeTheirStartWhenReached) {
    // Without this the sequence would be killed at its end, and the Rewind and Goto calls below
    // need it alive.
    Sequence s = Tweens::Sequence().SetAutoKill(false);
    s.Append(value.To(10.0f, 1.0f));
    s.Append(value.To(4.0f, 1.0f));
    // The second tween is half way from 10 to 4, so 7. Had it taken its start when it was created,
    // at 0, it would stand at 2.
    world.StepSeconds(1.5f);
    EXPECT_NEAR(value.v, 7.0f, 1e-2f);
    world.StepSeconds(1.0f);
    EXPECT_EQ(value.v, 4.0f);
    s.Rewind();
    EXPECT_EQ(value.v, 0.0f);
    // A quarter into the second tween: 10 - 6 * 0.25 = 8.5. The next Goto goes back into the first
    // tween, which must take the value over again.
    s.Goto(1.25f);
    EXPECT_NEAR(value.v, 8.5f, 1e-4f);
    s.Goto(0.5f);
    EXPECT_NEAR(value.v, 5.0f, 1e-4f);
}

// Restart ends its second loop like the first, at 5; Yoyo plays the second loop backwards and ends
// at the start value, 0.
struct SequenceLoopCase {
    LoopType type;
    float atEnd;  // after two loops of 0 -> 10 then 10 -> 5
};

class SequenceLoops : public SequenceTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoops, WholeSequenceLoops) {
    int steps = 0;
    Sequence s = Tweens::Sequence();
    s.Append(value.To(10.0f, 0.5f)).Append(value.To(5.0f, 0.5f));
    s.SetLoops(2, GetParam().type).OnStepComplete([&] { ++steps; });
    // One loop lasts a second, so 1.25 s completes one step; the last loop's end counts as a step
    // too.
    world.StepSeconds(1.25f);
    EXPECT_EQ(steps, 1);
    world.StepSeconds(1.0f);
    EXPECT_EQ(value.v, GetParam().atEnd);
    EXPECT_EQ(steps, 2);
}

INSTANTIATE_TEST_SUITE_P(Types, SequenceLoops,
                         ::testing::Values(SequenceLoopCase{LoopType::Restart, 5.0f},
                                           SequenceLoopCase{LoopType::Yoyo, 0.0f}));

// Looping a sequence incrementally moves each nested tween on by its own
// change every loop.
TEST_F(SequenceTest, IncrementalSequenceAddsEachTweensChangePerLoop) {
    Value other;
    Sequence s = Tweens::Sequence();
    s.Append(value.To(10.0f, 0.5f)).Append(other.To(-2.0f, 0.5f)).SetLoops(3, LoopType::Incremental);
    // In the second loop value goes on from 10 and is half way through another 10, so 15. The
    // other tween still holds the -2 of the first loop.
    world.StepSeconds(1.25f);
    EXPECT_NEAR(value.v, 15.0f, 1e-2f);
    EXPECT_EQ(other.v, -2.0f);
    world.StepSeconds(2.0f);
    EXPECT_EQ(value.v, 30.0f);
    EXPECT_EQ(other.v, -6.0f);
}

TEST_F(SequenceTest, YoyoSequenceRunsItsTimelineBackwards) {
    Sequence s = Tweens::Sequence();
    s.Append(value.To(10.0f, 1.0f));
    // Crossed twice, at 0.5 s going forward and at 1.5 s on the way back, so it is called twice.
    s.InsertCallback(0.5f, Note("middle"));
    s.SetLoops(2, LoopType::Yoyo);
    world.StepSeconds(1.25f);
    EXPECT_NEAR(value.v, 7.5f, 1e-2f);
    world.StepSeconds(1.0f);
    EXPECT_EQ(value.v, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "middle"}));
}

TEST_F(SequenceTest, EaseBendsTheWholeTimeline) {
    Tweens::Sequence().Append(value.To(10.0f, 1.0f)).SetEase(Ease::InQuad);
    // InQuad turns half the time into a quarter of the timeline, and the linear tween inside gives
    // 2.5 there.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(value.v, 2.5f, 1e-2f);
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
    Tween inner = value.To(10.0f, 1.0f);
    Sequence s = Tweens::Sequence().SetDelay(0.5f);
    s.Append(inner);
    EXPECT_TRUE(inner.IsNested());
    // The nested tween is not counted by itself; the sequence stands for both.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    s.Pause();
    world.StepSeconds(1.0f);
    EXPECT_EQ(value.v, 0.0f);  // not updated on its own
    inner.Kill();              // refused: it belongs to the sequence
    EXPECT_TRUE(inner.IsActive());
    s.Play();
    // Half a second of delay, then half of the tween. The second spent paused does not use up the
    // delay, or the value would already be 10.
    world.StepSeconds(1.0f);
    EXPECT_NEAR(value.v, 5.0f, 1e-3f);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, NestedDelayAndLoopsCountInItsSpan) {
    Sequence s = Tweens::Sequence();
    s.Append(value.To(10.0f, 0.5f).SetDelay(0.25f).SetLoops(2, LoopType::Yoyo));
    // The delay counts once and the loops in full: 0.25 + 2 * 0.5 = 1.25.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(value.v, 5.0f, 1e-2f);
    // At 1.0 s the second loop, which began at 0.75 and runs backwards, is half way: 5 again.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(value.v, 5.0f, 1e-2f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(value.v, 0.0f);
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndTweensThatStarted) {
    Tween running = value.To(10.0f, 1.0f);
    // One update starts the tween, and from then on a sequence no longer accepts it.
    world.Step();
    Sequence s = Tweens::Sequence();
    s.Append(running);
    EXPECT_FALSE(running.IsNested());
    s.Append(s);
    Value other;
    s.Append(other.To(1.0f, 1.0f));
    world.Step();
    s.AppendCallback(Note("late"));
    world.StepSeconds(2.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(other.v, 1.0f);
    // One warning for each refusal: the running tween, the sequence appended to itself and the
    // late callback.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 3);
}

TEST_F(SequenceTest, NestedSequencesPlayInside) {
    Value a, b;
    Sequence inner = Tweens::Sequence();
    // The callback lies at the inner sequence's end, 0.5 s, exactly where the outer one goes on to
    // b.
    inner.Append(a.To(10.0f, 0.5f)).AppendCallback(Note("inner end"));
    Sequence outer = Tweens::Sequence();
    outer.Append(inner).Append(b.To(10.0f, 0.5f)).OnComplete(Note("outer end"));
    world.StepSeconds(0.75f);
    EXPECT_EQ(a.v, 10.0f);
    EXPECT_NEAR(b.v, 5.0f, 1e-2f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner end", "outer end"}));
}

TEST_F(SequenceTest, KillingFromACallbackStopsTheRest) {
    Sequence s = Tweens::Sequence();
    s.AppendCallback(Note("first"));
    // All three callbacks lie at time 0 and run in the order they were added. Killing in the
    // second must stop the walk at once, so neither the third nor the tween behind it runs.
    s.AppendCallback([&] { s.Kill(); });
    s.AppendCallback(Note("never"));
    s.Append(value.To(1.0f, 1.0f));
    world.StepSeconds(1.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(value.v, 0.0f);
}

} // namespace
