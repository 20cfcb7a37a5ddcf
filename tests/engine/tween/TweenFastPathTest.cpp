// Plain running tweens are advanced by the passes' fast path; a tween with a
// callback never is. These tests run the two side by side and require the same
// value, frame by frame and to the bit: both paths share the same arithmetic,
// so any difference is a fault, not rounding.
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineProbe.h"
#include "engine/testing/World.h"
#include "engine/tween/TransformTweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;
using engine::testing::IsTweenOnFastPath;

struct Case {
    const char* name;
    Ease ease;
    int loops;
    LoopType loopType;
    float delay;
    bool snapping = false;
    bool independent = false;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// One float tween as the fast path runs it and one as the general driver
// does (its OnUpdate keeps it there).
struct Pair {
    float fastValue = 2.0f;
    float generalValue = 2.0f;
    Tween fast;
    Tween general;

    Tween Make(float* v, const Case& c, float duration) {
        return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 12.5f, duration)
            .SetEase(c.ease)
            .SetLoops(c.loops, c.loopType)
            .SetDelay(c.delay)
            .SetSnapping(c.snapping)
            .SetUpdate(c.independent);
    }

    explicit Pair(const Case& c, float duration = 0.37f) {
        fast = Make(&fastValue, c, duration);
        general = Make(&generalValue, c, duration).OnUpdate([] {});
    }

    void ExpectSame(int frame) const {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(fastValue, generalValue);
        EXPECT_EQ(fast.IsActive(), general.IsActive());
        EXPECT_EQ(fast.IsComplete(), general.IsComplete());
        EXPECT_EQ(fast.CompletedLoops(), general.CompletedLoops());
        EXPECT_EQ(fast.Elapsed(), general.Elapsed());
        EXPECT_FALSE(IsTweenOnFastPath(general));
    }
};

class TweenFastPath : public ::testing::TestWithParam<Case> {
protected:
    engine::testing::World world;
};

TEST_P(TweenFastPath, GivesTheGeneralPathsValuesFrameByFrame) {
    const Case& c = GetParam();
    engine::Time::SetTimeScale(0.75f);  // so that independent tweens run on another clock
    Pair pair(c);
    bool wentFast = false;
    for (int frame = 0; frame < 150; ++frame) {
        world.Step();
        wentFast = wentFast || IsTweenOnFastPath(pair.fast);
        pair.ExpectSame(frame);
    }
    EXPECT_TRUE(wentFast);
}

INSTANTIATE_TEST_SUITE_P(
    EasesLoopsAndDelays, TweenFastPath,
    ::testing::Values(Case{"LinearOnce", Ease::Linear, 1, LoopType::Restart, 0.0f},
                      Case{"OutQuadDelayed", Ease::OutQuad, 1, LoopType::Restart, 0.25f},
                      Case{"InOutSineRestart", Ease::InOutSine, 3, LoopType::Restart, 0.0f},
                      Case{"OutBackYoyo", Ease::OutBack, 4, LoopType::Yoyo, 0.1f},
                      Case{"OutElasticIncremental", Ease::OutElastic, 3, LoopType::Incremental, 0.0f},
                      Case{"InOutBounceEndlessYoyo", Ease::InOutBounce, -1, LoopType::Yoyo, 0.05f},
                      Case{"InExpoEndlessIncremental", Ease::InExpo, -1, LoopType::Incremental, 0.0f},
                      Case{"FlashRestart", Ease::Flash, 2, LoopType::Restart, 0.0f},
                      Case{"InOutCircSnapped", Ease::InOutCirc, 2, LoopType::Yoyo, 0.0f, true},
                      Case{"OutCubicIndependent", Ease::OutCubic, 3, LoopType::Yoyo, 0.2f, false, true},
                      Case{"InQuadIncremental", Ease::InQuad, 3, LoopType::Incremental, 0.0f},
                      Case{"InOutQuadEndlessRestartSnapped", Ease::InOutQuad, -1, LoopType::Restart, 0.0f, true}),
    CaseName);

