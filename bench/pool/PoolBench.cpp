#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/scenes/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/testing/World.h"
#include "framework/services/events/EventBusManager.h"
#include "framework/services/events/GameEvent.h"
#include "framework/services/pooling/ObjectPool.h"
#include "framework/services/pooling/PoolManager.h"

namespace {

// A pooled note's behaviour: it hears its own activation and deactivation,
// as game notes and hit effects do.
class PooledBenchNote : public engine::Behaviour {
    ENGINE_OBJECT(PooledBenchNote, engine::Behaviour, "Bench", 0)

public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Note (PooledBenchNote) with four children: five objects in all.
engine::GameObject* BuildFiveObjectNote() {
    engine::GameObject* root = engine::GameObject::Create("Note");
    root->AddComponent<PooledBenchNote>();
    engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
    engine::GameObject::Create("Glow", body->transform());
    engine::GameObject::Create("Head", root->transform());
    engine::GameObject::Create("Tail", root->transform());
    return root;
}
ENGINE_PREFAB("Bench/Pool/FiveObjectNote", BuildFiveObjectNote);

// One spawn and one despawn of a warm one-copy pool: the copy is taken,
// activated, re-parented and posed, then deactivated and returned.
void BM_PoolSpawnDespawnCycle(benchmark::State& state) {
    engine::testing::World world;
    auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<Kivo::PoolManager>();
    engine::Transform* lane = engine::GameObject::Create("Lane")->transform();
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("Bench/Pool/FiveObjectNote");
    for (int i = 0; i < 16; ++i) pool->Despawn(pool->Spawn("Notes", prefab, lane));

    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        engine::GameObject* note = pool->Spawn("Notes", prefab, lane);
        benchmark::DoNotOptimize(note);
        pool->Despawn(note);
    }
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_PoolSpawnDespawnCycle);

// Baseline for the cycle: the engine's share of it alone, on one copy of the
// same prefab under the same parent: activated, posed at the origin,
// deactivated. What the pool adds is the difference.
void BM_BaselineActivatePoseDeactivate(benchmark::State& state) {
    engine::testing::World world;
    engine::Transform* lane = engine::GameObject::Create("Lane")->transform();
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("Bench/Pool/FiveObjectNote");
    engine::Cloner::Placement placement;
    placement.parent = lane;
    placement.worldPose = false;
    auto* note = static_cast<engine::GameObject*>(engine::Cloner::Clone(prefab, placement));
    note->SetActive(false);

    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        note->SetActive(true);
        note->transform()->SetPositionAndRotation(engine::Vector3(), engine::Quaternion());
        benchmark::DoNotOptimize(note);
        note->SetActive(false);
    }
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_BaselineActivatePoseDeactivate);

// The same cycle with ten copies out at once, so the probe has taken slots
// to pass over.
void BM_PoolSpawnDespawnTenOut(benchmark::State& state) {
    engine::testing::World world;
    auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<Kivo::PoolManager>();
    engine::Transform* lane = engine::GameObject::Create("Lane")->transform();
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("Bench/Pool/FiveObjectNote");
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 10; ++i) out.push_back(pool->Spawn("Notes", prefab, lane));
    for (int i = 0; i < 16; ++i) pool->Despawn(pool->Spawn("Notes", prefab, lane));

    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        engine::GameObject* note = pool->Spawn("Notes", prefab, lane);
        benchmark::DoNotOptimize(note);
        pool->Despawn(note);
    }
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_PoolSpawnDespawnTenOut);

// The pool's own bookkeeping: take and release one of 16 scene objects.
void BM_ObjectPoolTakeRelease(benchmark::State& state) {
    engine::testing::World world;
    Kivo::ObjectPool<engine::Ref<engine::Object>> pool(
        [] { return engine::Ref<engine::Object>(engine::GameObject::Create("Item")); }, 16);
    for (int i = 0; i < 16; ++i) pool.ReleaseItem(pool.GetItem());

    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        engine::Ref<engine::Object> item = pool.GetItem();
        benchmark::DoNotOptimize(item);
        pool.ReleaseItem(item);
    }
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_ObjectPoolTakeRelease);

