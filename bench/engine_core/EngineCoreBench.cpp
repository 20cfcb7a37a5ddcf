#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/testing/EngineProbe.h"
#include "engine/testing/World.h"

namespace {

class Ticker : public engine::Behaviour {
    ENGINE_OBJECT(Ticker, engine::Behaviour, "Bench", 0)

public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Waiter : public engine::Behaviour {
    ENGINE_OBJECT(Waiter, engine::Behaviour, "Bench", 0)

public:
    engine::Routine WaitForever() {
        while (true) co_yield nullptr;
    }
};

class Plain : public engine::Behaviour {
    ENGINE_OBJECT(Plain, engine::Behaviour, "Bench", 0)
};

// One frame of Update dispatch over N behaviours, per behaviour. N = 0 is the
// frame's own cost, to subtract when reading the per-behaviour figure.
void BM_UpdateDispatch(benchmark::State& state) {
    engine::testing::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("t")->AddComponent<Ticker>();
    world.Step(2);  // starts, warms the lists
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) engine::Player::Step(1.0f / 60.0f);
    bench::AllocationCounter::Report(state, before);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateDispatch)->Arg(0)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Baselines for the dispatch figures, same counts: a plain loop over structs
// and a virtual-call loop over heap objects allocated one by one.
struct PlainTick {
    int ticks = 0;
};

void BM_BaselinePlainLoop(benchmark::State& state) {
    std::vector<PlainTick> items(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (PlainTick& item : items) ++item.ticks;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselinePlainLoop)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace

// Baselines that make a real call per item. The classes have external
// linkage and the override is kept out of line, so the compiler can neither
// prove the only override nor inline it: each item costs a virtual call, as a
// dispatched Update does. (With both in an anonymous namespace g++ saw the
// one override and turned the loop into plain increments through pointers,
// which BM_BaselinePointerLoop keeps as a figure of its own.)
namespace bench_baseline {

struct VirtualTick {
    virtual ~VirtualTick() = default;
    virtual void Tick() = 0;
};

struct CountingTick : VirtualTick {
    int ticks = 0;
    char payload[200] = {};  // about the size of a behaviour, so the objects spread as theirs do
    [[gnu::noinline]] void Tick() override;
};

void CountingTick::Tick() { ++ticks; }

} // namespace bench_baseline

namespace {

// A virtual-call loop over heap objects allocated one by one.
void BM_BaselineVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<bench_baseline::VirtualTick>> items;
    for (int64_t i = 0; i < state.range(0); ++i) items.push_back(std::make_unique<bench_baseline::CountingTick>());
    for (auto _ : state) {
        for (auto& item : items) item->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselineVirtualLoop)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The same objects visited with no call: one increment through each pointer.
struct PointerTick {
    int ticks = 0;
    char payload[204] = {};
};

void BM_BaselinePointerLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PointerTick>> items;
    for (int64_t i = 0; i < state.range(0); ++i) items.push_back(std::make_unique<PointerTick>());
    for (auto _ : state) {
        for (auto& item : items) ++item->ticks;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselinePointerLoop)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// One frame resuming 10,000 routines that wait one frame each.
void BM_RoutineResume(benchmark::State& state) {
    engine::testing::World world;
    constexpr int kCount = 10'000;
    for (int i = 0; i < kCount; ++i) {
        auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
        w->StartCoroutine(w->WaitForever());
    }
    world.Step(2);
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) engine::Player::Step(1.0f / 60.0f);
    bench::AllocationCounter::Report(state, before);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

// Creating 1,000 objects with three components each and destroying them at the end of a frame.
void BM_CreateAndDestroy(benchmark::State& state) {
    engine::testing::World world;
    constexpr int kCount = 1'000;
    std::vector<engine::GameObject*> objects;
    objects.reserve(kCount);
    for (auto _ : state) {
        objects.clear();
        for (int i = 0; i < kCount; ++i) {
            engine::GameObject* go = engine::GameObject::Create("o");
            go->AddComponent<Ticker>();
            go->AddComponent<Plain>();
            go->AddComponent<Waiter>();
            objects.push_back(go);
        }
        for (engine::GameObject* go : objects) engine::Object::Destroy(go);
        engine::Player::Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

// Destroys N root objects made by `make` with the end-of-frame destroy pass,
// timing the destruction only: the Destroy calls and the pass the frame ends
// with. The rest of that frame (the Update and routine passes over the N
// objects still alive) is not destruction and stays out of the figure.
template <class Make>
void MeasureDestroyAtEndOfFrame(benchmark::State& state, Make make) {
    engine::testing::World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> objects;
    objects.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        objects.clear();
        for (int i = 0; i < count; ++i) objects.push_back(make());
        engine::Player::Step(1.0f / 60.0f);
        state.ResumeTiming();
        for (engine::GameObject* go : objects) engine::Object::Destroy(go);
        engine::testing::RunPendingDestroys();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Destroying N behaviours (each on its own root object) at the end of one frame. The
// per-object time should stay flat as N grows.
void BM_DestroyBehaviours(benchmark::State& state) {
    MeasureDestroyAtEndOfFrame(state, [] {
        engine::GameObject* go = engine::GameObject::Create("d");
        go->AddComponent<Ticker>();
        return go;
    });
}
BENCHMARK(BM_DestroyBehaviours)->Arg(1'000)->Arg(4'000)->Arg(16'000)->Unit(benchmark::kMicrosecond);

// Destroying N behaviours that each host a routine waiting a frame: ending
// the routines of one host should not cost a look at everyone else's.
void BM_DestroyRoutineHosts(benchmark::State& state) {
    MeasureDestroyAtEndOfFrame(state, [] {
        engine::GameObject* go = engine::GameObject::Create("r");
        auto* w = go->AddComponent<Waiter>();
        w->StartCoroutine(w->WaitForever());
        return go;
    });
}
BENCHMARK(BM_DestroyRoutineHosts)->Arg(1'000)->Arg(4'000)->Arg(16'000)->Unit(benchmark::kMicrosecond);

} // namespace