// Tweens made together lie side by side in their list and are swept as one
// run, the ease picked once per stretch of equal eases: a run that changes
// ease from one tween to the next, back and forth, must still give each tween
// its own ease's values, as the general driver does.
TEST(TweenFastPathControl, ARunOfMixedEasesGivesEachTweenItsOwnEase) {
    engine::testing::World world;
    const Ease eases[] = {Ease::Linear,  Ease::Linear,   Ease::OutQuad,   Ease::InQuad,     Ease::InQuad,
                          Ease::InOutQuad, Ease::OutCubic, Ease::OutBack, Ease::OutQuad,  Ease::InOutCubic,
                          Ease::Linear,  Ease::InOutSine, Ease::InOutQuad, Ease::InOutQuad, Ease::OutCubic,
                          Ease::InCubic, Ease::InCubic,   Ease::OutElastic};
    constexpr size_t kCount = std::size(eases);
    float fastValues[kCount] = {};
    float generalValues[kCount] = {};
    Tween fast[kCount];
    auto make = [](float* v, Ease ease, size_t i) {
        return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 0.3f + 0.05f * static_cast<float>(i))
            .SetEase(ease)
            .SetLoops(3, LoopType::Yoyo);
    };
    for (size_t i = 0; i < kCount; ++i) fast[i] = make(&fastValues[i], eases[i], i);
    for (size_t i = 0; i < kCount; ++i) make(&generalValues[i], eases[i], i).OnUpdate([] {});
    for (int frame = 0; frame < 240; ++frame) {
        world.Step();
        for (size_t i = 0; i < kCount; ++i) {
            ASSERT_EQ(fastValues[i], generalValues[i]) << "tween " << i << ", frame " << frame;
        }
        if (frame == 5) {
            for (const Tween& t : fast) EXPECT_TRUE(IsTweenOnFastPath(t));
        }
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenFastPathControl, HandleCallsMidRunTakeTheStateBackExactly) {
    engine::testing::World world;
    Pair pair(Case{"", Ease::OutQuad, -1, LoopType::Yoyo, 0.0f}, 0.5f);
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        pair.ExpectSame(frame);
        for (Tween* t : {&pair.fast, &pair.general}) {
            switch (frame) {
                case 20:
                    t->Goto(1.3f, true);
                    break;
                case 40:
                    t->SetEase(Ease::InCubic);
                    break;
                case 50:
                    t->Pause();
                    break;
                case 60:
                    t->Play();
                    break;
                case 80:
                    t->SetLoops(6, LoopType::Incremental);
                    break;
                default:
                    break;
            }
        }
    }
    EXPECT_TRUE(IsTweenOnFastPath(pair.fast));
}

// A tween joins the fast path at its first update and, when shorter than a
// frame, also ends there; with a delay it starts on the general driver. Each
// must match the general driver, auto-killed or kept complete.
TEST(TweenFastPathControl, FirstAndLastStepsMatchWithAndWithoutADelay) {
    struct Short {
        float delay;
        float duration;
        bool autoKill;
    };
    for (const Short c : {Short{0.0f, 0.005f, true}, Short{0.001f, 0.005f, true}, Short{0.0f, 0.005f, false},
                          Short{0.0f, 0.03f, true}, Short{0.01f, 0.03f, false}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + ", duration " + std::to_string(c.duration));
        engine::testing::World world;
        Pair pair(Case{"", Ease::OutBack, 1, LoopType::Restart, c.delay}, c.duration);
        pair.fast.SetAutoKill(c.autoKill);
        pair.general.SetAutoKill(c.autoKill);
        for (int frame = 0; frame < 4; ++frame) {
            world.Step();
            pair.ExpectSame(frame);
        }
        EXPECT_EQ(pair.fastValue, 12.5f);
        EXPECT_EQ(pair.fast.IsActive(), !c.autoKill);
        EXPECT_EQ(Tweens::ActiveCount(), c.autoKill ? 0 : 2);
    }
}

