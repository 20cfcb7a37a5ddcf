/*
 * Registers three scenes in the build list and drives SceneManager through replacing, additive,
 * background and refused loads. Apart from the player's first scene, a request is only queued: the
 * change happens in the scene step of a later world.Step, where a replacing load tears down the
 * old scene, makes the new one active and wakes its objects. The tests read the outcome from the
 * order of lines in the shared Trace list, from what SceneProbe noted when it woke, and from Ref
 * and Scene handles that turn false or invalid once their target is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "tests/engine/scenes/ScenesTestSupport.h"

using engine::AsyncOperation;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using namespace scenetest;

namespace {

void BuildSceneA() { GameObject::Create("A root")->AddComponent<SceneProbe>(); }
// The child has its own Tracer, so a test can tell that waking reaches below the root.
void BuildSceneB() {
    GameObject* root = GameObject::Create("B root");
    root->AddComponent<SceneProbe>();
    GameObject::Create("B child", root->transform())->AddComponent<Tracer>();
}
void BuildSceneC() { GameObject::Create("C root")->AddComponent<Tracer>(); }

// The first argument is the build index and must be unique: registering index 1 a second time
// throws std::logic_error, as the last test checks.
ENGINE_SCENE(0, kSceneA, BuildSceneA);
ENGINE_SCENE(1, kSceneB, BuildSceneB);
ENGINE_SCENE(2, kSceneC, BuildSceneC);

class SceneManagerTest : public ::testing::Test {
protected:
    // These values are static and outlive a test's world. An AwakeFrame of -1 means that no probe
    // has woken yet, so a frame number left by an earlier test can't pass for a new one.
    void SetUp() override {
        Trace().clear();
        SceneProbe::ActiveAtAwake().clear();
        SceneProbe::AwakeFrame() = -1;
        SceneProbe::SpawnOnAwake() = false;
    }
    // An object of the starting scene that records its teardown.
    GameObject* Old() {
        GameObject* old = GameObject::Create("Old");
        old->AddComponent<Tracer>();
        return old;
    }
    engine::testing::World world;
};

TEST_F(SceneManagerTest, SingleLoadReplacesTheScenesButKeepsSurvivors) {
    // Held by Ref because the object is destroyed during the test: a Ref then tests false, while a
    // raw pointer would dangle.
    Ref<GameObject> old = Old();
    GameObject* survivor = GameObject::Create("Survivor");
    auto* ticker = survivor->AddComponent<Ticker>();
    engine::Object::DontDestroyOnLoad(survivor);
    ticker->StartCoroutine(ticker->Count());
    // The handle is taken before the load so that the test can later ask whether the scene it
    // names is still loaded.
    const Scene start = SceneManager::GetActiveScene();

    SceneManager::LoadScene(kSceneB);
    EXPECT_TRUE(old) << "nothing happens before the frame's scene step";
    world.Step(1);

    EXPECT_FALSE(old);
    EXPECT_FALSE(start.IsValid());
    // TraceIndex gives -1 for a missing line, which is less than any real index. Without this
    // check the comparison with "B root.Awake" would also pass if Old had never been destroyed.
    ASSERT_GE(TraceIndex("Old.OnDestroy"), 0);
    EXPECT_LT(TraceIndex("Old.OnDisable"), TraceIndex("Old.OnDestroy"));
    EXPECT_LT(TraceIndex("Old.OnDestroy"), TraceIndex("B root.Awake")) << "the old scene goes before the new wakes";
    // The survivor still exists, but the persistent scene that holds it is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), kSceneB);
    EXPECT_EQ(SceneManager::GetSceneAt(0).buildIndex(), 1);
    ASSERT_NE(GameObject::Find("B root/B child"), nullptr);
    EXPECT_TRUE(Traced("B child.Awake"));

    // Sampled after the load, so the check covers just the next three frames at one tick each: a
    // count of 2 here must become 5.
    const int ticks = ticker->ticks;
    world.Step(3);
    EXPECT_EQ(GameObject::Find("Survivor"), survivor);
    EXPECT_EQ(ticker->ticks, ticks + 3) << "the survivor's routine keeps running across the load";
}

TEST_F(SceneManagerTest, ASubtreeMovedUnderASurvivorSurvivesWithAllItsDescendants) {
    GameObject* keeper = GameObject::Create("Keeper");
    engine::Object::DontDestroyOnLoad(keeper);
    GameObject* child = GameObject::Create("Child");
    Ref<GameObject> grandchild = GameObject::Create("Grandchild", child->transform());
    // The child belonged to the starting scene until now. Joining the keeper's hierarchy moves it
    // and everything below it into the persistent scene.
    child->transform()->SetParent(keeper->transform(), false);
    EXPECT_EQ(grandchild->scene(), keeper->scene()) << "descendants follow the moved object's scene";

    // Without a parent the grandchild has no survivor above it, so from here on its own scene
    // alone decides whether the load spares it.
    grandchild->transform()->SetParent(nullptr, true);
    EXPECT_EQ(grandchild->scene(), keeper->scene()) << "a detached object stays a root of its own scene";
    SceneManager::LoadScene(kSceneA);
    world.Step(1);
    ASSERT_TRUE(grandchild) << "the load spares the persistent scene's roots";
    EXPECT_EQ(GameObject::Find("Keeper/Child"), child);
}

TEST_F(SceneManagerTest, NewSceneIsActiveWhenItsObjectsWake) {
    // Set before the load, since the probe reads it once, inside Awake.
    SceneProbe::SpawnOnAwake() = true;
    SceneManager::LoadScene(kSceneB);
    world.Step(1);
    EXPECT_EQ(SceneProbe::ActiveAtAwake(), kSceneB);
    // The probe creates this object without a parent, so it lands in whichever scene is active
    // during Awake. If the switch came after waking, it would join the scene being left.
    GameObject* spawned = GameObject::Find("Spawned by B root");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->scene().name(), kSceneB) << "roots made while waking join the new scene";
}

TEST_F(SceneManagerTest, LoadSceneTakesEffectInTheSceneStepOfTheSameFrame) {
    auto* asker = GameObject::Create("Asker")->AddComponent<LoadAsker>();
    asker->scene = kSceneB;
    world.Step(1);
    // Read after the step, this is still the number of the frame just run, so it can be compared
    // with the one the probe stored.
    const int frame = engine::Time::frameCount();
    ASSERT_TRUE(Traced("Asker.Asked"));
    EXPECT_EQ(SceneProbe::AwakeFrame(), frame) << "the load happened in the frame that asked for it";
    // The request comes from Update, yet LateUpdate still reaches the asker: the switch waits
    // until the frame's callbacks are through.
    EXPECT_LT(TraceIndex("Asker.LateUpdate"), TraceIndex("Asker.OnDestroy"))
        << "LateUpdate of the frame runs before the switch";
    EXPECT_LT(TraceIndex("Asker.OnDestroy"), TraceIndex("B root.Awake"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), kSceneB);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Ref<GameObject> old = Old();
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(kSceneB);
    ASSERT_NE(op, nullptr);
    // Must be set before the load is ready; left at its default, the scene would activate by
    // itself, as the second load does in the request-order test.
    op->allowSceneActivation = false;
    // Stays -1 unless the completed event fires, so the later comparison also proves that it
    // fired.
    int completedFrame = -1;
    op->completed.Add([&](AsyncOperation&) { completedFrame = engine::Time::frameCount(); });

    world.Step(1);
    // One frame gets the load under way without finishing it, which shows that the work is spread
    // over several frames.
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f);
    // More frames than the build needs: progress has to stop at 0.9 and stay there while
    // activation is held back.
    world.Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(old);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test");
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "a scene waiting for activation is not loaded";
    EXPECT_EQ(GameObject::Find("B root"), nullptr);
    EXPECT_FALSE(Traced("B root.Awake")) << "the built scene woke while held";

    op->allowSceneActivation = true;
    // A single frame covers activation, waking, the completed event and the teardown of the old
    // scene.
    world.Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completedFrame, engine::Time::frameCount());
    EXPECT_EQ(SceneProbe::AwakeFrame(), completedFrame) << "done in the frame of activation";
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), kSceneB);
}

TEST_F(SceneManagerTest, SurvivingLoaderDrivesABackgroundLoad) {
    GameObject* splash = GameObject::Create("Splash");
    auto* loader = splash->AddComponent<Loader>();
    // The routine belongs to a component on this object. Without this call the load would destroy
    // the loader along with the starting scene, and the routine could not see the end.
    engine::Object::DontDestroyOnLoad(splash);
    loader->StartCoroutine(loader->Run(kSceneB));
    // The limit of 20 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 20 && !loader->finished; ++i) world.Step(1);

    ASSERT_TRUE(loader->finished);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), kSceneB);
    EXPECT_EQ(GameObject::Find("Splash"), splash);
    ASSERT_FALSE(loader->progress.empty());
    // The value 1.0 is never recorded: the routine notes 0.9, allows activation and yields, and
    // when it resumes isDone() ends its loop before another value is stored.
    EXPECT_FLOAT_EQ(loader->progress.back(), 0.9f);
    for (size_t i = 1; i < loader->progress.size(); ++i) EXPECT_GE(loader->progress[i], loader->progress[i - 1]);
    // Routines run before the scene step of a frame. The activation in frame N is therefore first
    // seen when the routine resumes in frame N + 1.
    EXPECT_EQ(loader->finishedFrame, SceneProbe::AwakeFrame() + 1) << "the routine resumes the frame after";
}

TEST_F(SceneManagerTest, BackgroundLoadsActivateInRequestOrder) {
    auto first = SceneManager::LoadSceneAsync(kSceneA);
    auto second = SceneManager::LoadSceneAsync(kSceneB);
    // Only the first load is held; the second is free to activate and is kept back by its place in
    // the queue alone.
    first->allowSceneActivation = false;
    world.Step(4);
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(second->isDone()) << "a later load waits for the held one";
    // Waiting for its turn doesn't stop the second load from being built up to the activation
    // point.
    EXPECT_FLOAT_EQ(second->progress(), 0.9f);

    first->allowSceneActivation = true;
    // Both activate in this one frame. Each replaces what is there, so scene A wakes and is then
    // removed by scene B, which leaves one scene.
    world.Step(1);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_LT(TraceIndex("A root.Awake"), TraceIndex("B root.Awake"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), kSceneB);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, UnknownScenesAndUnloadedScenesAreReported) {
    // One refused request: a label for failure messages, the call itself, and a text that its
    // error line must contain. The call is a plain function pointer, so the lambdas below can't
    // capture anything.
    struct Case {
        const char* what;
        std::shared_ptr<AsyncOperation> (*call)();
        const char* mentions;
    };
    const Case cases[] = {
        {"load by name", [] { return SceneManager::LoadSceneAsync("Nowhere"); }, "Nowhere"},
        {"load by index", [] { return SceneManager::LoadSceneAsync(42); }, "42"},
        {"unload by name", [] { return SceneManager::UnloadSceneAsync(std::string_view(kSceneB)); }, kSceneB},
        {"unload by index", [] { return SceneManager::UnloadSceneAsync(7); }, "7"},
        {"unload invalid", [] { return SceneManager::UnloadSceneAsync(Scene()); }, "not loaded"},
        {"unload the last scene", [] { return SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()); },
         "last loaded scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one error belongs to this call.
        world.logs().Clear();
        EXPECT_EQ(c.call(), nullptr);
        EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, c.mentions));
    }
    world.logs().Clear();
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Nowhere"));
    // Two frames show that the refused request left nothing pending that could replace the scene
    // later.
    world.Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test");
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnload) {
    std::vector<std::string> events;
    SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode mode) {
        events.push_back("loaded " + s.name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
    });
    SceneManager::sceneUnloaded().Add([&](Scene) { events.push_back("unloaded"); });
    Ref<GameObject> old = Old();

    SceneManager::LoadScene(kSceneC, LoadSceneMode::Additive);
    world.Step(1);
    EXPECT_TRUE(old);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load leaves the active scene as it was; only a replacing load switches it here.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test");
    const Scene c = SceneManager::GetSceneByName(kSceneC);
    ASSERT_TRUE(c.IsValid());
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), c);
    EXPECT_TRUE(Traced("C root.Awake"));

    auto unload = SceneManager::UnloadSceneAsync(c);
    ASSERT_NE(unload, nullptr);
    // The first request is still waiting for the next step, so the scene is loaded but already
    // spoken for. A second operation for it is refused with null.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(c), nullptr) << "already being unloaded";
    world.Step(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(Traced("C root.OnDestroy"));
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(old);
    // A replacing load would have put "unloaded" before "loaded"; here the single "unloaded" comes
    // from the explicit request.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded TestSceneC additive", "unloaded"}));
}

TEST_F(SceneManagerTest, EventsFollowTheTeardownAndTheWake) {
    Old();
    const Scene start = SceneManager::GetActiveScene();
    Scene changedFrom, changedTo;
    // The handlers write to the same list as the components, which puts events and callbacks into
    // one common order.
    SceneManager::sceneUnloaded().Add([](Scene) { Trace().push_back("event.unloaded"); });
    SceneManager::activeSceneChanged().Add([&](Scene from, Scene to) {
        changedFrom = from;
        changedTo = to;
        Trace().push_back("event.activeChanged");
    });
    SceneManager::sceneLoaded().Add([](Scene, LoadSceneMode) { Trace().push_back("event.loaded"); });

    SceneManager::LoadScene(kSceneB);
    world.Step(1);
    const std::vector<std::string> order = {"Old.OnDestroy", "event.unloaded", "B root.Awake", "event.activeChanged",
                                            "event.loaded"};
    // Compares neighbours only, which is enough to fix the whole order. An entry missing after the
    // first has index -1, which no index is less than, so its pair fails.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(TraceIndex(order[i - 1]), TraceIndex(order[i])) << order[i];
    // The handle still compares equal to the one taken earlier, although its scene has been
    // unloaded by now.
    EXPECT_EQ(changedFrom, start);
    EXPECT_EQ(changedTo.name(), kSceneB);
}

TEST_F(SceneManagerTest, BuildListQueriesAndFirstScene) {
    // A lower bound, because other files linked into the program may register scenes too.
    EXPECT_GE(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(1), kSceneB);
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(99), "");
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(1).IsValid()) << "not loaded yet";
    EXPECT_THROW(engine::BuildList::Register(1, "Again", [] {}), std::logic_error);

    // The player's start: scene 0 is built and woken at once, replacing what is there.
    Ref<GameObject> old = Old();
    // No world.Step follows: unlike LoadScene, this call finishes the teardown and the waking
    // before it returns.
    ASSERT_TRUE(SceneManager::LoadFirstScene());
    EXPECT_FALSE(old);
    EXPECT_TRUE(Traced("A root.Awake"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), kSceneA);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);

    SceneManager::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
    EXPECT_EQ(SceneManager::backgroundLoadingPriority(), engine::ThreadPriority::High);
}

} // namespace
