#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/World.h"

namespace {

constexpr int kSystems = 10;
constexpr int kParticlesPerSystem = 100;
constexpr float kFrame = 1.0f / 60.0f;

// Ten looping systems holding 100 particles each (100 a second, living 1 s),
// moved by the frame's particle pass alone; the systems' storage was sized at
// play, so a steady pass allocates nothing.
void BM_ParticlePass(benchmark::State& state) {
    engine::testing::World world;
    for (int i = 0; i < kSystems; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Effect");
        go->SetActive(false);
        auto* system = go->AddComponent<engine::ParticleSystem>();
        system->main.startLifetime = 1.0f;
        system->main.startSpeed = engine::MinMaxFloat(1.0f, 3.0f);
        system->main.gravityModifier = 0.5f;
        system->main.maxParticles = kParticlesPerSystem;
        system->emission.rateOverTime = static_cast<float>(kParticlesPerSystem);
        system->sizeOverLifetime.enabled = true;
        system->sizeOverLifetime.size = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        system->rotationOverLifetime.enabled = true;
        go->SetActive(true);
    }
    world.Step(90);  // filled up
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) engine::ParticleSystem::SimulateAll();
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_ParticlePass)->Unit(benchmark::kMicrosecond);

} // namespace
