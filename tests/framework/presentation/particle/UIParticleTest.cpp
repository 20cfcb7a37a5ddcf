/*
 * Exercises the UI effect spawner from request to completion: pooled copies fly from a source to a
 * target and a callback reports the end of the burst. The fixture builds a root UI, a module hub
 * and the spawner; a test then installs settings with Use, spawns, and steps a simulated clock
 * before it looks at the copies, the pool and the callback count. Use comes before a spawn because
 * a spawn looks up its timings and its holder by effect name. The last test works without the
 * fixture and lets the hub initialise the spawner from configuration.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/math/Vector3.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/ModuleType.h"
#include "framework/presentation/RootUI.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/particle/UIParticle.h"
#include "framework/presentation/particle/UIParticleSO.h"
#include "framework/services/pooling/PoolManager.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace {

using Kivo::EffectSetting;
using Kivo::MinMaxFloat;
using Kivo::TypeMove;
using Kivo::UIParticle;
using Spawn = UIParticle::ETypeSpawn;

constexpr const char* kEffect = "coin_test";
const engine::Vector3 kSource(100.0f, 200.0f, 0.0f);
const engine::Vector3 kTarget(900.0f, 1700.0f, 0.0f);

bool Near(engine::Vector3 a, engine::Vector3 b, float tolerance = 0.01f) {
    return (a - b).magnitude() <= tolerance;
}

// The timings of a typical coin flight: completion 0.5 + 0.1 + 0.6 + 0.05 - 0.1 = 1.15 s after the start.
EffectSetting CoinSetting() {
    EffectSetting setting;
    setting.name = kEffect;
    setting.numberOfEffects = 20;
    setting.sphereRadius = 50.0f;
    // The middles of these four ranges are the 0.5, 0.1, 0.6 and 0.05 of the sum above, while a
    // single copy may draw any value in between. Changing a range moves the completion and upsets
    // the step lengths the tests use.
    setting.timeDrop = MinMaxFloat(0.4f, 0.6f);
    setting.delayDrop = MinMaxFloat(0.0f, 0.2f);
    setting.timeMove = MinMaxFloat(0.5f, 0.7f);
    setting.delayMove = MinMaxFloat(0.0f, 0.1f);
    return setting;
}

// A root UI on an overlay canvas, a hub with the pool and UI modules, and the
// spawner under the root; the source and target are UI objects of the canvas.
class UIParticleTest : public ::testing::Test {
protected:
    // The spawner is handed to the root before the hub is created, so the UI module starts with it
    // in place.
    void SetUp() override {
        scene = PresentationTest::BuildRootScene();
        particle = engine::GameObject::Create("UIParticle", scene.root->transform())->AddComponent<UIParticle>();
        scene.root->SetParticle(particle);
        modules = std::make_unique<Kivo::MainModules>();
        modules->SetModules(Kivo::ModuleType::PoolManager | Kivo::ModuleType::UIManager);
        Kivo::MainBuilder::CreateHub(modules.get(), nullptr);
        // A fatal failure in SetUp keeps the test body from running, which matters because Flying
        // dereferences the pool without a check.
        ASSERT_NE(Kivo::Main::Pool(), nullptr);
        from = MakePoint("From", kSource);
        to = MakePoint("To", kTarget);
        prefab = engine::GameObject::CreateUI("Coin");
    }

    engine::Transform* MakePoint(const char* name, engine::Vector3 position) {
        engine::GameObject* point = engine::GameObject::CreateUI(name, scene.root->transform());
        point->transform()->SetPosition(position);
        return point->transform();
    }

    // May be called again within a test: the new asset replaces and frees the earlier one, and the
    // spawner is initialised anew. The member keeps the asset alive after the call, since the
    // spawner is given a bare pointer.
    void Use(std::vector<EffectSetting> settings) {
        asset = std::make_unique<Kivo::UIParticleSO>();
        asset->SetEffectSettings(std::move(settings));
        particle->Initialize(asset.get());
    }

    // Captures the counter by reference, so the integer has to outlive the steps that may run the
    // callback.
    std::function<void()> Counter(int& count) {
        return [&count] { ++count; };
    }

    // Shorthand for a request between the fixture's two points. A num of -1 leaves the count to
    // the setting, 20 with CoinSetting, and the returned list lets a test follow the copies after
    // they have gone back to the pool.
    std::shared_ptr<Kivo::SpawnedEffects> Burst(int num = -1, std::function<void()> done = nullptr,
                                                Spawn mode = Spawn::UIToUI) {
        return particle->Spawn(mode, kEffect, prefab, from, to, num, std::move(done));
    }

    // Counts the active instances of the whole pool, which equals the copies in flight as long as
    // nothing else takes from it.
    size_t Flying() const { return Kivo::Main::Pool()->CountActiveInstances(); }

    // A step is 1/80 s, or 0.0125 s, so the completion at 1.15 s falls on step 92. Declared first,
    // the world is built before the members below and destroyed after them.
    engine::testing::World world{1.0f / 80.0f};
    PresentationTest::RootScene scene;
    UIParticle* particle = nullptr;
    std::unique_ptr<Kivo::MainModules> modules;
    std::unique_ptr<Kivo::UIParticleSO> asset;
    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;
    engine::GameObject* prefab = nullptr;
};

// Holders keep the order of the settings, which other tests rely on when they take holder 0.
TEST_F(UIParticleTest, InitializeMakesOneHolderPerSettingUnderTheCanvas) {
    EffectSetting second = CoinSetting();
    second.name = "star";
    Use({CoinSetting(), second});
    ASSERT_EQ(particle->ParentEffects().size(), 2u);
    EXPECT_EQ(particle->ParentEffects()[0]->name(), kEffect);
    EXPECT_EQ(particle->ParentEffects()[1]->name(), "star");
    EXPECT_EQ(particle->ParentEffects()[0]->transform()->parent(), scene.canvas->transform());
    EXPECT_TRUE(Near(particle->ParentEffects()[1]->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f)));
}

// Follows one burst through its life: copies stand at the source at once, the callback comes
// between 1.12 s and 1.18 s, the last copy lands by 1.6 s, and a later burst takes the same copies
// out of the pool again.
TEST_F(UIParticleTest, BurstFliesPooledCopiesToTheTargetAndCompletesOnce) {
    Use({CoinSetting()});
    int completed = 0;
    auto copies = Burst(-1, Counter(completed));
    ASSERT_NE(copies, nullptr);
    ASSERT_EQ(copies->size(), 20u);
    engine::GameObject* holder = particle->ParentEffects()[0].Get();
    // Nothing has stepped yet, so these checks show that Spawn itself places, parents and
    // activates the copies.
    for (const auto& copy : *copies) {
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), holder->transform());
        EXPECT_TRUE(Near(copy->transform()->position(), kSource));
        EXPECT_TRUE(Kivo::Main::Pool()->IsSpawned(copy.Get()));
    }
    EXPECT_NE(Kivo::Main::Pool()->FindPool("UIEffect", prefab), nullptr);

    // 1.12 s stops just short of the expected 1.15 s and the next 0.06 s carries the clock to 1.18
    // s, so the two checks enclose the callback within a few steps.
    world.StepSeconds(1.12f);
    EXPECT_EQ(completed, 0);
    world.StepSeconds(0.06f);
    EXPECT_EQ(completed, 1);

    // The longest flight: 0.2 + 0.6 drop, 0.1 + 0.7 move.
    world.StepSeconds(0.5f);
    // The clock stands at 1.68 s, past the worst case of 1.6 s, so the result does not depend on
    // the random draws.
    EXPECT_EQ(Flying(), 0u);
    for (const auto& copy : *copies) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_TRUE(Near(copy->transform()->position(), kTarget));
    }
    world.StepSeconds(2.0f);
    EXPECT_EQ(completed, 1);

    // A second burst reuses the returned copies.
    auto again = Burst(5);
    ASSERT_EQ(again->size(), 5u);
    for (const auto& copy : *again)
        EXPECT_NE(std::find(copies->begin(), copies->end(), copy), copies->end());
}

// Flights and the wait for completion both run on scaled time. The 3 s spent at scale 0 add
// nothing, and the burst carries on from 0.3 s when the scale returns to 1.
TEST_F(UIParticleTest, TimeScaleZeroFreezesTheFlightAndTheCompletion) {
    Use({CoinSetting()});
    int completed = 0;
    auto copies = Burst(4, Counter(completed));
    // No landing is due yet: the shortest possible flight is 0.4 + 0.5 = 0.9 s.
    world.StepSeconds(0.3f);
    std::vector<engine::Vector3> frozen;
    for (const auto& copy : *copies) frozen.push_back(copy->transform()->position());
    world.SetTimeScale(0.0f);
    world.StepSeconds(3.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Flying(), 4u);
    for (size_t i = 0; i < copies->size(); ++i) EXPECT_TRUE(Near((*copies)[i]->transform()->position(), frozen[i]));
    world.SetTimeScale(1.0f);
    world.StepSeconds(2.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Flying(), 0u);
}

// The wait for completion is filed under a key that includes both ends. The second burst takes
// over the key at 0.5 s, before the first would complete at 1.15 s, and the first callback is lost
// with it. The flights are not tied to the key, so the earlier copies still land.
TEST_F(UIParticleTest, RespawnBetweenTheSameEndsDropsTheEarlierCompletion) {
    Use({CoinSetting()});
    int first = 0;
    int second = 0;
    auto earlier = Burst(3, Counter(first));
    world.StepSeconds(0.5f);
    auto later = Burst(3, Counter(second));
    world.StepSeconds(3.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The earlier copies still arrive and go back to the pool.
    EXPECT_EQ(Flying(), 0u);
    for (const auto& copy : *earlier) EXPECT_TRUE(Near(copy->transform()->position(), kTarget));

    // Other ends make another key: both complete.
    int third = 0;
    int fourth = 0;
    engine::Transform* otherTarget = MakePoint("Other", engine::Vector3(500.0f, 500.0f, 0.0f));
    Burst(2, Counter(third));
    particle->Spawn(Spawn::UIToUI, kEffect, prefab, from, otherTarget, 2, Counter(fourth));
    world.StepSeconds(3.0f);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(fourth, 1);
}

// Keeps the table of running waits from growing with each spawn: an entry has to go when its burst
// finishes.
TEST_F(UIParticleTest, FinishedBurstsForgetTheirKeys) {
    Use({CoinSetting()});
    engine::Transform* otherTarget = MakePoint("Other", engine::Vector3(500.0f, 500.0f, 0.0f));
    Burst(2);
    world.StepSeconds(0.5f);
    Burst(2);  // replaces the first under the same key
    particle->Spawn(Spawn::UIToUI, kEffect, prefab, from, otherTarget, 2);
    // Three bursts were started under two keys, since the second took the place of the first.
    EXPECT_EQ(particle->ActiveRoutines().size(), 2u);
    world.StepSeconds(3.0f);
    EXPECT_TRUE(particle->ActiveRoutines().empty());

    // A burst that ends at once (no setting of that name) leaves nothing either.
    particle->Spawn(Spawn::UIToUI, "missing", prefab, from, to, 1);
    world.Step(2);
    EXPECT_TRUE(particle->ActiveRoutines().empty());
}

// Zero and negative numbers both fall back to the setting: 0 and -1 give 5 copies, while 3 gives
// 3.
TEST_F(UIParticleTest, CountComesFromTheSettingUnlessAPositiveNumberIsAsked) {
    EffectSetting setting = CoinSetting();
    setting.numberOfEffects = 5;
    Use({setting});
    struct Case {
        int num;
        size_t expected;
    };
    for (const Case& c : {Case{0, 5u}, Case{-1, 5u}, Case{3, 3u}}) {
        auto copies = Burst(c.num);
        ASSERT_NE(copies, nullptr);
        EXPECT_EQ(copies->size(), c.expected) << "num " << c.num;
        world.StepSeconds(2.0f);
    }
}

// The prefab is scaled to 2 so that keeping and resetting can be told apart: the flat copy comes
// out at 1, the three-dimensional one at 2.
TEST_F(UIParticleTest, OnlyThreeDimensionalBurstsKeepTheCopiesScale) {
    Use({CoinSetting()});
    prefab->transform()->SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
    auto flat = Burst(1);
    auto deep = particle->Spawn(Spawn::WorldToWorld3D, kEffect, prefab, to, from, 1);
    ASSERT_EQ(flat->size(), 1u);
    ASSERT_EQ(deep->size(), 1u);
    EXPECT_TRUE(Near((*flat)[0]->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near((*deep)[0]->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 2.0f)));
}

// The start scale is applied within the spawn, before a step, and the move's target scale is what
// remains after landing. Drop end and move start are both 1.5, so the size does not jump between
// the two phases.
TEST_F(UIParticleTest, DropAndMoveScaleFromTheirStartToTheirEnd) {
    EffectSetting setting = CoinSetting();
    setting.isScaleDrop = true;
    setting.scaleDropStart = 0.2f;
    setting.scaleDropEnd = 1.5f;
    setting.isScaleMove = true;
    setting.scaleMoveStart = 1.5f;
    setting.scaleMoveTarget = 0.5f;
    Use({setting});
    auto copies = Burst(3);
    for (const auto& copy : *copies) EXPECT_TRUE(Near(copy->transform()->localScale(), engine::Vector3(0.2f, 0.2f, 0.2f)));
    world.StepSeconds(2.0f);
    for (const auto& copy : *copies) EXPECT_TRUE(Near(copy->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f)));
}

// Expects the same outcome from each kind of movement: copies on the target and back in the pool,
// one completion and no complaint about way points. The two ends are added to the authored points,
// so one Beziers point makes 3 and two CatmullRom points make 4, counts that those curves accept.
TEST_F(UIParticleTest, EveryPathKindEndsOnTheTarget) {
    struct Case {
        TypeMove kind;
        std::vector<engine::Vector3> paths;
        int pointsCount;
    };
    const std::vector<Case> cases = {
        {TypeMove::Straight, {}, 10},
        {TypeMove::Beziers, {engine::Vector3(300.0f, 900.0f, 0.0f)}, 10},  // with both ends: 3 points
        {TypeMove::CatmullRom, {engine::Vector3(300.0f, 900.0f, 0.0f), engine::Vector3(600.0f, 1200.0f, 0.0f)}, 10},
        {TypeMove::Path, {engine::Vector3(300.0f, 900.0f, 0.0f)}, 10},
        {TypeMove::DoJump, {}, 10},
        {TypeMove::Around, {}, 10},
        {TypeMove::Sin, {}, 10},
        {TypeMove::Sin, {}, 1},  // below the editor's minimum: the two ends alone
    };
    for (const Case& c : cases) {
        EffectSetting setting = CoinSetting();
        // Without the drop a flight takes at most 0.1 + 0.7 = 0.8 s, well within the 1.5 s stepped
        // below.
        setting.isDrop = false;
        setting.typeMove = c.kind;
        // The list sits behind a shared pointer, so the setting copied into the asset refers to
        // the same list. That is how the last check would notice a spawn that added the ends to
        // it.
        setting.paths = std::make_shared<std::vector<engine::Vector3>>(c.paths);
        setting.pointsCount = c.pointsCount;
        setting.jumpPower = MinMaxFloat(100.0f, 200.0f);
        setting.jumpNumber = 2;
        setting.height = MinMaxFloat(50.0f, 100.0f);
        setting.midPointOffsetX = MinMaxFloat(-100.0f, 100.0f);
        Use({setting});
        int completed = 0;
        auto copies = Burst(3, Counter(completed));
        ASSERT_EQ(copies->size(), 3u);
        world.StepSeconds(1.5f);
        EXPECT_EQ(completed, 1) << static_cast<int>(c.kind);
        EXPECT_EQ(Flying(), 0u) << static_cast<int>(c.kind);
        for (const auto& copy : *copies)
            EXPECT_TRUE(Near(copy->transform()->position(), kTarget, 0.1f))
                << static_cast<int>(c.kind) << " ";
        EXPECT_FALSE(world.logs().Contains("paths must contain")) << static_cast<int>(c.kind);
        // The authored list stays as authored.
        EXPECT_EQ(*setting.paths, c.paths);
    }
}

// With the two ends added, two Beziers points make 4, which is no multiple of 3, and one
// CatmullRom point makes 3, below the required 4.
TEST_F(UIParticleTest, BadWayPointCountsReturnTheCopiesAndCompleteOnce) {
    struct Case {
        TypeMove kind;
        std::vector<engine::Vector3> paths;
        const char* error;
    };
    const std::vector<Case> cases = {
        {TypeMove::Beziers, {engine::Vector3(300.0f, 900.0f, 0.0f), engine::Vector3(400.0f, 900.0f, 0.0f)},
         "CubicBezier paths must contain waypoints in multiple of 3"},
        {TypeMove::CatmullRom, {engine::Vector3(300.0f, 900.0f, 0.0f)},
         "CatmullRom paths must contain at least 4 waypoints"},
    };
    for (const Case& c : cases) {
        EffectSetting setting = CoinSetting();
        setting.isDrop = false;
        setting.typeMove = c.kind;
        setting.paths = std::make_shared<std::vector<engine::Vector3>>(c.paths);
        Use({setting});
        int completed = 0;
        auto copies = Burst(3, Counter(completed));
        // One error for each of the three copies, logged within the spawn call. The copies are
        // back in the pool when it returns, but the callback still waits for the clock.
        EXPECT_EQ(world.logs().CountContaining(c.error), 3);
        EXPECT_EQ(Flying(), 0u);
        EXPECT_EQ(completed, 0);
        world.StepSeconds(1.5f);
        EXPECT_EQ(completed, 1);
        world.logs().Clear();
    }
}

// There are two kinds of refusal: a null prefab or a null source gives a null result, whereas an
// unknown name or an inactive holder gives an empty list. With the empty list the callback is
// dropped too, so a caller cannot wait for it.
TEST_F(UIParticleTest, BadRequestsSpawnNothing) {
    Use({CoinSetting()});
    EXPECT_EQ(particle->Spawn(Spawn::UIToUI, kEffect, nullptr, from, to), nullptr);
    EXPECT_TRUE(world.logs().Contains("Effect prefab is null, please assign a prefab to spawn effect."));
    EXPECT_EQ(particle->Spawn(Spawn::UIToUI, kEffect, prefab, nullptr, to), nullptr);

    int completed = 0;
    auto unknown = particle->Spawn(Spawn::UIToUI, "missing", prefab, from, to, 3, Counter(completed));
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->empty());

    particle->ParentEffects()[0]->SetActive(false);
    auto hidden = Burst(3, Counter(completed));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->empty());
    world.StepSeconds(3.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Flying(), 0u);
}

TEST_F(UIParticleTest, ARequestRecordSpawnsLikeTheArguments) {
    Use({CoinSetting()});
    int completed = 0;
    Kivo::ParticleSetup setup;
    setup.name = kEffect;
    setup.prefab = prefab;
    setup.from = from;
    setup.to = to;
    setup.num = 2;
    setup.onCompleted = Counter(completed);
    auto copies = particle->Spawn(setup);
    ASSERT_EQ(copies->size(), 2u);
    world.StepSeconds(2.0f);
    EXPECT_EQ(completed, 1);
}

// The wait for the callback depends on the spawner's object: switching that off before the first
// step drops the callback for good.
TEST_F(UIParticleTest, StoppedHostNeverCompletes) {
    Use({CoinSetting()});
    int completed = 0;
    Burst(2, Counter(completed));
    particle->gameObject()->SetActive(false);
    world.StepSeconds(3.0f);
    EXPECT_EQ(completed, 0);
}

// The copies land first, so destruction is tested on inactive copies lying in the pool. An unknown
// name destroys nothing; after DestroyAllEffects and one step the held references turn false,
// which is how a destroyed object shows.
TEST_F(UIParticleTest, DestroyAllEffectsEmptiesThePoolGroup) {
    Use({CoinSetting()});
    auto copies = Burst(3);
    world.StepSeconds(2.0f);
    ASSERT_TRUE(Kivo::Main::Pool()->HasGroup("UIEffect"));
    particle->DestroyEffect("nothing");
    EXPECT_TRUE((*copies)[0]);
    particle->DestroyAllEffects();
    world.Step();
    for (const auto& copy : *copies) EXPECT_FALSE(copy);
}

TEST_F(UIParticleTest, WorldEndsAreConvertedIntoTheUICameraSpace) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // The conversion receives a transform and no camera, so it has to find the main camera itself;
    // the tag marks this one.
    cameraObject->SetTag("MainCamera");
    engine::Camera* mainCamera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    Use({CoinSetting()});
    engine::Transform* worldPoint = engine::GameObject::Create("WorldPoint")->transform();
    worldPoint->SetPosition(engine::Vector3(1.0f, 2.0f, 0.0f));

    // Overlay canvas: a scene object gives the main camera's screen point.
    const engine::Vector3 screen = mainCamera->WorldToScreenPoint(worldPoint->position());
    EXPECT_TRUE(Near(particle->ConvertToUICameraSpace(worldPoint), screen));
    auto copies = particle->Spawn(Spawn::WorldToUI, kEffect, prefab, worldPoint, to, 1);
    ASSERT_EQ(copies->size(), 1u);
    EXPECT_TRUE(Near((*copies)[0]->transform()->position(), screen));

    // Camera canvas: an object behind the main camera cannot be placed.
    scene.canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    scene.canvas->SetWorldCamera(scene.camera);
    Use({CoinSetting()});
    // The main camera sits at z -10 and faces z 0, so z -20 lies behind it. The answer is then the
    // zero vector together with a log entry.
    worldPoint->SetPosition(engine::Vector3(0.0f, 0.0f, -20.0f));
    EXPECT_TRUE(Near(particle->ConvertToUICameraSpace(worldPoint), engine::Vector3()));
    EXPECT_TRUE(world.logs().Contains("Object is behind the main camera, unable to convert position."));
    worldPoint->SetPosition(engine::Vector3(1.0f, 2.0f, 0.0f));
    // On a camera canvas the depth is flattened to 0, although the point lies 10 units in front of
    // the main camera.
    EXPECT_FLOAT_EQ(particle->ConvertToUICameraSpace(worldPoint).z, 0.0f);
}

// The shipped configuration names the shipped effect asset; the root UI
// initialises the spawner with it.
TEST(UIParticleAssetTest, RootUIInitializesTheSpawnerWithTheShippedAsset) {
    engine::testing::World world;
    auto* shipped = engine::Resources::Load<Kivo::UIParticleSO>("Kivo/UIParticleSO");
    ASSERT_NE(shipped, nullptr);
    ASSERT_FALSE(shipped->EffectSettings().empty());
    EXPECT_EQ(shipped->EffectSettings()[0].name, "coin_ui");
    EXPECT_GT(shipped->EffectSettings()[0].timeMove.max, 0.0f);

    // Same order as in the fixture: the spawner is set on the root before the hub is built.
    // Nothing below calls Initialize, so the holders checked at the end come from the hub's
    // start-up.
    PresentationTest::RootScene scene = PresentationTest::BuildRootScene();
    auto* particle = engine::GameObject::Create("UIParticle", scene.root->transform())->AddComponent<UIParticle>();
    scene.root->SetParticle(particle);
    auto modules = std::make_unique<Kivo::MainModules>();
    modules->SetModules(Kivo::ModuleType::GameConfigsManager | Kivo::ModuleType::PoolManager |
                        Kivo::ModuleType::UIManager);
    auto config = std::make_unique<Kivo::ConfigInit>();
    config->data.uiParticleSO = "Kivo/UIParticleSO";
    Kivo::MainBuilder::CreateHub(modules.get(), config.get());
    ASSERT_EQ(Kivo::Main::UI()->UIParticle(), particle);
    ASSERT_EQ(particle->ParentEffects().size(), shipped->EffectSettings().size());
    EXPECT_EQ(particle->ParentEffects()[0]->name(), "coin_ui");
}

} // namespace
