#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/testing/World.h"
#include "framework/services/timers/TimeManager.h"

namespace {

constexpr int kTimers = 1'000;

// A frame with the time module and no timers: the floor under the next one.
void BM_FrameWithoutTimers(benchmark::State& state) {
    engine::testing::World world;
    engine::GameObject::Create("TimeManager")->AddComponent<Kivo::TimeManager>();
    world.Step(2);
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) engine::Player::Step(1.0f / 60.0f);
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_FrameWithoutTimers);

// A frame whose frame pass handles 1,000 endless timers, each ticking; per timer.
void BM_TimerPass(benchmark::State& state) {
    engine::testing::World world;
    auto* time = engine::GameObject::Create("TimeManager")->AddComponent<Kivo::TimeManager>();
    engine::GameObject* owner = engine::GameObject::Create("owner");
    int ticks = 0;
    for (int i = 0; i < kTimers; ++i) time->CreateLoops(owner, false)->OnTick = [&ticks] { ++ticks; };
    world.Step(2);
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) engine::Player::Step(1.0f / 60.0f);
    bench::AllocationCounter::Report(state, before);
    state.SetItemsProcessed(state.iterations() * kTimers);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_TimerPass)->Unit(benchmark::kMicrosecond);

} // namespace