TEST(TweenFastPathControl, TransformMovesMatchAMoveThroughGetterAndSetter) {
    engine::testing::World world;
    engine::Transform* moved = engine::GameObject::Create("fast")->transform();
    engine::Transform* reference = engine::GameObject::Create("general")->transform();
    moved->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    reference->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    const Tween fast = engine::tween::LocalMove(moved, Vector3(-4.0f, 8.0f, 0.5f), 0.6f)
                           .SetLoops(3, LoopType::Yoyo)
                           .SetEase(Ease::InOutQuad);
    const engine::Ref<engine::Transform> ref(reference);
    Tweens::To([ref] { return ref->localPosition(); }, [ref](Vector3 v) { ref->SetLocalPosition(v); },
               Vector3(-4.0f, 8.0f, 0.5f), 0.6f)
        .SetLoops(3, LoopType::Yoyo)
        .SetEase(Ease::InOutQuad)
        .OnUpdate([] {});
    for (int frame = 0; frame < 130; ++frame) {
        world.Step();
        if (frame == 10) {
            EXPECT_TRUE(IsTweenOnFastPath(fast));
        }
        const Vector3 a = moved->localPosition();
        const Vector3 b = reference->localPosition();
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "frame " << frame;
    }
    EXPECT_EQ(moved->localPosition(), reference->localPosition());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Two tweens on one property: the one made later writes last, whichever path
// each is on and however often a handle call takes one off the fast path.
TEST(TweenFastPathControl, TheNewerTweenOnAPropertyWritesLast) {
    engine::testing::World world;
    float shared = 0.0f;
    float newerAlone = 0.0f;
    const Tween older = Tweens::To([&] { return shared; }, [&](float x) { shared = x; }, 100.0f, 2.0f)
                            .SetLoops(-1, LoopType::Yoyo);
    world.Step(5);
    ASSERT_TRUE(IsTweenOnFastPath(older));
    // Both newer tweens start from 0, the second alone on its property.
    Tweens::To([&] { return shared; }, [&](float x) { shared = x; }, -50.0f, 1.0f).SetEase(Ease::Linear).From(0.0f);
    Tweens::To([&] { return newerAlone; }, [&](float x) { newerAlone = x; }, -50.0f, 1.0f)
        .SetEase(Ease::Linear)
        .From(0.0f)
        .OnUpdate([] {});
    for (int frame = 0; frame < 50; ++frame) {
        if (frame % 7 == 3) Tween(older).SetAutoKill(true);  // off the fast path until the next pass
        world.Step();
        ASSERT_EQ(shared, newerAlone) << "frame " << frame;
    }
}

// A setter may kill its own tween or make new ones while the pass is running.
TEST(TweenFastPathControl, ASetterMayKillItsTweenAndMakeNewOnes) {
    engine::testing::World world;
    float value = 0.0f;
    float made = 0.0f;
    int writes = 0;
    Tween self;
    self = Tweens::To([&] { return value; },
                      [&](float x) {
                          value = x;
                          if (++writes == 4) {
                              for (int i = 0; i < 300; ++i) {
                                  Tweens::To([&] { return made; }, [&](float y) { made = y; }, 1.0f, 10.0f);
                              }
                              self.Kill();
                          }
                      },
                      10.0f, 1.0f);
    world.Step(3);
    ASSERT_TRUE(IsTweenOnFastPath(self));
    world.Step(3);
    EXPECT_EQ(writes, 4);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 300);
    EXPECT_GT(made, 0.0f);
}

