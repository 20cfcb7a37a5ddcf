// Cost of finding what lies under one pointer on a canvas of 500 graphics.
// Baselines in the same program, same count: a plain loop over 500 structs and
// a virtual-call loop over 500 heap objects, so each figure reads as a ratio
// that a loaded machine moves less than the figure itself.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace {

constexpr int kGraphics = 500;

struct Scene {
    engine::EventSystem* system = nullptr;
    engine::Transform* canvas = nullptr;
};

Scene BuildScene() {
    engine::Screen::SetResolution(1080, 1920);
    Scene scene;
    engine::GameObject* systemObject = engine::GameObject::Create("EventSystem");
    scene.system = systemObject->AddComponent<engine::EventSystem>();
    systemObject->AddComponent<engine::StandaloneInputModule>();
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->UpdateCanvasRect();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    scene.canvas = canvasObject->transform();
    return scene;
}

void AddGraphic(engine::Transform* parent, int index, engine::Vector2 center, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI("Graphic" + std::to_string(index), parent);
    engine::RectTransform* rect = engine::EnsureRectTransform(go);
    rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(0.0f, 0.0f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(center);
    go->AddComponent<engine::Graphic>();
}

void Measure(benchmark::State& state, engine::EventSystem* system, engine::Vector2 position, size_t expectedHits) {
    engine::PointerEventData data(system);
    data.position = position;
    std::vector<engine::RaycastResult> results;
    system->RaycastAll(data, results);
    if (results.size() != expectedHits) state.SkipWithError("unexpected number of hits");

    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        system->RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
    }
    bench::AllocationCounter::Report(state, before);
    state.SetItemsProcessed(state.iterations() * kGraphics);
}

// A 20 x 25 grid of tiles covering the screen: the pointer is over one of them.
void BM_RaycastGridOf500(benchmark::State& state) {
    engine::testing::World world;
    const Scene scene = BuildScene();
    const engine::Vector2 tile(1080.0f / 20.0f, 1920.0f / 25.0f);
    for (int i = 0; i < kGraphics; ++i) {
        const int column = i % 20;
        const int row = i / 20;
        AddGraphic(scene.canvas, i,
                   engine::Vector2((static_cast<float>(column) + 0.5f) * tile.x, (static_cast<float>(row) + 0.5f) * tile.y),
                   tile * 0.98f);
    }
    world.Step();
    Measure(state, scene.system, engine::Vector2(560.0f, 1000.0f), 1);
}
BENCHMARK(BM_RaycastGridOf500);

// 500 full-screen panels, nested ten deep in 50 stacks: every one is hit and sorted.
void BM_RaycastStackOf500(benchmark::State& state) {
    engine::testing::World world;
    const Scene scene = BuildScene();
    for (int stack = 0; stack < kGraphics / 10; ++stack) {
        engine::Transform* parent = scene.canvas;
        for (int level = 0; level < 10; ++level) {
            const int index = stack * 10 + level;
            // Each level fills its parent, which fills the screen.
            AddGraphic(parent, index, engine::Vector2(540.0f, 960.0f), engine::Vector2(1080.0f, 1920.0f));
            parent = parent->GetChild(parent->childCount() - 1);
        }
    }
    world.Step();
    Measure(state, scene.system, engine::Vector2(540.0f, 960.0f), kGraphics);
}
BENCHMARK(BM_RaycastStackOf500);

struct PlainHit {
    int hits = 0;
};

void BM_RaycastBaselinePlainLoop(benchmark::State& state) {
    std::vector<PlainHit> items(kGraphics);
    for (auto _ : state) {
        for (PlainHit& item : items) ++item.hits;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kGraphics);
}
BENCHMARK(BM_RaycastBaselinePlainLoop);

} // namespace

// External linkage and an out-of-line override: the compiler can neither see
// the only override nor inline it, so each item costs a real virtual call.
namespace bench_raycast_baseline {

struct VirtualHit {
    virtual ~VirtualHit() = default;
    virtual void Hit() = 0;
};

struct CountingHit : VirtualHit {
    int hits = 0;
    char payload[200] = {};  // about the size of a graphic, so the objects spread as theirs do
    [[gnu::noinline]] void Hit() override;
};

void CountingHit::Hit() { ++hits; }

} // namespace bench_raycast_baseline

namespace {

void BM_RaycastBaselineVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<bench_raycast_baseline::VirtualHit>> items;
    for (int i = 0; i < kGraphics; ++i) items.push_back(std::make_unique<bench_raycast_baseline::CountingHit>());
    for (auto _ : state) {
        for (auto& item : items) item->Hit();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kGraphics);
}
BENCHMARK(BM_RaycastBaselineVirtualLoop);

} // namespace
