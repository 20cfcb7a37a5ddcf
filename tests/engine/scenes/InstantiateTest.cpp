/*
 * Checks deep copying of object trees: which references are turned towards the copy, which state
 * travels, where the copy is placed and when its components wake. The originals are either live
 * objects or the prototype of a prefab, which stays outside the loaded scenes. Tracer components
 * write their callbacks to a trace shared by the tests, and the ordering tests compare that trace
 * line by line. Since a copied child keeps its plain name, a test has to clear the trace after
 * setting up the original, or the two could not be told apart.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/scenes/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineProbe.h"
#include "engine/testing/World.h"
#include "tests/engine/scenes/ScenesTestSupport.h"

using engine::GameObject;
using engine::Instantiate;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using namespace scenetest;

namespace {

// The object outside the prefab that the prefab's root points at (set by a
// test before the prototype is first built).
Ref<GameObject>& Outside() {
    // The prefab builder takes no arguments, so this static is how a test passes an object to it.
    // It outlives a single test, which is why SetUp resets it.
    static Ref<GameObject> outside;
    return outside;
}

// Holder
// ├── Left            (inactive)
// │   └── Deep        (Tracer)
// └── Right
GameObject* BuildHolderPrefab() {
    GameObject* root = GameObject::Create("Holder");
    auto* holder = root->AddComponent<Holder>();
    GameObject* left = GameObject::Create("Left", root->transform());
    // Switched off before Deep gets its tracer, so that this branch is inactive from the start and
    // its copy must stay asleep too.
    left->SetActive(false);
    GameObject* deep = GameObject::Create("Deep", left->transform());
    auto* tracer = deep->AddComponent<Tracer>();
    GameObject* right = GameObject::Create("Right", root->transform());
    right->transform()->SetLocalPosition(Vector3(3.0f, 4.0f, 0.0f));
    // The fields cover the different forms a reference can take: the own object, a child, a
    // transform, a component deeper down and a list. A copy has to redirect these to its own tree,
    // while outside must go on pointing where it did.
    holder->self = root;
    holder->left = left;
    holder->rightTransform = right->transform();
    holder->deepTracer = tracer;
    holder->outside = Outside();
    holder->children = {Ref<GameObject>(left), Ref<GameObject>(right)};
    holder->value = 7;
    // Layer, tag and value get distinctive settings, so that a copy which merely fell back to
    // defaults would be noticed.
    root->SetLayer(5);
    root->SetTag("Player");
    return root;
}
ENGINE_PREFAB("Tests/Holder", BuildHolderPrefab);

// A tracer that runs before the default order.
class EarlyTracer : public Tracer {
    ENGINE_OBJECT(EarlyTracer, Tracer, "Test", -100)
};

// A tracer that runs after the default order.
class LateTracer : public Tracer {
    ENGINE_OBJECT(LateTracer, Tracer, "Test", 100)
};

// A tracer that runs first of all and, on waking, switches off another
// object of its tree.
class Switcher : public Tracer {
    // A lower number wakes sooner: -200 puts this ahead of EarlyTracer's -100, even when it sits
    // deeper in the tree.
    ENGINE_OBJECT(Switcher, Tracer, "Test", -200)

public:
    // Held as a Ref so that copying redirects it: the copy's switcher must turn off the object in
    // its own tree, not the one in the original.
    Ref<GameObject> victim;

protected:
    void Awake() override {
        // The base call comes first, so this object's Awake line is in the trace before the victim
        // is touched. A victim that has not woken by then stays asleep until it is switched on
        // again.
        Tracer::Awake();
        if (victim) victim->SetActive(false);
    }
};

// Keeps only the lines of the copy's callbacks, so the original's names
// ("R", "A", ...) read the same in the copy.
std::vector<std::string> TraceOf(const std::vector<std::string>& callbacks) {
    std::vector<std::string> kept;
    // Keeps lines that end in one of the callbacks, in trace order: ".Start" keeps "B.Start" and
    // drops "B.Awake". The length test must come first, as the unsigned subtraction would wrap on
    // a shorter line. A line matching two of the callbacks would be kept twice, so pass endings
    // that exclude one another.
    for (const std::string& line : Trace())
        for (const std::string& callback : callbacks)
            if (line.size() > callback.size() && line.compare(line.size() - callback.size(), callback.size(), callback) == 0)
                kept.push_back(line);
    return kept;
}

class InstantiateTest : public ::testing::Test {
protected:
    // The trace and the outside reference are static and would carry over from the test before,
    // the latter into a newly built prototype.
    void SetUp() override {
        Trace().clear();
        Outside() = nullptr;
    }
    engine::testing::World world;
};

TEST_F(InstantiateTest, CopyOfPrefabPointsIntoItselfAndKeepsOutsideRefs) {
    GameObject* outside = GameObject::Create("Outside");
    // Must precede the load below: the builder copies this reference into the prototype and does
    // not look at it again.
    Outside() = outside;
    Holder* prototype = engine::Resources::Load<Holder>("Tests/Holder");
    ASSERT_NE(prototype, nullptr);

    Holder* copy = Instantiate(prototype);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, prototype);
    GameObject* root = copy->gameObject();
    // The root's name gets the suffix; children keep theirs, which is why the lookups below use
    // plain names.
    EXPECT_EQ(root->name(), "Holder(Clone)");
    // The prototype is in no loaded scene, yet its copy must land in the world's current one.
    EXPECT_EQ(root->scene().handle(), world.scene().handle);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(copy->value, 7);

    GameObject* left = root->transform()->Find("Left")->gameObject();
    GameObject* right = root->transform()->Find("Right")->gameObject();
    Tracer* deep = root->transform()->Find("Left/Deep")->gameObject()->GetComponent<Tracer>();
    // From here on, references to something inside the copied tree must lead to the counterpart in
    // the copy; pointing at the prototype would be the typical failure.
    EXPECT_EQ(copy->self.Get(), root);
    EXPECT_EQ(copy->left.Get(), left);
    EXPECT_EQ(copy->rightTransform.Get(), right->transform());
    EXPECT_EQ(copy->deepTracer.Get(), deep);
    ASSERT_EQ(copy->children.size(), 2u);
    EXPECT_EQ(copy->children[0].Get(), left);
    EXPECT_EQ(copy->children[1].Get(), right);
    EXPECT_EQ(copy->outside.Get(), outside);
    // The prototype's own references are untouched.
    EXPECT_EQ(prototype->self.Get(), prototype->gameObject());
    EXPECT_EQ(prototype->left->transform()->parent(), prototype->transform());

    // Flags, order and poses travel.
    EXPECT_FALSE(left->activeSelf());
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject(), left);
    EXPECT_EQ(right->transform()->localPosition(), Vector3(3.0f, 4.0f, 0.0f));
}

TEST_F(InstantiateTest, PrototypeNeverReceivesALifecycleCall) {
    Holder* prototype = engine::Resources::Load<Holder>("Tests/Holder");
    ASSERT_NE(prototype, nullptr);
    // The builder leaves the root switched on, so the inactivity comes from how prototypes are
    // kept.
    EXPECT_FALSE(prototype->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Object::FindObjectOfType<Holder>(true), nullptr) << "prototypes are not in any loaded scene";

    Holder* copy = Instantiate(prototype);
    world.Step(3);
    EXPECT_TRUE(copy->HasStarted());
    EXPECT_TRUE(Traced("Holder(Clone).Awake"));
    // The inactive child of the copy did not wake either.
    EXPECT_FALSE(copy->deepTracer->HasAwoken());

    // The same prototype is served again and can be torn down silently.
    EXPECT_EQ(engine::Resources::Load<Holder>("Tests/Holder"), prototype);
    EXPECT_FALSE(prototype->HasAwoken());
    // Tearing the prototype down must not send it callbacks either. The step after it gives
    // delayed ones time to show up in the trace.
    EXPECT_TRUE(engine::Prefabs::Unload("Tests/Holder"));
    world.Step(1);
    // The copy has already traced lines as "Holder(Clone)", so this check relies on matching the
    // whole object name.
    EXPECT_FALSE(TracedAnything("Holder")) << "the prototype got a callback";
    // Deep has the same name in prototype and copy; both are asleep, so neither may appear.
    EXPECT_FALSE(TracedAnything("Deep"));
}

TEST_F(InstantiateTest, LiveObjectIsCopiedWithItsCurrentStateButNotItsRoutines) {
    GameObject* original = GameObject::Create("Runner");
    auto* ticker = original->AddComponent<Ticker>();
    GameObject* child = GameObject::Create("Partner", original->transform());
    ticker->partner = child;
    ticker->runtimeOnly = 42;
    ticker->StartCoroutine(ticker->Count());
    world.Step(2);
    // Read after two steps, so the value differs from that of a new component and a copy that
    // starts over would be caught.
    const int ticksAtCopy = ticker->ticks;
    ASSERT_GT(ticksAtCopy, 1);

    // Copying through a component copies its whole object with the children, and returns the
    // matching component of the copy.
    Ticker* copy = Instantiate(ticker);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ticks, ticksAtCopy) << "a field changed after creation is copied";
    EXPECT_EQ(copy->partner.Get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_NE(copy->partner.Get(), child);
    EXPECT_EQ(*copy->runtimeOnly, 0) << "run-time state starts empty";

    world.Step(3);
    // The original's routine goes on counting once per step, which proves that the copy's
    // unchanged number below is not due to a stalled world.
    EXPECT_EQ(ticker->ticks, ticksAtCopy + 3);
    EXPECT_EQ(copy->ticks, ticksAtCopy) << "the original's routine was copied";
}

TEST_F(InstantiateTest, ChildCopiesOnlyItsOwnSubtree) {
    GameObject* root = GameObject::Create("Root");
    GameObject* branch = GameObject::Create("Branch", root->transform());
    branch->transform()->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    // Gives the branch a parent offset, so its local position (1, 0, 0) and its world position
    // (11, 0, 0) differ.
    root->transform()->SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
    GameObject::Create("Leaf", branch->transform());
    GameObject::Create("Sibling", root->transform());

    GameObject* copy = Instantiate(branch);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Branch(Clone)");
    // The copy of a child is not attached to the original's parent; it becomes a root of its own.
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->name(), "Leaf");
    EXPECT_EQ(copy->transform()->position(), Vector3(11.0f, 0.0f, 0.0f)) << "keeps the original's world position";
    // Still Branch and Sibling: the copy was not added beside them.
    EXPECT_EQ(root->transform()->childCount(), 2);
}

TEST_F(InstantiateTest, PlacementUnderParentAndAtPose) {
    GameObject* original = GameObject::Create("Thing");
    original->transform()->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition(Vector3(100.0f, 0.0f, 0.0f));

    // Without a flag the local pose is kept, so the parent's offset applies and the copy ends up
    // at (101, 2, 3) in the world.
    GameObject* local = Instantiate(original, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));

    // With true the world pose is kept, which makes the local position (-99, 2, 3). From here to
    // the end of the test, this variable hides the fixture's member of the same name.
    GameObject* world = Instantiate(original, parent->transform(), true);
    EXPECT_EQ(world->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));

    const Quaternion turn = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    // A pose passed in is meant in world space even with a parent: (5, 5, 0) is the final position
    // and is not added to the parent's 100.
    GameObject* posed = Instantiate(original, Vector3(5.0f, 5.0f, 0.0f), turn, parent->transform());
    EXPECT_EQ(posed->transform()->position(), Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_EQ(posed->transform()->rotation(), turn);
    EXPECT_EQ(posed->scene(), parent->scene());
}

TEST_F(InstantiateTest, InactiveCopyWakesWhenActivated) {
    GameObject* original = GameObject::Create("Sleeper");
    original->AddComponent<Tracer>();
    // Switched off after its tracer was added, so the original has its own callbacks behind it;
    // clearing the trace removes them.
    original->SetActive(false);
    Trace().clear();

    GameObject* copy = Instantiate(original);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(Traced("Sleeper(Clone).Awake"));
    // Waking is put off, not lost: the first activation brings Awake and then OnEnable.
    copy->SetActive(true);
    EXPECT_TRUE(Traced("Sleeper(Clone).Awake"));
    EXPECT_TRUE(Traced("Sleeper(Clone).OnEnable"));
}

TEST_F(InstantiateTest, CopyWakesAsOneTreeAfterItIsComplete) {
    // The child's component wakes after the whole copy exists: by then its
    // parent's copy is in place and named.
    GameObject* original = GameObject::Create("Parent");
    original->AddComponent<Tracer>();
    GameObject::Create("Child", original->transform())->AddComponent<Tracer>();
    Trace().clear();

    Instantiate(original);
    // Asserted first because a negative index, standing for a missing line, would pass the
    // comparisons below.
    ASSERT_GE(TraceIndex("Parent(Clone).Awake"), 0);
    EXPECT_LT(TraceIndex("Parent(Clone).Awake"), TraceIndex("Child.Awake"));
    // Rules out waking in two passes, with the Awake calls of the whole tree first and the
    // OnEnable calls after them.
    EXPECT_LT(TraceIndex("Parent(Clone).OnEnable"), TraceIndex("Child.Awake"))
        << "each OnEnable right after its own Awake";
}

TEST_F(InstantiateTest, ComponentWithoutCopyIsLeftOutWithAnError) {
    GameObject* original = GameObject::Create("Mixed");
    auto* unique = original->AddComponent<Unique>();
    auto* user = original->AddComponent<UniqueUser>();
    // Gives the copy a reference whose target has no counterpart, because Unique is left out of
    // it.
    user->unique = unique;

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
    ASSERT_NE(copy->GetComponent<UniqueUser>(), nullptr);
    EXPECT_FALSE(copy->GetComponent<UniqueUser>()->unique) << "the ref must not lead back into the original";
    // The two checks differ: the reference yields no object, yet it does not report itself as
    // null, so a lost target can be told from an empty field.
    EXPECT_FALSE(copy->GetComponent<UniqueUser>()->unique.IsNull());
    // Counted before the next call, which refuses the component itself and could add a line of its
    // own.
    EXPECT_EQ(world.logs().CountContaining("Unique"), 1);
    // Instantiating the component itself gives nothing.
    EXPECT_EQ(Instantiate(unique), nullptr);
}

TEST_F(InstantiateTest, NullAndDestroyedOriginalsAreRefused) {
    // The cast names the pointer type, which a bare nullptr would leave open.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    GameObject* gone = GameObject::Create("Gone");
    engine::Object::DestroyImmediate(gone);
    EXPECT_EQ(Instantiate(gone), nullptr);
    // One error for each of the two refusals.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 2);
}

// R (Tracer, LateTracer)
// ├── A (EarlyTracer, Tracer)
// │   └── B (Switcher: switches off D)
// ├── C (EarlyTracer)
// └── D (Tracer)
// The copy wakes by execution order, then by its place in the tree; each
// OnEnable right after its Awake; D, switched off by an earlier Awake, waits;
// Start follows the same order.
TEST_F(InstantiateTest, CopyWakesAndStartsByExecutionOrderThenTreeOrder) {
    GameObject* r = GameObject::Create("R");
    r->AddComponent<Tracer>();
    r->AddComponent<LateTracer>();
    GameObject* a = GameObject::Create("A", r->transform());
    a->AddComponent<EarlyTracer>();
    a->AddComponent<Tracer>();
    GameObject* b = GameObject::Create("B", a->transform());
    auto* switcher = b->AddComponent<Switcher>();
    GameObject* c = GameObject::Create("C", r->transform());
    c->AddComponent<EarlyTracer>();
    GameObject* d = GameObject::Create("D", r->transform());
    d->AddComponent<Tracer>();
    switcher->victim = d;
    world.Step(1);
    // D must be on in the original. Otherwise the copy's D would be off from the start, and its
    // absence from the trace would prove nothing about the switcher.
    d->SetActive(true);  // the original's switcher turned it off when it woke
    // Turning the root off lets the copy be made asleep, so that copying and waking can be checked
    // separately.
    r->SetActive(false);
    Trace().clear();

    GameObject* copy = Instantiate(r);
    EXPECT_TRUE(Trace().empty()) << "a copy of an inactive object stays asleep";
    copy->SetActive(true);
    // By execution order: B at -200, then the EarlyTracers of A and C at -100, then the plain
    // Tracers of R and A, and R's LateTracer at 100. Within one order the tree decides, so A
    // precedes C and R precedes A. Two components on an object explain the repeated names. D is
    // missing because B switched it off first.
    const std::vector<std::string> woken = {"B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable", "C.Awake",
                                            "C.OnEnable", "R(Clone).Awake", "R(Clone).OnEnable", "A.Awake",
                                            "A.OnEnable", "R(Clone).Awake", "R(Clone).OnEnable"};
    EXPECT_EQ(Trace(), woken);
    EXPECT_FALSE(copy->transform()->Find("D")->gameObject()->activeSelf());

    Trace().clear();
    // Start does not come with activation but in the next step.
    world.Step(1);
    const std::vector<std::string> started = {"B.Start", "A.Start", "C.Start", "R(Clone).Start", "A.Start",
                                              "R(Clone).Start"};
    EXPECT_EQ(TraceOf({".Start"}), started);

    // An active original's copy wakes at once, in the same order.
    d->SetActive(true);
    r->SetActive(true);
    // Cleared after the original is switched on again, since its children would leave lines that
    // read like those of the copy.
    Trace().clear();
    Instantiate(r);
    EXPECT_EQ(TraceOf({".Awake", ".OnEnable"}), woken);
}

// Inside an open batch (a scene being built) the copy joins the batch: it
// wakes when the batch ends, sorted with the batch's other members.
TEST_F(InstantiateTest, CopyMadeInsideABatchWakesWithTheBatch) {
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<Tracer>();
    GameObject::Create("Early", original->transform())->AddComponent<EarlyTracer>();
    Trace().clear();

    engine::testing::BeginWakeBatch();
    // Stands before the copy in creation order and FirstEarly after it, so the copy's members have
    // to be sorted among both.
    GameObject::Create("Before")->AddComponent<Tracer>();
    Instantiate(original);
    GameObject::Create("FirstEarly")->AddComponent<EarlyTracer>();
    EXPECT_TRUE(Trace().empty()) << "nothing wakes before the batch ends";
    // Closes the batch opened above; the waiting components wake inside this call, with no step
    // needed.
    engine::testing::EndWakeBatch();

    // Early and FirstEarly run first by execution order, in the order they joined. Before and the
    // copy's root follow in the same way. Had the copy woken as a unit, its root would come ahead
    // of FirstEarly.
    const std::vector<std::string> expected = {"Early.Awake",      "Early.OnEnable",  "FirstEarly.Awake",
                                               "FirstEarly.OnEnable", "Before.Awake", "Before.OnEnable",
                                               "Original(Clone).Awake", "Original(Clone).OnEnable"};
    EXPECT_EQ(Trace(), expected);
}

} // namespace
