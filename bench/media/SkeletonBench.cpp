// 100 animated skeletons of the character rig, dressed as the game dresses
// them, advanced and re-meshed once per frame: on a screen (UI skeletons,
// mesh rebuilt through the canvas) and in the scene (world skeletons).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonSprites.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace {

namespace ui = engine::ui;

void UseCodeSprites() {
    auto page = engine::Texture2D::Create(256, 256);
    engine::SkeletonSprites::SetResolver([page](std::string_view) {
        return engine::Sprite::Create(page, engine::Rect(0, 0, 64, 64));
    });
}

// Sets a skeleton component up inactive, as a template does, wakes it and
// dresses it in a full outfit.
template <class T>
void Dress(engine::GameObject* go, int index) {
    static const char* const outfit[] = {"char/Cat_3", "body_2", "head_cat_1", "arm_3", "leg_4", "hat_1", "wing_2"};
    static const char* const dances[] = {"win_1", "win_2", "win_3"};
    go->SetActive(false);
    auto* component = go->AddComponent<T>();
    component->SetSkeletonDataPath("Skeletons/char");
    component->SetStartingAnimation(dances[index % 3]);
    go->SetActive(true);
    auto dressed = std::make_shared<engine::Skin>("newSkin");
    for (const char* part : outfit)
        if (auto skin = component->skeleton()->data().FindSkin(part)) dressed->AddSkin(*skin);
    component->skeleton()->SetSkin(dressed);
    component->skeleton()->SetToSetupPose();
}

// One frame per iteration, once the skeletons have settled.
void StepFrames(benchmark::State& state, engine::testing::World& world) {
    world.Step(2);
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        world.Step();
        benchmark::ClobberMemory();
    }
    bench::AllocationCounter::Report(state, before);
}

void BM_UiSkeletons(benchmark::State& state) {
    engine::testing::World world;
    UseCodeSprites();
    engine::GameObject* canvas = ui::Canvas("Collection");
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* card = engine::GameObject::CreateUI("Character" + std::to_string(i), canvas->transform());
        ui::Place(ui::RectOf(card), engine::Vector2(static_cast<float>(i % 10) * 100.0f, static_cast<float>(i / 10) * 150.0f),
                  engine::Vector2(100.0f, 150.0f));
        Dress<engine::UISkeleton>(card, i);
    }
    StepFrames(state, world);
}
BENCHMARK(BM_UiSkeletons)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_WorldSkeletons(benchmark::State& state) {
    engine::testing::World world;
    UseCodeSprites();
    for (int i = 0; i < state.range(0); ++i) Dress<engine::WorldSkeleton>(engine::GameObject::Create("Dancer"), i);
    StepFrames(state, world);
}
BENCHMARK(BM_WorldSkeletons)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
