#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/World.h"

namespace {

constexpr int kMovers = 200;
constexpr int kTriggers = 20;

// Counts what the triggers hear, so the pass delivers to a real target.
class ContactCounter : public engine::Behaviour {
    ENGINE_OBJECT(ContactCounter, engine::Behaviour, "Bench", 0)

public:
    long heard = 0;

protected:
    void OnTriggerEnter2D(engine::Collider2D*) override { ++heard; }
    void OnTriggerStay2D(engine::Collider2D*) override { ++heard; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++heard; }
};

// 200 kinematic boxes falling through 20 trigger zones (a 4 x 5 grid), wrapping
// round at the bottom, so contacts begin, stay and end every step. One
// iteration is one frame holding one fixed step: moving the boxes, the
// collider sync and the trigger pass with its callbacks.
void BM_PhysicsStepMovingCollidersAgainstTriggers(benchmark::State& state) {
    engine::testing::World world;
    const float step = engine::Time::fixedDeltaTime();
    for (int i = 0; i < kTriggers; ++i) {
        engine::GameObject* zone = engine::GameObject::Create("Zone");
        zone->transform()->SetPosition(engine::Vector3(static_cast<float>(i % 4) * 3.0f, static_cast<float>(i / 4) * 3.0f, 0));
        auto* box = zone->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({2, 2});
        zone->AddComponent<ContactCounter>();
    }
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < kMovers; ++i) {
        engine::GameObject* note = engine::GameObject::Create("Note");
        note->transform()->SetPosition(engine::Vector3(static_cast<float>(i % 40) * 0.3f, static_cast<float>(i) * 0.07f, 0));
        note->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        note->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        movers.push_back(note->transform());
    }
    auto move = [&] {
        for (engine::Transform* t : movers) {
            engine::Vector3 p = t->position();
            p.y -= 0.05f;
            if (p.y < -2.0f) p.y += 16.0f;
            t->SetPosition(p);
        }
    };
    // Warm up until every buffer has reached its size.
    for (int i = 0; i < 400; ++i) {
        move();
        engine::Player::Step(step);
    }
    const auto before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        move();
        engine::Player::Step(step);
    }
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_PhysicsStepMovingCollidersAgainstTriggers)->Unit(benchmark::kMicrosecond);

} // namespace