// What a tween's last write may do to the tween itself. A tween that ends on
// the fast path with nothing left to call is freed at once; whatever its
// setter changed on the way, it must end as the general driver ends it.
TEST(TweenFastPathControl, TheLastWriteMayChangeItsOwnTween) {
    struct Change {
        const char* name;
        void (*apply)(Tween& tween, int& kills);
    };
    const Change changes[] = {
        {"adds OnKill", [](Tween& t, int& kills) { t.OnKill([&kills] { ++kills; }); }},
        {"keeps it", [](Tween& t, int&) { t.SetAutoKill(false); }},
        {"moves it to late update", [](Tween& t, int&) { t.SetUpdate(engine::UpdateType::Late); }},
        {"kills it", [](Tween& t, int&) { t.Kill(); }},
        {"restarts it", [](Tween& t, int&) { t.Restart(); }},
    };
    struct Side {
        float value = 0.0f;
        int kills = 0;
        int writes = 0;
        Tween tween;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        engine::testing::World world;
        Side fast;
        Side general;
        for (Side* side : {&fast, &general}) {
            side->tween = Tweens::To([side] { return side->value; },
                                     [side, &change](float x) {
                                         side->value = x;
                                         ++side->writes;
                                         if (x == 4.0f) change.apply(side->tween, side->kills);
                                     },
                                     4.0f, 0.04f);
        }
        general.tween.OnUpdate([] {});
        for (int frame = 0; frame < 8; ++frame) {
            world.Step();
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(fast.value, general.value);
            EXPECT_EQ(fast.writes, general.writes);
            EXPECT_EQ(fast.kills, general.kills);
            EXPECT_EQ(fast.tween.IsActive(), general.tween.IsActive());
            EXPECT_EQ(fast.tween.IsComplete(), general.tween.IsComplete());
        }
        EXPECT_EQ(Tweens::ActiveCount(), general.tween.IsActive() ? 2 : 0);
    }
}

// A handle call that drives its tween runs the getter, and the getter runs a
// pass that ends that same tween on the fast path: the handle call still
// holds the tween, so the pass must not free it under it.
TEST(TweenFastPathControl, APassRunFromAHandleCallsGetterLeavesTheTweenToIt) {
    struct Call {
        const char* name;
        void (*apply)(Tween& tween);
        float value;  // the last value written: From writes its start once the getter returns
    };
    const Call calls[] = {
        {"Complete", [](Tween& t) { t.Complete(); }, 3.0f},
        {"Goto", [](Tween& t) { t.Goto(0.05f, true); }, 3.0f},
        {"From", [](Tween& t) { t.From(1.0f); }, 1.0f},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.name);
        engine::testing::World world;
        float value = 0.0f;
        bool ran = false;
        Tween tween = Tweens::To(
                          [&] {
                              if (!ran) {
                                  ran = true;
                                  Tweens::ManualUpdate(1.0f, 1.0f);
                              }
                              return value;
                          },
                          [&](float x) { value = x; }, 3.0f, 0.1f)
                          .SetUpdate(engine::UpdateType::Manual);
        call.apply(tween);
        EXPECT_TRUE(ran);
        EXPECT_EQ(value, call.value);
        world.Step(2);
        Tweens::ManualUpdate(1.0f, 1.0f);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

} // namespace

namespace {

// A global kill whose OnKill runs a manual pass: that pass ends tweens, yet
// the lists must not be compacted (nor the dying tween freed) under the walk.
TEST(TweenListWalk, AGlobalKillWhoseCallbackRunsAPassStaysSound) {
    engine::testing::World world;
    float a = 0.0f;
    float b = 0.0f;
    int kills = 0;
    Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 5.0f).OnKill([&] {
        ++kills;
        Tweens::ManualUpdate(1.0f, 1.0f);
    });
    Tweens::To([&] { return b; }, [&](float x) { b = x; }, 3.0f, 0.5f).SetUpdate(engine::UpdateType::Manual);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(b, 3.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    world.Step(2);
    EXPECT_EQ(a, 0.0f);
}

} // namespace
