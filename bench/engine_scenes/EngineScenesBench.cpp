// Costs of the scene machinery: copying a prefab, a durable preference write
// (with a plain SQLite upsert as its baseline), and a single scene load of a
// 500-object scene.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/testing/EngineProbe.h"
#include "engine/scenes/Prefabs.h"
#include "engine/core/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/World.h"

namespace {

// A component with a few references into its own tree, so the copy has Refs to redirect.
class BenchPart : public engine::Behaviour {
    ENGINE_OBJECT(BenchPart, engine::Behaviour, "Bench", 0)

public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Transform> parent;
    int value = 0;
    std::string label = "part";

protected:
    void Awake() override { value += 1; }
};

// 20 objects: a root, 4 groups of 4 leaves, plus 3 direct children.
engine::GameObject* BuildTwenty() {
    engine::GameObject* root = engine::GameObject::Create("Twenty");
    root->AddComponent<BenchPart>()->root = root;
    for (int g = 0; g < 4; ++g) {
        engine::GameObject* group = engine::GameObject::Create("Group" + std::to_string(g), root->transform());
        auto* part = group->AddComponent<BenchPart>();
        part->root = root;
        part->parent = root->transform();
        for (int l = 0; l < 3; ++l) {
            engine::GameObject* leaf = engine::GameObject::Create("Leaf" + std::to_string(l), group->transform());
            auto* leafPart = leaf->AddComponent<BenchPart>();
            leafPart->root = root;
            leafPart->parent = group->transform();
        }
    }
    for (int c = 0; c < 3; ++c) engine::GameObject::Create("Extra" + std::to_string(c), root->transform());
    return root;
}
ENGINE_PREFAB("Bench/Twenty", BuildTwenty);

// 500 objects: 50 roots of 10 objects each, a component on every one.
void BuildFiveHundred() {
    for (int r = 0; r < 50; ++r) {
        engine::GameObject* root = engine::GameObject::Create("Root" + std::to_string(r));
        root->AddComponent<BenchPart>()->root = root;
        for (int c = 0; c < 9; ++c) {
            engine::GameObject* child = engine::GameObject::Create("Child" + std::to_string(c), root->transform());
            child->AddComponent<BenchPart>()->parent = root->transform();
        }
    }
}
ENGINE_SCENE(90, "Bench500", BuildFiveHundred);

// The copy alone is timed and counted ("allocs/iter"); the destruction
// between copies is untimed, its heap use reported apart ("destroy allocs/iter").
// The copy is timed by hand with the steady clock: pausing and resuming the
// benchmark's timer reads the thread's CPU clock through a system call on
// either side of the copy, which cost about a tenth of the figure.
void BM_InstantiatePrefab20(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::testing::World world;
    auto* prototype = engine::Resources::Load<engine::GameObject>("Bench/Twenty");
    (void)bench::AllocationCounter::Snapshot();  // arms BENCH_ALLOC_TRACE for the loop
    std::uint64_t copyAllocations = 0;
    std::uint64_t copyBytes = 0;
    std::uint64_t destroyAllocations = 0;
    for (auto _ : state) {
        const std::uint64_t countBefore = bench::AllocationCounter::Count();
        const std::uint64_t bytesBefore = bench::AllocationCounter::Bytes();
        const Clock::time_point start = Clock::now();
        engine::GameObject* copy = engine::Instantiate(prototype);
        benchmark::DoNotOptimize(copy);
        const Clock::time_point end = Clock::now();
        const std::uint64_t countCopied = bench::AllocationCounter::Count();
        copyAllocations += countCopied - countBefore;
        copyBytes += bench::AllocationCounter::Bytes() - bytesBefore;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        engine::Object::DestroyImmediate(copy);
        engine::testing::RunPendingDestroys();
        destroyAllocations += bench::AllocationCounter::Count() - countCopied;
    }
    using benchmark::Counter;
    state.counters["allocs/iter"] = Counter(static_cast<double>(copyAllocations), Counter::kAvgIterations);
    state.counters["bytes/iter"] = Counter(static_cast<double>(copyBytes), Counter::kAvgIterations);
    state.counters["destroy allocs/iter"] = Counter(static_cast<double>(destroyAllocations), Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_InstantiatePrefab20)->UseManualTime();

// Times each set on its own: the mean hides the rare set that pays for
// folding the log back, so the 99th percentile and the slowest set are reported.
template <class Set>
void TimeEachSet(benchmark::State& state, Set&& set) {
    using Clock = std::chrono::steady_clock;
    int value = 0;
    std::vector<double> micros;
    micros.reserve(1 << 20);
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        set(++value);
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    bench::AllocationCounter::Report(state, before);
    state.SetItemsProcessed(state.iterations());
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
    }
}

void BM_PrefsSetIntDurable(benchmark::State& state) {
    engine::testing::World world;
    engine::Prefs::SetInt("bench_warmup", 0);
    TimeEachSet(state, [](int value) { engine::Prefs::SetInt("bench_coins", value); });
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsSetIntDurable);

// The baseline for the set above, in the same program: a plain SQLite upsert
// of the same row into the same table, in WAL with synchronous=NORMAL and
// SQLite's automatic checkpoint, one connection, no checks around it.
void BM_PrefsSetIntSqliteBaseline(benchmark::State& state) {
    engine::testing::World world;
    const std::string path = world.dataPath() + "/baseline.sqlite3";
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE prefs (key TEXT PRIMARY KEY "
                     "NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 0, ?2)", -1, &upsert,
                           nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    TimeEachSet(state, [&](int value) {
        sqlite3_bind_text(upsert, 1, "bench_coins", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_PrefsSetIntSqliteBaseline);

void BM_LoadScene500(benchmark::State& state) {
    engine::testing::World world(1.0f / 60.0f);
    engine::SceneManager::LoadScene("Bench500");
    world.Step(1);  // the first load replaces the empty test scene
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        // One frame: the old copy is torn down, the new one built and woken.
        engine::SceneManager::LoadScene("Bench500");
        world.Step(1);
    }
    bench::AllocationCounter::Report(state, before);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LoadScene500)->Unit(benchmark::kMicrosecond);

} // namespace
