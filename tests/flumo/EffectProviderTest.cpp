#include "flumo/tween/EffectProvider.h"

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/flumo/FlumoTestSupport.h"

namespace FlumoTest {
namespace {

using engine::GameObject;
using engine::ParticleSystem;

class EffectProviderTest : public FlumoFixture {
protected:
    GameObject* holder = nullptr;
    ParticleSystem* system = nullptr;

    // A looping system that waits to be played, on an object of its own.
    ParticleSystem* MakeSystem(const char* name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* made = go->AddComponent<ParticleSystem>();
        made->main.playOnAwake = false;
        go->SetActive(active);
        return made;
    }

    Flumo::EffectProvider* MakeProvider(bool from, bool to, bool isSetActive, bool systemActive = true) {
        system = MakeSystem("Effect", systemActive);
        auto* provider = AddInactive<Flumo::EffectProvider>("Holder", holder);
        provider->particleSystem = system;
        provider->from = from;
        provider->to = to;
        provider->isSetActive = isSetActive;
        return provider;
    }

    int GuardWarnings() { return world.logs().CountContaining("already being activated or deactivated"); }
};

TEST_F(EffectProviderTest, ToTruePlaysTheSystemAtTheFirstUpdate) {
    MakeProvider(false, true, false);
    system->Play();
    holder->SetActive(true);  // plays on enable: the system is stopped first
    EXPECT_FALSE(system->isPlaying());
    world.Step();
    EXPECT_TRUE(system->isPlaying());
}

TEST_F(EffectProviderTest, FromTrueToFalsePlaysAtOnceAndLeavesItRunning) {
    MakeProvider(true, false, false);
    holder->SetActive(true);
    world.Step();
    EXPECT_TRUE(system->isPlaying());
    world.StepSeconds(1.5f);  // past the tween's end at 0
    EXPECT_TRUE(system->isPlaying());
}

TEST_F(EffectProviderTest, IsSetActiveSwitchesTheSystemObjectOnAndStopSwitchesItOff) {
    auto* provider = MakeProvider(false, true, true, false);
    holder->SetActive(true);
    world.Step();
    EXPECT_TRUE(system->gameObject()->activeSelf());
    EXPECT_TRUE(system->isPlaying());

    provider->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->gameObject()->activeSelf());
    world.Step(90);
    EXPECT_FALSE(system->gameObject()->activeSelf());  // the killed tween turns nothing back on
}

TEST_F(EffectProviderTest, WithoutASystemItTouchesNothing) {
    auto* provider = AddInactive<Flumo::EffectProvider>("Holder", holder);
    provider->to = true;
    provider->isSetActive = true;
    holder->SetActive(true);
    EXPECT_FALSE(provider->Tweener().IsActive());
    world.Step();
    provider->Stop();
    EXPECT_TRUE(holder->activeSelf());
}

// The provider sits on the effect's own object: stopping it switches that
// object off, whose OnDisable stops the provider again mid-stop; and an effect
// that switches its own object off when its tween completes stops the provider
// from inside that object's deactivation.
TEST_F(EffectProviderTest, StoppingItsOwnObjectReentersSafelyAndNeverReactivates) {
    for (const bool deactivateDirectly : {false, true}) {
        SCOPED_TRACE(deactivateDirectly ? "object switched off on completion" : "Stop on completion");
        system = MakeSystem("Effect", false);
        GameObject* effect = system->gameObject();
        auto* provider = effect->AddComponent<Flumo::EffectProvider>();
        provider->particleSystem = system;
        provider->to = true;
        provider->isSetActive = true;
        provider->settings.duration = 0.2f;
        provider->settings.eventCompleted.AddListener([provider, effect, deactivateDirectly] {
            if (deactivateDirectly)
                effect->SetActive(false);
            else
                provider->Stop();
        });
        effect->SetActive(true);

        world.Step();
        EXPECT_TRUE(system->isPlaying());
        world.StepSeconds(0.3f);  // the tween completes and stops from inside its own update
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_FALSE(system->isPlaying());
        world.Step(30);
        EXPECT_FALSE(effect->activeSelf());

        // Played again by enabling, then stopped from outside.
        effect->SetActive(true);
        world.Step();
        EXPECT_TRUE(system->isPlaying());
        provider->Stop();
        EXPECT_FALSE(effect->activeSelf());
        world.Step(30);
        EXPECT_FALSE(effect->activeSelf());
    }
    EXPECT_EQ(GuardWarnings(), 0);
}

} // namespace
} // namespace FlumoTest
