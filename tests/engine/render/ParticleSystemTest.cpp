/*
 * Plays particle systems in a test world that advances 60 frames a second and checks their counts,
 * times, states and drawn batches. MakeSystem leaves its object inactive so that a test can fill
 * in the modules first; activating the object then starts the play, unless playOnAwake is off.
 * After that the world's steps emit, age and remove particles and carry out the stop action. Most
 * expected numbers follow from the frame count, the emission rate and the lifetime.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scenes/Instantiate.h"
#include "engine/testing/World.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

// Counts how often its object is switched off.
class DisableCounter : public engine::Behaviour {
    ENGINE_OBJECT(DisableCounter, engine::Behaviour, "Tests", 0)
public:
    int disables = 0;

protected:
    void OnDisable() override { ++disables; }
};

// The world steps all systems a test makes, so tests with several systems compare them at the same
// frame.
class ParticleSystemTest : public ::testing::Test {
protected:
    engine::testing::World world;

    // A system on a fresh inactive object, so a test sets it up before it plays.
    ParticleSystem* MakeSystem(const char* name, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        // Has to come before AddComponent: on an active object the system would wake at once and
        // start playing with its default settings.
        go->SetActive(false);
        return go->AddComponent<ParticleSystem>();
    }

    // One burst of `count` particles at the start of a single cycle.
    static void MakeBurst(ParticleSystem* system, int count, float lifetime) {
        // Without looping the play can end, which the stop actions wait for. The steady rate is
        // set to zero so that the burst is the only source and counts are exact.
        system->main.loop = false;
        system->main.duration = 0.2f;
        system->main.startLifetime = lifetime;
        system->emission.rateOverTime = 0.0f;
        system->emission.bursts = {engine::ParticleBurst(0.0f, count)};
    }

    // Copies the particles, because the next step changes those the system holds.
    static std::vector<engine::Particle> Snapshot(const ParticleSystem* system) {
        return {system->particles().begin(), system->particles().end()};
    }
};

TEST_F(ParticleSystemTest, BurstWithStopActionDisableSwitchesItsObjectOffOnceWhenTheLastParticleDies) {
    ParticleSystem* system = MakeSystem("Burst");
    MakeBurst(system, 10, 0.5f);
    system->main.stopAction = engine::ParticleSystemStopAction::Disable;
    // Sits on the same object as the system, so it counts the times the stop action switches that
    // object off.
    auto* counter = system->gameObject()->AddComponent<DisableCounter>();
    system->gameObject()->SetActive(true);  // plays on awake

    world.Step();
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_TRUE(system->isPlaying());

    // Starts at 1 for the step already made above. The limit of 60 ends the loop should the
    // particles never die.
    int frames = 1;
    while (system->particleCount() > 0 && frames < 60) {
        EXPECT_TRUE(system->gameObject()->activeSelf()) << "frame " << frames;
        world.Step();
        ++frames;
    }
    EXPECT_EQ(system->particleCount(), 0);
    // A lifetime of 0.5 s is 30 frames, and the tolerance of one and a half frames accepts 29 to
    // 31.
    EXPECT_NEAR(frames / 60.0f, 0.5f, 1.5f / 60.0f);
    EXPECT_FALSE(system->gameObject()->activeSelf());  // in the frame the last one died
    // Ten more frames show that the finished play does not trigger its action again.
    world.Step(10);
    EXPECT_EQ(counter->disables, 1);

    // A pooled effect spawned again plays again by playOnAwake, and ends again.
    system->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(system->particleCount(), 10);
    // Longer than both the 0.5 s lifetime and the 0.2 s duration, so the second play ends as well.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(system->gameObject()->activeSelf());
    EXPECT_EQ(counter->disables, 2);
}

TEST_F(ParticleSystemTest, ACloneKeepsTheSettingsAndStartsItsOwnPlay) {
    ParticleSystem* original = MakeSystem("Original");
    MakeBurst(original, 5, 2.0f);
    original->gameObject()->SetActive(true);
    // Half a second in: the burst is long past, and with a lifetime of 2 s all five particles are
    // still alive.
    world.Step(30);
    ASSERT_EQ(original->particleCount(), 5);

    ParticleSystem* clone = engine::Instantiate(original);
    EXPECT_EQ(clone->emission.bursts.size(), 1u);
    EXPECT_EQ(clone->particleCount(), 0);  // particles are not copied
    EXPECT_TRUE(clone->isPlaying());       // woken active: plays on awake
    world.Step();
    EXPECT_EQ(clone->particleCount(), 5);
    // The clone counts from its own start, one frame ago, while the original is already 31 frames
    // in.
    EXPECT_NEAR(clone->time(), 1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(original->particleCount(), 5);
}

TEST_F(ParticleSystemTest, OtherStopActionsRunOncePerPlay) {
    ParticleSystem* callback = MakeSystem("Callback");
    MakeBurst(callback, 3, 0.1f);
    callback->main.stopAction = engine::ParticleSystemStopAction::Callback;
    int stops = 0;
    callback->stopped.Add([&] { ++stops; });
    ParticleSystem* destroyed = MakeSystem("Destroyed");
    MakeBurst(destroyed, 3, 0.1f);
    destroyed->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    // The raw pointer must not be used once the object is destroyed. The Ref turns false instead,
    // so it can be tested afterwards.
    const engine::Ref<GameObject> destroyedObject(destroyed->gameObject());
    callback->gameObject()->SetActive(true);
    destroyed->gameObject()->SetActive(true);

    // The particles live 0.1 s and the cycle lasts 0.2 s, so both plays are over well within this
    // time. The remaining frames would show an action that ran twice.
    world.StepSeconds(0.5f);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(destroyedObject);
    EXPECT_TRUE(callback->isStopped());

    // Stopping with clear ends the play at once: the action follows in the next pass.
    callback->Play();
    world.Step();
    callback->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(callback->particleCount(), 0);
    // Stop itself does not raise the event; the count moves only with the step that follows.
    EXPECT_EQ(stops, 1);
    world.Step();
    EXPECT_EQ(stops, 2);
}

TEST_F(ParticleSystemTest, PlayOnAPlayingSystemKeepsItsTime) {
    ParticleSystem* system = MakeSystem("Looping");
    system->gameObject()->SetActive(true);
    world.Step(30);
    const float before = system->time();
    EXPECT_NEAR(before, 0.5f, 1e-3f);
    system->Play();
    world.Step();
    // A restart would put the time back to about one frame, far below the 0.5 s reached before.
    EXPECT_GT(system->time(), before);
}

TEST_F(ParticleSystemTest, PlayReachesChildSystemsButNotInactiveOnes) {
    ParticleSystem* parent = MakeSystem("Parent");
    // Play on awake is off for all three, so whatever plays below was started by a call in this
    // test.
    parent->main.playOnAwake = false;
    ParticleSystem* child = MakeSystem("Child", parent->transform());
    child->main.playOnAwake = false;
    ParticleSystem* hidden = MakeSystem("Hidden", parent->transform());
    hidden->main.playOnAwake = false;
    parent->gameObject()->SetActive(true);
    child->gameObject()->SetActive(true);

    // With false the call stays on this system, and the active child is left alone.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // Ends the first play, so that the next call starts from a stopped parent and has to reach the
    // child as well.
    parent->Stop();
    parent->Play();
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());  // its object is inactive
    // Asking the hidden system directly makes no difference while its object is inactive.
    hidden->Play();
    EXPECT_FALSE(hidden->isPlaying());
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesAllButUnscaledSystems) {
    ParticleSystem* scaled = MakeSystem("Scaled");
    ParticleSystem* unscaled = MakeSystem("Unscaled");
    unscaled->main.useUnscaledTime = true;
    scaled->gameObject()->SetActive(true);
    unscaled->gameObject()->SetActive(true);
    world.Step(12);
    // Copied before time is frozen, to compare each particle's position and remaining lifetime
    // afterwards.
    const auto frozen = Snapshot(scaled);
    const float scaledTime = scaled->time();
    const float unscaledTime = unscaled->time();

    world.SetTimeScale(0.0f);
    world.Step(12);
    EXPECT_FLOAT_EQ(scaled->time(), scaledTime);
    // An assert, because the loop below indexes both lists by the same count.
    ASSERT_EQ(scaled->particleCount(), static_cast<int>(frozen.size()));
    for (std::size_t i = 0; i < frozen.size(); ++i) {
        EXPECT_EQ(scaled->particles()[i].position, frozen[i].position);
        EXPECT_FLOAT_EQ(scaled->particles()[i].remainingLifetime, frozen[i].remainingLifetime);
    }
    // Twelve frames at 60 a second are 0.2 s, which the unscaled system gains although the time
    // scale is zero.
    EXPECT_NEAR(unscaled->time(), unscaledTime + 0.2f, 1e-3f);
}

TEST_F(ParticleSystemTest, OneSeedGivesTheSameParticlesEveryPlay) {
    // The given seed counts only with the automatic one off. Speed, size and colour are ranges and
    // the shape is a circle, so particles depend on the random draws; with constant settings two
    // different seeds could give equal particles.
    auto configure = [](ParticleSystem* system, unsigned seed) {
        system->main.useAutoRandomSeed = false;
        system->main.randomSeed = seed;
        system->main.startSpeed = engine::MinMaxFloat(1.0f, 5.0f);
        system->main.startSize = engine::MinMaxFloat(0.5f, 2.0f);
        system->main.startColor = engine::MinMaxColor(engine::Color::red, engine::Color::blue);
        system->emission.rateOverTime = 50.0f;
        system->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    };
    ParticleSystem* first = MakeSystem("First");
    ParticleSystem* second = MakeSystem("Second");
    ParticleSystem* other = MakeSystem("Other");
    configure(first, 42);
    configure(second, 42);
    configure(other, 7);
    for (ParticleSystem* system : {first, second, other}) system->gameObject()->SetActive(true);
    world.Step(20);
    const auto played = Snapshot(first);
    // Twenty frames at 50 a second emit about 16 particles. The check keeps two empty lists from
    // passing as equal.
    ASSERT_GT(played.size(), 5u);

    // Compares positions and sizes exactly, without a tolerance, since one seed has to repeat the
    // same arithmetic. The sizes of the lists are compared first, so the loop stays inside both.
    auto same = [](const std::vector<engine::Particle>& a, const std::vector<engine::Particle>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i].position == b[i].position) || a[i].startSize != b[i].startSize) return false;
        return true;
    };
    EXPECT_TRUE(same(Snapshot(second), played));
    // Another seed must differ, which also proves that the comparison is able to fail.
    EXPECT_FALSE(same(Snapshot(other), played));

    // Clearing matters: old particles would otherwise stay among the new ones, and Play on a
    // system still playing would not start it over.
    first->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    first->Play();
    world.Step(20);
    EXPECT_TRUE(same(Snapshot(first), played));
}

TEST_F(ParticleSystemTest, StoppingEmptiesAtOnceOrLetsParticlesLiveOut) {
    ParticleSystem* system = MakeSystem("Stopping");
    system->main.startLifetime = 1.0f;
    system->emission.rateOverTime = 30.0f;
    system->gameObject()->SetActive(true);
    // 0.75 s at 30 a second gives about 22 particles, and none has reached its lifetime of 1 s
    // yet.
    world.Step(45);
    const int living = system->particleCount();
    ASSERT_GT(living, 20);

    system->Stop();  // emitting only
    EXPECT_FALSE(system->isEmitting());
    EXPECT_FALSE(system->isPlaying());
    // By now 1.25 s have passed, so the particles born in the first quarter second are gone and
    // the later ones remain.
    world.Step(30);
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_LT(system->particleCount(), living);  // ageing on, no newcomers
    // Longer than any remaining lifetime. Only when the last particle is gone does the system
    // count as stopped, though it stopped playing at once.
    world.StepSeconds(1.0f);
    EXPECT_TRUE(system->isStopped());

    system->Play();
    world.Step(30);
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, BurstCyclesDelayAndCapacity) {
    ParticleSystem* system = MakeSystem("Bursts");
    // Long enough that no particle dies during the test, so the counts only add up what was
    // emitted.
    system->main.startLifetime = 10.0f;
    system->main.startDelay = 0.1f;
    system->emission.rateOverTime = 0.0f;
    // Three particles at a time, in three cycles 0.1 s apart: at 0, 0.1 and 0.2 s after the start
    // delay.
    system->emission.bursts = {engine::ParticleBurst(0.0f, 3, 3, 3, 0.1f)};
    system->gameObject()->SetActive(true);

    world.StepSeconds(0.05f);
    EXPECT_EQ(system->particleCount(), 0);  // still waiting its start delay
    world.StepSeconds(0.2f);                // 0.15 s into the cycle: two of three cycles
    EXPECT_EQ(system->particleCount(), 6);
    // The third cycle is past by now, which makes 3 * 3 = 9, and no fourth follows.
    world.StepSeconds(1.0f);
    EXPECT_EQ(system->particleCount(), 9);

    system->main.maxParticles = 4;
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->Play();
    // All three cycles are due again and ask for nine particles, but the capacity stops the count
    // at four. Emit called by hand below is held to the same limit.
    world.StepSeconds(0.5f);
    EXPECT_EQ(system->particleCount(), 4);
    system->Emit(3);
    EXPECT_EQ(system->particleCount(), 4);
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* system = MakeSystem("Paused");
    system->gameObject()->SetActive(true);
    world.Step(6);
    system->Pause();
    const float at = system->time();
    world.Step(6);
    EXPECT_TRUE(system->isPaused());
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FLOAT_EQ(system->time(), at);
    system->Play();
    world.Step();
    // Six frames were played before the pause, so a play started anew would stand at one frame and
    // fail this.
    EXPECT_GT(system->time(), at);

    // Simulate fast-forwards from a fresh play and leaves the system paused.
    system->Simulate(0.5f);
    EXPECT_TRUE(system->isPaused());
    EXPECT_NEAR(system->time(), 0.5f, 1e-4f);
    // Half a second at ten a second makes five; four is accepted because the last one falls right
    // on the end of the span.
    EXPECT_GE(system->particleCount(), 4);  // ten a second
    EXPECT_LE(system->particleCount(), 5);
}

TEST_F(ParticleSystemTest, SpaceDecidesWhetherParticlesFollowTheTransform) {
    auto emitOne = [&](const char* name, engine::ParticleSystemSimulationSpace space) {
        ParticleSystem* system = MakeSystem(name);
        system->main.playOnAwake = false;
        system->main.simulationSpace = space;
        system->main.startSpeed = 0.0f;
        // With no shape and no speed the particle starts exactly at the emitter and stays there,
        // so only the simulation space decides where it is seen.
        system->shape.enabled = false;
        system->gameObject()->AddComponent<engine::ParticleSystemRenderer>();
        system->gameObject()->SetActive(true);
        system->Emit(1);
        // Moved after the particle was emitted and without a step in between. A local particle is
        // carried along to x = 10, while one in world space stays at the origin where it was born.
        system->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        return system->gameObject()->GetComponent<engine::ParticleSystemRenderer>()->bounds().center;
    };
    EXPECT_EQ(emitOne("Local", engine::ParticleSystemSimulationSpace::Local), Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(emitOne("World", engine::ParticleSystemSimulationSpace::World), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(ParticleSystemTest, GravityAndOverLifetimeModulesShapeEachParticle) {
    ParticleSystem* system = MakeSystem("Shaped");
    system->main.playOnAwake = false;
    system->main.startSpeed = 0.0f;
    system->main.startLifetime = 1.0f;
    system->main.startSize = 2.0f;
    system->main.gravityModifier = 1.0f;
    system->shape.enabled = false;
    system->sizeOverLifetime.enabled = true;
    system->sizeOverLifetime.size = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system->colorOverLifetime.enabled = true;
    system->colorOverLifetime.color = engine::Gradient{{0.0f, engine::Color::white}, {1.0f, engine::Color::clear}};
    system->velocityOverLifetime.enabled = true;
    system->velocityOverLifetime.linear = Vector3(1.0f, 0.0f, 0.0f);
    system->rotationOverLifetime.enabled = true;
    system->rotationOverLifetime.angularVelocity = 90.0f;
    auto* renderer = system->gameObject()->AddComponent<engine::ParticleSystemRenderer>();
    system->gameObject()->SetActive(true);
    system->Emit(1);
    // Exactly half of the 1 s lifetime, so each module is read at its middle: 1 * 0.5 = 0.5 along
    // x, 90 * 0.5 = 45 degrees, size 2 * 0.5 = 1 and alpha halfway from 1 to 0.
    world.StepSeconds(0.5f);

    const engine::Particle& particle = system->particles()[0];
    EXPECT_NEAR(particle.position.x, 0.5f, 1e-3f);
    EXPECT_LT(particle.velocity.y, -4.8f);  // 9.81 * 0.5 downwards
    EXPECT_NEAR(particle.rotation, 45.0f, 1e-2f);
    EXPECT_NEAR(system->CurrentSize(particle), 1.0f, 1e-3f);
    EXPECT_NEAR(system->CurrentColor(particle).a, 0.5f, 1e-3f);

    engine::DrawBatchList batches;
    renderer->AppendBatches(batches);
    // Asserts, because the lines below index the first batch and its first vertex.
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].vertices.size(), 4u);
    // A unit quad turned by 45 degrees: its corners lie 0.707 from the centre, on the axes.
    const Vector3 corner = batches[0].vertices[0].position - particle.position;
    // Half the diagonal of a square of side 1 is 0.7071. After the turn by 45 degrees this corner
    // is straight above or below the centre, so its x offset is zero.
    EXPECT_NEAR(corner.magnitude(), 0.7071f, 1e-3f);
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    // The alpha of 0.5 becomes 127.5 in eight bits, hence the tolerance of one.
    EXPECT_NEAR(batches[0].vertices[0].color.a, 128, 1);
}

TEST_F(ParticleSystemTest, RendererBatchJoinsTheCameraDrawList) {
    GameObject* cameraObject = GameObject::Create("Camera");
    // Set back along z, so that the particles at the origin are not at the camera's own position.
    cameraObject->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    ParticleSystem* system = MakeSystem("Sparks");
    MakeBurst(system, 4, 1.0f);
    system->gameObject()->AddComponent<engine::ParticleSystemRenderer>();
    system->gameObject()->SetActive(true);
    world.Step();

    const auto batches = engine::Renderer::CollectBatches(*camera);
    ASSERT_EQ(batches.size(), 1u);
    // Each particle is a quad of 4 vertices and 6 indices, so four particles make 16 and 24, all
    // in a single batch.
    EXPECT_EQ(batches[0].vertices.size(), 16u);
    EXPECT_EQ(batches[0].indices.size(), 24u);
}

} // namespace
