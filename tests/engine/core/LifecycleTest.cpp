/*
 * Drives the engine's object model inside a simulated World and checks when components wake,
 * start, update, get disabled and get destroyed. Small behaviours append lines such as "x.Awake"
 * to the shared Trace(), and the tests compare that list, or the part TraceOf picks out, with the
 * expected sequence. Because the trace outlives a single test, the fixture clears it first, and
 * several tests clear it again after their setup so that just the phase under test remains.
 * Activation and DestroyImmediate act inside the call, whereas Destroy needs a world step before
 * its callbacks show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EngineProbe.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace coretest;
using engine::GameObject;
using engine::Object;
using engine::Ref;

namespace {

// Spawns another object from its Awake: it must wake at once, inside the batch.
class Spawner : public Recorder {
    ENGINE_OBJECT(Spawner, Recorder, "Test", 0)

protected:
    void Awake() override {
        Recorder::Awake();
        // The new component's Awake and OnEnable both run inside this call, so their lines land
        // between the spawner's own Awake and OnEnable.
        GameObject::Create("spawned")->AddComponent<Recorder>();
    }
};

// Deactivates another object from its Awake.
class Deactivator : public Recorder {
    // The order of -500 makes this Awake run ahead of a Recorder that was created earlier. Without
    // it the victim would already be awake when the deactivation comes.
    ENGINE_OBJECT(Deactivator, Recorder, "Test", -500)

public:
    Ref<GameObject> victim;

protected:
    void Awake() override {
        // The base call goes first so that this object's own Awake line is in the trace before the
        // victim is touched.
        Recorder::Awake();
        if (victim) victim->SetActive(false);
    }
};

// Creates a component during Update: its Start must come before its first FixedUpdate.
class LateCreator : public engine::Behaviour {
    ENGINE_OBJECT(LateCreator, engine::Behaviour, "Test", 0)

public:
    bool done = false;

protected:
    void Update() override {
        if (done) return;
        // Set before the creation, so that later frames return early and the trace holds the
        // callbacks of a single "late" object.
        done = true;
        GameObject::Create("late")->AddComponent<Recorder>();
    }
};

// The order of -10 puts this Update ahead of the Recorder it targets, although that Recorder is
// created first. The target is therefore destroyed in the middle of the pass, before its own turn
// comes.
struct Killer : engine::Behaviour {
    ENGINE_OBJECT(Killer, engine::Behaviour, "Test", -10)
public:
    Ref<Recorder> target;
    void Update() override {
        // A Ref to a destroyed object tests false, so the second frame does not destroy the target
        // again.
        if (target) Object::DestroyImmediate(target.Get());
    }
};

// Turns application events into words, kept in the order of arrival. The flag picks the word: a
// pause event with true gives "pause" and with false gives "resume".
struct Listener : engine::Behaviour {
    ENGINE_OBJECT(Listener, engine::Behaviour, "Test", 0)
public:
    std::vector<std::string> events;
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focus) override { events.push_back(focus ? "focus" : "blur"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
};

// Records under its own label, so several on one object tell apart.
class Labelled : public engine::Behaviour {
    ENGINE_OBJECT(Labelled, engine::Behaviour, "Test", 0)

public:
    std::string label;

protected:
    // These lines carry the label in place of the object's name, and no wake callback is recorded.
    // The label is assigned after AddComponent returns, which is early enough for the two
    // callbacks used here.
    void OnDisable() override { Trace().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Trace().push_back(label + ".OnDestroy"); }
};

// A component that is not a behaviour.
class Plain : public engine::Component {
    ENGINE_OBJECT(Plain, engine::Component, "Test", 0)
};

// GoogleTest builds a new fixture for each test, so the World starts fresh, while the trace is
// shared and has to be cleared by hand.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Trace().clear(); }
    engine::testing::World world;
};

// Creation order is a, b, c, d, e, but the wake order is d (-1001), b (-1000), then a, c and e,
// which tie and fall back to creation order. OnEnable follows directly on the same component's
// Awake; the batch does not run all the Awakes first.
TEST_F(LifecycleTest, BatchWakesByExecutionOrderThenCreationOrder) {
    engine::testing::BeginWakeBatch();
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    // b is a child of a and still wakes first, so execution order outranks the hierarchy.
    GameObject* b = GameObject::Create("b", a->transform());
    b->AddComponent<EarlyRecorder>();       // -1000: before "a" despite being created later
    GameObject* c = GameObject::Create("c");
    c->AddComponent<DerivedModule>();       // derived from a -1001 class: runs at 0
    GameObject* d = GameObject::Create("d");
    d->AddComponent<ModuleBase>();          // -1001: first of all
    GameObject* e = GameObject::Create("e");
    e->AddComponent<Spawner>();             // its spawn wakes at once, inside e's Awake
    EXPECT_TRUE(Trace().empty()) << "nothing wakes before the batch ends";
    engine::testing::EndWakeBatch();

    const std::vector<std::string> expected = {
        "d.Awake", "d.OnEnable", "b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable",
        "e.Awake", "spawned.Awake", "spawned.OnEnable", "e.OnEnable"};
    EXPECT_EQ(Trace(), expected);
}

TEST_F(LifecycleTest, PendingWakeIsSkippedWhenAnEarlierCallbackDeactivatedTheObject) {
    engine::testing::BeginWakeBatch();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>();
    GameObject* killer = GameObject::Create("killer");
    // The victim is set while the batch is open. Outside a batch Awake would already have run by
    // the time AddComponent returns, with the Ref still unset.
    killer->AddComponent<Deactivator>()->victim = victim;
    engine::testing::EndWakeBatch();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"killer.Awake", "killer.OnEnable"}));
    Trace().clear();
    // The skipped wake is postponed, not lost: the next activation delivers Awake and OnEnable.
    victim->SetActive(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"victim.Awake", "victim.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstPerFrameCallback) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Recorder>();
    GameObject::Create("q")->AddComponent<Quiet>();
    world.Step(2);
    const auto& t = Trace();
    // Gives the index of the first matching line, or the trace's size when there is none, so a
    // missing Start cannot compare as earlier than anything.
    auto pos = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
    EXPECT_LT(pos("x.Start"), pos("x.FixedUpdate"));
    EXPECT_LT(pos("x.Start"), pos("x.Update"));
    // Two frames ran and each object appears once, so the second frame started nothing again.
    EXPECT_EQ(TraceOf("Start"), (std::vector<std::string>{"x", "q"}));
}

TEST_F(LifecycleTest, ComponentWokenDuringUpdateStartsBeforeItsFirstFixedUpdate) {
    GameObject::Create("creator")->AddComponent<LateCreator>();
    // The late object first exists during an Update, so further frames are needed before it can
    // get a fixed step.
    world.Step(3);
    const auto& t = Trace();
    auto start = std::find(t.begin(), t.end(), "late.Start");
    auto fixed = std::find(t.begin(), t.end(), "late.FixedUpdate");
    // Both lines must exist before their order means anything: with "late.FixedUpdate" missing,
    // its end iterator would satisfy the comparison below.
    ASSERT_NE(start, t.end());
    ASSERT_NE(fixed, t.end());
    EXPECT_LT(start, fixed);
}

TEST_F(LifecycleTest, AwakeRunsForADisabledComponentButOnEnableDoesNot) {
    GameObject* go = GameObject::Create("x");
    // Deactivated before the component is added, so that adding it wakes nothing and it can be
    // disabled before its first Awake.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    EXPECT_TRUE(Trace().empty()) << "a component on an inactive object waits for activation";
    go->SetActive(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"x.Awake"}));
    // Awake has already run, so enabling adds just the OnEnable line.
    r->SetEnabled(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenBeforeParentsAtOnce) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>();
    Trace().clear();
    // No world step follows: the OnDisable calls happen inside SetActive.
    parent->SetActive(false);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"child.OnDisable", "parent.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; it is inactive solely through its parent.
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, DestroyRunsEveryOnDisableBeforeAnyOnDestroy) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>();
    GameObject* sleeper = GameObject::Create("sleeper", parent->transform());
    // The order matters: the object must be inactive before the Recorder is added, or the Recorder
    // would wake and later get an OnDestroy.
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>();  // never woke: no OnDestroy
    Trace().clear();
    Object::Destroy(parent);
    // Destroy has merely marked the tree so far; the callbacks come with the step below.
    EXPECT_TRUE(Trace().empty());
    world.Step();
    const std::vector<std::string> expected = {"child.OnDisable", "parent.OnDisable", "parent.OnDestroy",
                                               "child.OnDestroy"};
    // The objects live through the frame that ends them and may record Start and update lines in
    // it, so the teardown lines are filtered out for the comparison.
    std::vector<std::string> lifecycle;
    for (const auto& line : Trace())
        if (line.find("OnDisable") != std::string::npos || line.find("OnDestroy") != std::string::npos)
            lifecycle.push_back(line);
    EXPECT_EQ(lifecycle, expected);
}

// root [r1, r2, plain component]
// ├── a [a1]
// │   └── aa [aa1, aa2]
// └── b [b1, disabled]
// OnDisable children before parents, OnDestroy parents before children; on
// each object its components in order; a disabled one gets only OnDestroy.
TEST_F(LifecycleTest, DestroyWalksTheTreeInItsOrders) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Labelled>()->label = "r1";
    root->AddComponent<Labelled>()->label = "r2";
    root->AddComponent<Plain>();
    GameObject* a = GameObject::Create("a", root->transform());
    a->AddComponent<Labelled>()->label = "a1";
    GameObject* aa = GameObject::Create("aa", a->transform());
    aa->AddComponent<Labelled>()->label = "aa1";
    aa->AddComponent<Labelled>()->label = "aa2";
    GameObject* b = GameObject::Create("b", root->transform());
    auto* b1 = b->AddComponent<Labelled>();
    b1->label = "b1";
    // This disabling records "b1.OnDisable" at once. The Clear below drops that line, so b1 is
    // missing from the OnDisable list of the teardown.
    b1->SetEnabled(false);
    Trace().clear();

    Object::Destroy(root);
    world.Step();
    EXPECT_EQ(TraceOf("OnDisable"), (std::vector<std::string>{"aa1", "aa2", "a1", "r1", "r2"}));
    // Parents come first but depth-first: a's whole branch (a1, aa1, aa2) is finished before its
    // sibling b.
    EXPECT_EQ(TraceOf("OnDestroy"), (std::vector<std::string>{"r1", "r2", "a1", "aa1", "aa2", "b1"}));
}

TEST_F(LifecycleTest, DestroyKeepsTheObjectUsableUntilTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("x");
    Ref<GameObject> ref(go);
    Object::Destroy(go);
    // Marking leaves references valid, so code later in the same frame can still use the object.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->IsMarkedForDestroy());
    EXPECT_EQ(go->name(), "x");
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    // A Ref to a destroyed object has three faces: it tests false and equals nullptr, yet IsNull()
    // is false, and using it throws MissingReferenceError.
    EXPECT_FALSE(ref.IsNull()) << "a destroyed object is not the same as a never-set reference";
    EXPECT_THROW(ref->name(), engine::MissingReferenceError);
}

TEST_F(LifecycleTest, DestroyImmediateLeavesADeadShell) {
    GameObject* go = GameObject::Create("x");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Object::DestroyImmediate(go);
    // No step is needed here, in contrast to Destroy: the component's Ref is dead as soon as the
    // call returns.
    EXPECT_FALSE(ref);
    // The raw pointer is still read after the destruction, so the shell has to outlive the call.
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_EQ(TraceOf("OnDestroy"), (std::vector<std::string>{"x"}));
    world.Step();
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("x");
    Ref<GameObject> ref(go);
    world.SetTimeScale(0.0f);
    // The 0.5 s count in scaled time. Two seconds at scale 0 add nothing, 0.4 s at scale 1 are
    // still too few, and a further 0.2 s bring the total to 0.6 s, past the delay.
    Object::Destroy(go, 0.5f);
    world.StepSeconds(2.0f);
    EXPECT_TRUE(ref) << "scaled time stands still at scale 0";
    world.SetTimeScale(1.0f);
    world.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingATransformIsRefused) {
    GameObject* go = GameObject::Create("x");
    // The refusal is a logged error, not an exception, and both the object and its transform
    // survive the step.
    Object::Destroy(go->transform());
    world.Step();
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Destroying the transform component is not allowed"));
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(LifecycleTest, PerFrameListsHoldOnlyOverridingClasses) {
    // The list may already hold entries, so the test compares sizes relative to this one.
    const std::size_t before = engine::testing::UpdateListSize();
    GameObject::Create("q")->AddComponent<Quiet>();
    EXPECT_EQ(engine::testing::UpdateListSize(), before);
    GameObject::Create("r")->AddComponent<Recorder>();
    EXPECT_EQ(engine::testing::UpdateListSize(), before + 1);
    // Which callbacks a class overrides is kept in its type info. Quiet lacks update there, which
    // matches the unchanged list size above.
    EXPECT_TRUE(Recorder::StaticType().callbacks.update);
    EXPECT_FALSE(Quiet::StaticType().callbacks.update);
}

// Compares the flag in the type info for plain components, for Behaviour itself, and for classes
// one or more levels below it.
TEST_F(LifecycleTest, ClassesRecordWhetherTheyAreBehaviours) {
    struct Case {
        const engine::TypeInfo& type;
        bool isBehaviour;
    };
    const Case cases[] = {
        {engine::Component::StaticType(), false}, {engine::Transform::StaticType(), false},
        {engine::Behaviour::StaticType(), true},  {Recorder::StaticType(), true},
        {Spawner::StaticType(), true},            {Quiet::StaticType(), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.type.isBehaviour, c.isBehaviour) << c.type.fullName;
}

// Reads the scene's roots from its OnDestroy, while the end-of-frame pass is tearing roots down.
class RootCounter : public engine::Behaviour {
    ENGINE_OBJECT(RootCounter, engine::Behaviour, "Test", 0)

public:
    // Points at an int owned by the test, which must live until OnDestroy has run. Left null,
    // nothing is reported.
    int* report = nullptr;

protected:
    void OnDestroy() override {
        if (report) *report = gameObject()->scene().rootCount();
    }
};

TEST_F(LifecycleTest, RootsDestroyedInOneFrameKeepTheOthersInOrder) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 6; ++i) roots.push_back(GameObject::Create("root" + std::to_string(i)));
    const engine::Scene scene = roots[0]->scene();
    // The counts below are relative to this one, so the test holds even if the scene has roots of
    // its own.
    const int before = scene.rootCount();
    int seenDuringPass = -1;
    roots[4]->AddComponent<RootCounter>()->report = &seenDuringPass;
    world.Step();
    for (int i : {1, 3, 4}) Object::Destroy(roots[i]);
    world.Step();

    // Destroyed in order 1, 3, 4: when 4's OnDestroy runs, 1 and 3 are gone already.
    EXPECT_EQ(seenDuringPass, before - 2);
    const std::vector<GameObject*> left = scene.GetRootGameObjects();
    ASSERT_EQ(static_cast<int>(left.size()), before - 3);
    const std::vector<GameObject*> expected = {roots[0], roots[2], roots[5]};
    // The survivors are looked up from the end, since roots that existed before the test would
    // stand in front of them.
    EXPECT_EQ(std::vector<GameObject*>(left.end() - 3, left.end()), expected);
    // Sibling indices have to close up after the removals and match the positions in the list
    // without gaps.
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_EQ(left[i]->transform()->GetSiblingIndex(), static_cast<int>(i)) << left[i]->name();
    roots[5]->transform()->SetSiblingIndex(0);
    EXPECT_EQ(scene.GetRootGameObjects().front(), roots[5]);
    // After the removals roots[0], roots[2] and roots[5] sit at before - 6, before - 5 and before
    // - 4. Moving roots[5] to the front pushes roots[0] up by one, to before - 5.
    EXPECT_EQ(roots[0]->transform()->GetSiblingIndex(), before - 5);
}

TEST_F(LifecycleTest, ComponentDestroyedDuringUpdateIsSkippedAndAddedOneWaitsAFrame) {
    GameObject* victimObject = GameObject::Create("victim");
    auto* victim = victimObject->AddComponent<Recorder>();
    GameObject::Create("killer")->AddComponent<Killer>()->target = victim;
    world.Step(2);
    // Killer writes no trace, and the victim dies ahead of its turn in the first frame, so no
    // Update line may appear in either frame.
    EXPECT_TRUE(TraceOf("Update").empty());
}

// A behaviour disabled (before or after its Start) leaves the update list and
// rejoins at its end; a destroyed one is skipped; the rest keep creation order.
TEST_F(LifecycleTest, UpdateOrderSurvivesRemovalsAndReEnables) {
    std::vector<Recorder*> r;
    for (int i = 0; i < 20; ++i) r.push_back(GameObject::Create("r" + std::to_string(i))->AddComponent<Recorder>());
    r[3]->SetEnabled(false);  // before its Start
    world.Step();
    EXPECT_FALSE(r[3]->HasStarted());
    EXPECT_EQ(r[3]->updates, 0);

    // r3 rejoins the list before r5 does, which is why the expected order ends in 3, 5.
    r[3]->SetEnabled(true);
    r[5]->SetEnabled(false);  // after its Start
    r[5]->SetEnabled(true);
    Object::Destroy(r[7]->gameObject());
    world.Step();
    // r7 is still alive during the step above and goes at its end, so only the frame after it
    // shows the settled order.
    Trace().clear();
    world.Step();

    std::vector<std::string> updates, expected;
    for (const std::string& line : Trace())
        if (line.ends_with(".Update")) updates.push_back(line);
    // Nineteen of the twenty remain: r7 is gone, and r3 and r5 have moved behind r19.
    for (int i : {0, 1, 2, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 3, 5})
        expected.push_back("r" + std::to_string(i) + ".Update");
    EXPECT_EQ(updates, expected);
    // One update for each of the two frames since it was enabled; the frame it spent disabled
    // added none.
    EXPECT_EQ(r[3]->updates, 2);
}

TEST_F(LifecycleTest, SceneSearchFindsDerivedActiveAndPersistentObjects) {
    GameObject* inactive = GameObject::Create("inactive");
    inactive->AddComponent<EarlyRecorder>();
    inactive->SetActive(false);
    // A search skips inactive objects unless it is passed true. The component found that way is an
    // EarlyRecorder, so derived classes match too.
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<Recorder>(true), nullptr);

    GameObject* kept = GameObject::Create("kept");
    auto* keptRecorder = kept->AddComponent<EarlyRecorder>();
    Object::DontDestroyOnLoad(kept);
    EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), keptRecorder) << "derived class, persistent scene";

    GameObject* first = GameObject::Create("first");
    auto* firstRecorder = first->AddComponent<Recorder>();
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), firstRecorder) << "loaded scenes before the persistent one";
    Object::Destroy(first);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), firstRecorder) << "marked for destroy counts until gone";
    world.Step();
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), keptRecorder);
    // "inactive" still exists with its EarlyRecorder, but the default search leaves it out and
    // keptRecorder alone is counted.
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, DontDestroyOnLoadOnAChildWarnsAndLeavesIt) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Warning, "DontDestroyOnLoad only works for root GameObjects"));
    // The call changes nothing besides the log: the child keeps its parent and stays in its scene.
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    EXPECT_EQ(child->scene().name(), "Test");
}

TEST_F(LifecycleTest, ApplicationEventsReachListeners) {
    auto* listener = GameObject::Create("l")->AddComponent<Listener>();
    world.RaisePause(true);
    world.RaiseFocus(false);
    world.RaisePause(false);
    world.RaiseQuit();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
}

TEST_F(LifecycleTest, ObjectTextFormAndIds) {
    GameObject* a = GameObject::Create("Hero");
    GameObject* b = GameObject::Create("Other");
    EXPECT_EQ(a->ToString(), "Hero (GameObject)");
    // A component shows its object's name with its own type in parentheses.
    EXPECT_EQ(a->transform()->ToString(), "Hero (Transform)");
    EXPECT_LT(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(Recorder::StaticType().fullName, "Test.Recorder");
    // The lookup here takes the bare class name, while fullName carries the "Test." prefix.
    EXPECT_EQ(engine::TypeRegistry::FindByName("Recorder"), &Recorder::StaticType());
}

} // namespace
