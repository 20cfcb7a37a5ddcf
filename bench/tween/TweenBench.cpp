#include <benchmark/benchmark.h>

#include <memory>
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

constexpr float kFrame = 1.0f / 60.0f;

// Time per item per iteration, shown as a duration.
void ReportPerItem(benchmark::State& state, int64_t items) {
    const double count = static_cast<double>(state.iterations()) * static_cast<double>(items);
    state.counters["per_item"] = benchmark::Counter(count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// N running float tweens advanced by one update pass per iteration. The
// tweens loop forever so the set stays the same; the pass is the one the frame
// runs for normal tweens, driven here without the rest of the frame.
void BM_UpdateConcurrentFloatTweens(benchmark::State& state) {
    engine::testing::World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    engine::Tweens::SetCapacity(count, 0);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f,
                           1.0f + 0.001f * static_cast<float>(i % 1000))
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
    ReportPerItem(state, count);
}
BENCHMARK(BM_UpdateConcurrentFloatTweens)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// 10,000 tweens on transforms (local moves) through whole frames of the
// player, so the frame hook and the transform writes are counted too.
constexpr int kTransformTweens = 10'000;

void BM_FrameWithTransformTweens(benchmark::State& state) {
    engine::testing::World world;
    for (int i = 0; i < kTransformTweens; ++i) {
        engine::Transform* t = engine::GameObject::Create("t")->transform();
        engine::tween::LocalMove(t, engine::Vector3(10.0f, 5.0f, 0.0f), 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step(2);
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) engine::Player::Step(kFrame);
    bench::AllocationCounter::Report(state, before);
    ReportPerItem(state, kTransformTweens);
}
BENCHMARK(BM_FrameWithTransformTweens)->Unit(benchmark::kMicrosecond);

// 10,000 tweens created, run to their end in one pass and killed (auto-kill),
// per iteration. Recyclable tweens reuse the memory of killed ones.
constexpr int kCreated = 10'000;

void CreateAndCompleteRound(std::vector<float>& values, bool recyclable) {
    for (int i = 0; i < kCreated; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.01f)
            .SetUpdate(engine::UpdateType::Manual)
            .SetRecyclable(recyclable);
    }
    engine::Tweens::ManualUpdate(0.02f, 0.02f);
}

void CreateAndComplete(benchmark::State& state, bool recyclable) {
    engine::testing::World world;
    std::vector<float> values(kCreated, 0.0f);
    engine::Tweens::SetCapacity(kCreated, 0);
    CreateAndCompleteRound(values, recyclable);  // warm: pools and lists at their size
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        CreateAndCompleteRound(values, recyclable);
        benchmark::DoNotOptimize(values.data());
    }
    bench::AllocationCounter::Report(state, before);
    if (engine::Tweens::ActiveCount() != 0) state.SkipWithError("tweens were left alive");
    ReportPerItem(state, kCreated);
}

void BM_CreateAndCompleteTweens(benchmark::State& state) { CreateAndComplete(state, false); }
BENCHMARK(BM_CreateAndCompleteTweens)->Unit(benchmark::kMillisecond);

void BM_CreateAndCompleteRecyclableTweens(benchmark::State& state) { CreateAndComplete(state, true); }
BENCHMARK(BM_CreateAndCompleteRecyclableTweens)->Unit(benchmark::kMillisecond);

// --- baselines ---------------------------------------------------------------
// The same counts through code with no library in it, so each figure above can
// be read as a ratio: a plain loop over structs, and a virtual-call loop over
// heap objects allocated one by one. Both do a tween's arithmetic (advance,
// loop, interpolate, write the value out).

struct PlainTween {
    float position = 0.0f;
    float duration = 1.0f;
    float start = 0.0f;
    float change = 100.0f;
    float* out = nullptr;
};

void StepPlain(PlainTween& t, float dt) {
    t.position += dt;
    if (t.position >= t.duration) t.position -= t.duration;
    *t.out = t.start + t.change * (t.position / t.duration);
}

void BM_BaselinePlainLoop(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    std::vector<PlainTween> items(count);
    for (size_t i = 0; i < count; ++i) {
        items[i].out = &values[i];
        items[i].duration = 1.0f + 0.001f * static_cast<float>(i % 1000);
    }
    for (auto _ : state) {
        for (PlainTween& item : items) StepPlain(item, kFrame);
        benchmark::ClobberMemory();
    }
    ReportPerItem(state, state.range(0));
}
BENCHMARK(BM_BaselinePlainLoop)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

struct VirtualTween {
    virtual ~VirtualTween() = default;
    virtual void Step(float dt) = 0;
};

struct HeapTween final : VirtualTween {
    PlainTween state;
    char payload[200] = {};  // about the size of a tween record, so the objects spread as theirs do
    void Step(float dt) override { StepPlain(state, dt); }
};

void BM_BaselineVirtualLoop(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    std::vector<std::unique_ptr<VirtualTween>> items;
    for (size_t i = 0; i < count; ++i) {
        auto item = std::make_unique<HeapTween>();
        item->state.out = &values[i];
        items.push_back(std::move(item));
    }
    for (auto _ : state) {
        for (auto& item : items) item->Step(kFrame);
        benchmark::ClobberMemory();
    }
    ReportPerItem(state, state.range(0));
}
BENCHMARK(BM_BaselineVirtualLoop)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The baseline of create+complete: a heap object made, stepped once through a
// virtual call and freed, per item.
void BM_BaselineHeapCreateStepDelete(benchmark::State& state) {
    std::vector<float> values(kCreated, 0.0f);
    std::vector<std::unique_ptr<VirtualTween>> items;
    items.reserve(kCreated);
    for (auto _ : state) {
        for (int i = 0; i < kCreated; ++i) {
            auto item = std::make_unique<HeapTween>();
            item->state.out = &values[static_cast<size_t>(i)];
            items.push_back(std::move(item));
        }
        for (auto& item : items) item->Step(0.02f);
        items.clear();
        benchmark::ClobberMemory();
    }
    ReportPerItem(state, kCreated);
}
BENCHMARK(BM_BaselineHeapCreateStepDelete)->Unit(benchmark::kMillisecond);

} // namespace
