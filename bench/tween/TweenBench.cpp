#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/testing/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10'000;
constexpr float kFrame = 1.0f / 60.0f;

// Time per tween per frame, shown as a duration.
void ReportPerTween(benchmark::State& state) {
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 10,000 running float tweens advanced by one update pass per iteration. The
// tweens loop forever so the set stays the same; the pass is the one the frame
// runs for normal tweens, driven here without the rest of the frame.
void BM_UpdateConcurrentFloatTweens(benchmark::State& state) {
    engine::testing::World world;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(engine::UpdateType::Manual);
    }
    engine::Tweens::ManualUpdate(kFrame, kFrame);  // start values taken
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        engine::Tweens::ManualUpdate(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    bench::AllocationCounter::Report(state, before);
    ReportPerTween(state);
}
BENCHMARK(BM_UpdateConcurrentFloatTweens)->Unit(benchmark::kMicrosecond);

// The same through whole frames of the player, with the tweens on transforms
// (local moves), so the frame hook and the transform writes are counted too.
void BM_FrameWithTransformTweens(benchmark::State& state) {
    engine::testing::World world;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform* t = engine::GameObject::Create("t")->transform();
        engine::tween::LocalMove(t, engine::Vector3(10.0f, 5.0f, 0.0f), 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step(2);
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) engine::Player::Step(kFrame);
    bench::AllocationCounter::Report(state, before);
    ReportPerTween(state);
}
BENCHMARK(BM_FrameWithTransformTweens)->Unit(benchmark::kMicrosecond);

// 10,000 tweens created, run to their end in one pass and killed (auto-kill),
// per iteration. Recyclable tweens reuse the memory of killed ones.
void CreateAndComplete(benchmark::State& state, bool recyclable) {
    engine::testing::World world;
    std::vector<float> values(kTweens, 0.0f);
    engine::Tweens::SetCapacity(kTweens, 0);
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.01f)
                .SetUpdate(engine::UpdateType::Manual)
                .SetRecyclable(recyclable);
        }
        engine::Tweens::ManualUpdate(0.02f, 0.02f);
        benchmark::DoNotOptimize(values.data());
    }
    bench::AllocationCounter::Report(state, before);
    if (engine::Tweens::ActiveCount() != 0) state.SkipWithError("tweens were left alive");
    ReportPerTween(state);
}

void BM_CreateAndCompleteTweens(benchmark::State& state) { CreateAndComplete(state, false); }
BENCHMARK(BM_CreateAndCompleteTweens)->Unit(benchmark::kMillisecond);

void BM_CreateAndCompleteRecyclableTweens(benchmark::State& state) { CreateAndComplete(state, true); }
BENCHMARK(BM_CreateAndCompleteRecyclableTweens)->Unit(benchmark::kMillisecond);

} // namespace