struct CoinEvent : Kivo::GameEvent {
    int previous = 0;
    int target = 0;
};

struct CoinCounter {
    int total = 0;
    void OnCoin(CoinEvent& e) { total += e.target - e.previous; }
};

void RunPublish(benchmark::State& state, Kivo::EventBusManager& bus, size_t count) {
    CoinEvent e;
    e.target = 5;
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        bus.Publish(e);
        benchmark::ClobberMemory();
    }
    bench::AllocationCounter::Report(state, before);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

// Publishes to `count` counters, each subscribed by `subscribe`.
template <class Subscribe>
void RunPublishToCounters(benchmark::State& state, Subscribe subscribe) {
    engine::testing::World world;
    auto* bus = engine::GameObject::Create("EventBusManager")->AddComponent<Kivo::EventBusManager>();
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<CoinCounter>> counters;
    for (size_t i = 0; i < count; ++i) {
        counters.push_back(std::make_unique<CoinCounter>());
        subscribe(*bus, counters.back().get());
    }
    RunPublish(state, *bus, count);
}

// One publish to N member-function subscribers, the member given at compile time.
void BM_EventBusPublish(benchmark::State& state) {
    RunPublishToCounters(state, [](Kivo::EventBusManager& bus, CoinCounter* counter) {
        bus.Subscribe<&CoinCounter::OnCoin>(counter);
    });
}
BENCHMARK(BM_EventBusPublish)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// The same with the member function given at run time.
void BM_EventBusPublishRunTimeMember(benchmark::State& state) {
    RunPublishToCounters(state, [](Kivo::EventBusManager& bus, CoinCounter* counter) {
        bus.Subscribe<CoinEvent>(counter, &CoinCounter::OnCoin);
    });
}
BENCHMARK(BM_EventBusPublishRunTimeMember)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// Subscribers that are behaviours, as the game's are: each is skipped once
// its object dies, so the publish watches for deaths.
class CoinBehaviour : public engine::Behaviour {
    ENGINE_OBJECT(CoinBehaviour, engine::Behaviour, "Bench", 0)

public:
    int total = 0;
    void OnCoin(CoinEvent& e) { total += e.target - e.previous; }
};

void BM_EventBusPublishToBehaviours(benchmark::State& state) {
    engine::testing::World world;
    auto* bus = engine::GameObject::Create("EventBusManager")->AddComponent<Kivo::EventBusManager>();
    const auto count = static_cast<size_t>(state.range(0));
    for (size_t i = 0; i < count; ++i)
        bus->Subscribe<&CoinBehaviour::OnCoin>(engine::GameObject::Create("Hearer")->AddComponent<CoinBehaviour>());
    RunPublish(state, *bus, count);
}
BENCHMARK(BM_EventBusPublishToBehaviours)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// Baseline for the publish figures, same counts: one virtual call on each of
// N heap objects allocated one by one, doing the subscriber's work. A second
// handler class, chosen by a flag the compiler cannot see, keeps the call a
// real virtual call (with one class it is devirtualised and inlined).
struct CoinHandler {
    virtual ~CoinHandler() = default;
    virtual void OnCoin(CoinEvent& e) = 0;
};
struct CountingCoinHandler final : CoinHandler {
    int total = 0;
    void OnCoin(CoinEvent& e) override { total += e.target - e.previous; }
};
struct RefundingCoinHandler final : CoinHandler {
    int total = 0;
    void OnCoin(CoinEvent& e) override { total -= e.target - e.previous; }
};

void BM_BaselinePublishVirtualLoop(benchmark::State& state) {
    bool refunding = false;
    benchmark::DoNotOptimize(refunding);
    std::vector<std::unique_ptr<CoinHandler>> handlers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        if (refunding)
            handlers.push_back(std::make_unique<RefundingCoinHandler>());
        else
            handlers.push_back(std::make_unique<CountingCoinHandler>());
    }
    CoinEvent e;
    e.target = 5;
    for (auto _ : state) {
        for (auto& handler : handlers) handler->OnCoin(e);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselinePublishVirtualLoop)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
