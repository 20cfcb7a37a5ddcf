/*
 * Drives the 2D trigger pass through small scenes and checks the exact enter, stay and exit lines
 * that come out. Boxes from MakeBox carry a TriggerLog, which appends lines such as "Zone enter
 * Note @7" to a list owned by the fixture. Steps advances the counter behind the @ and then the
 * world, so expected lists can be worked out from positions and step numbers. The scenes cover
 * which pairs count, moving parents, clones, pooled notes switched off and on, destruction and
 * spawning inside callbacks, paused time and boxes without area. The order of lines matters as
 * much as their content, since it shows who is called first within a pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scenes/Instantiate.h"
#include "engine/testing/World.h"
#include "tests/engine/physics2d/PhysicsTestSupport.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vector3;
using physicstest::MakeBox;
using physicstest::TriggerLog;

// Runs its action in every FixedUpdate, before the step's trigger pass.
class FixedAction : public engine::Behaviour {
    ENGINE_OBJECT(FixedAction, engine::Behaviour, "Tests", 0)

public:
    // Assigned after AddComponent has returned, so it can still be empty when FixedUpdate runs.
    std::function<void()> action;

protected:
    void FixedUpdate() override {
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (action) action();
    }
};

// Shared base of the suites here. The loggers hold raw pointers to its lines and step, so one list
// collects the callbacks of every logged object in the order they happen, and one counter stamps
// them.
class TriggerPassTest : public ::testing::Test {
protected:
    // One frame per fixed step (the default 0.02 s).
    engine::testing::World world{0.02f};
    std::vector<std::string> lines;
    int step = 0;

    // Adds one more logger on each call, even if the object already has one. It needs a collider
    // to find the object; an object without one gets its TriggerLog wired by hand. The logger is
    // returned so that a test can set onEnter or onExit, or disable it.
    TriggerLog* Log(Collider2D* collider) {
        auto* log = collider->gameObject()->AddComponent<TriggerLog>();
        log->lines = &lines;
        log->step = &step;
        return log;
    }

    // Counts calls, not physics steps: with a time scale of zero the number still goes up although
    // no fixed step runs.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // Raised before the world steps, so the callbacks of the first step read 1 and not 0.
            ++step;
            world.Step();
        }
    }

    // Keeps the lines whose receiver is self, in their logged order. A line that only names self
    // as the other side does not match.
    std::vector<std::string> LinesOf(const std::string& self) const {
        std::vector<std::string> found;
        // rfind with position 0 tests for a prefix. The added space keeps "Note" from also
        // matching lines that start with "Note(Clone)".
        for (const std::string& line : lines)
            if (line.rfind(self + " ", 0) == 0) found.push_back(line);
        return found;
    }
};

TEST_F(TriggerPassTest, KinematicNoteUnderMovingContainerEntersStaysAndExitsAtTheExpectedSteps) {
    BoxCollider2D* zone = MakeBox("Zone", 0, 0, true, false);
    GameObject* container = GameObject::Create("Container");
    BoxCollider2D* note = MakeBox("Note", 0, 3, false, true, container->transform());
    Log(zone);
    Log(note);
    // The parent moves, not the object with the body, so the pass has to pick up a world position
    // that changed through the hierarchy.
    container->AddComponent<FixedAction>()->action = [container] {
        container->transform()->Translate(Vector3(0, -0.3f, 0));
    };

    // Two steps more than the exit needs, to show that nothing is logged once the contact has
    // ended.
    Steps(16);

    // The note's centre is at 3 - 0.3 k after step k: it overlaps the unit
    // zone from step 7 (0.9) to step 13 (-0.9).
    std::vector<std::string> expected{"Zone enter Note @7"};
    for (int k = 8; k <= 13; ++k) expected.push_back("Zone stay Note @" + std::to_string(k));
    expected.push_back("Zone exit Note @14");
    EXPECT_EQ(LinesOf("Zone"), expected);
    // The note's side gets as many callbacks as the zone's: one enter, six stays and one exit,
    // eight in all.
    EXPECT_EQ(LinesOf("Note").size(), expected.size());
    EXPECT_EQ(LinesOf("Note").front(), "Note enter Zone @7");
}

// One scene for the pairing rule: the zone is a trigger without a body throughout, and these flags
// vary the note and its layer. pairs is the expected outcome.
struct PairingCase {
    const char* name;
    bool noteIsTrigger;
    bool noteHasBody;
    bool ignoreLayers;
    bool simulated;
    bool pairs;
};

class PairingRules : public TriggerPassTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(PairingRules, PairOnlyWithATriggerABodyAndCollidingLayers) {
    const PairingCase& c = GetParam();
    BoxCollider2D* zone = MakeBox("Zone", 0, 0, true, false);
    BoxCollider2D* note = MakeBox("Note", 0, 0.2f, c.noteIsTrigger, c.noteHasBody);
    note->gameObject()->SetLayer(8);
    if (c.ignoreLayers) engine::Physics2D::IgnoreLayerCollision(0, 8);
    // The case without a body finds no Rigidbody2D here, so its simulated flag has no effect.
    if (auto* body = note->GetComponent<engine::Rigidbody2D>()) body->SetSimulated(c.simulated);
    Log(zone);

    Steps(3);

    // The note rests 0.2 above the zone's centre and never moves, so a valid pair enters at step 1
    // and then stays. An invalid one must log nothing at all.
    if (c.pairs)
        EXPECT_EQ(LinesOf("Zone"), (std::vector<std::string>{"Zone enter Note @1", "Zone stay Note @2",
                                                              "Zone stay Note @3"}));
    else
        EXPECT_TRUE(lines.empty()) << c.name;
}

// The first two cases pair. Each of the other three takes away one condition: the body, the
// colliding layers, or the body's simulation.
INSTANTIATE_TEST_SUITE_P(
    TriggerPass, PairingRules,
    ::testing::Values(PairingCase{"trigger and body", false, true, false, true, true},
                      PairingCase{"two triggers, one body", true, true, false, true, true},
                      PairingCase{"two triggers, no body", true, false, false, true, false},
                      PairingCase{"layer pair ignored", false, true, true, true, false},
                      PairingCase{"body not simulated", false, true, false, false, false}));

TEST_F(TriggerPassTest, CloneOfANoteIsAColliderOfItsOwnWithTheOriginalsShape) {
    BoxCollider2D* zone = MakeBox("Zone", 0, 0, true, false);
    BoxCollider2D* note = MakeBox("Note", 0, 5, false, true);
    // At y = 5 this shape spans 5.0 to 8.0, well above the zone's top edge at 0.5, so the original
    // cannot be the one that touches.
    note->SetSize({0.5f, 3});
    note->SetOffset({0, 1.5f});
    Log(zone);

    GameObject* clone = engine::Instantiate(note->gameObject());
    // With the copied offset the box centre is at -2.9 + 1.5 = -1.4 and its top at -1.4 + 1.5 =
    // 0.1, above the zone's lower edge at -0.5. A plain unit box at -2.9 would end at -2.4 and
    // miss.
    clone->transform()->SetPosition(Vector3(0, -2.9f, 0));  // reaches the zone only through its offset size
    Steps(2);

    EXPECT_EQ(LinesOf("Zone"), (std::vector<std::string>{"Zone enter Note(Clone) @1", "Zone stay Note(Clone) @2"}));
    EXPECT_TRUE(zone->IsTouching(clone->GetComponent<BoxCollider2D>()));
    EXPECT_FALSE(zone->IsTouching(note));
}

// The collider sits on a child and the body on its parent. The other side is told about the
// collider, so the zone logs "Head", while the parent's own logger receives the contact under the
// name "Note".
TEST_F(TriggerPassTest, CallbacksReachEveryEnabledBehaviourOfTheColliderAndOfItsBodysObject) {
    BoxCollider2D* zone = MakeBox("Zone", 0, 0, true, false);
    GameObject* note = GameObject::Create("Note");
    note->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    BoxCollider2D* head = MakeBox("Head", 0, 0.2f, false, false, note->transform());
    Log(zone);
    Log(head);
    // A second logger on the same object, disabled: if it were called, "Head enter Zone @1" would
    // appear twice.
    Log(head)->SetEnabled(false);
    // Log takes a collider and this object has none of its own, so the logger is wired by hand.
    TriggerLog* bodyLog = note->AddComponent<TriggerLog>();
    bodyLog->lines = &lines;
    bodyLog->step = &step;

    Steps(1);

    EXPECT_EQ(lines, (std::vector<std::string>{"Zone enter Head @1", "Head enter Zone @1", "Note enter Zone @1"}));
}

TEST_F(TriggerPassTest, NoteHeldOverAKeyForFiveStepsGivesOneEnterAndFourStays) {
    BoxCollider2D* key = MakeBox("Key", 0, 0, true, false);
    key->gameObject()->SetLayer(engine::LayerMask::NameToLayer("KeyBoard"));
    MakeBox("Note", 0, 0.4f, false, true);
    Log(key);

    Steps(5);

    EXPECT_EQ(LinesOf("Key"), (std::vector<std::string>{"Key enter Note @1", "Key stay Note @2", "Key stay Note @3",
                                                        "Key stay Note @4", "Key stay Note @5"}));
}

// A pooled note leaves the world and may come back elsewhere before its
// contact's exit goes out.
struct ReuseCase {
    const char* name;
    bool inCallback;  // despawned inside the zone's enter, else between steps
    bool respawned;   // back in the world, away from the zone, before the exit is due
    std::vector<std::string> zoneLines;
};

class PooledNoteReuse : public TriggerPassTest, public ::testing::WithParamInterface<ReuseCase> {};

// Runs one step to make the contact, takes the note away either inside that step's enter callback
// or after it, then runs three more steps in which a late exit would show up.
TEST_P(PooledNoteReuse, ExitOfAPreviousLifeNeverReachesTheNextOne) {
    const ReuseCase& c = GetParam();
    BoxCollider2D* zone = MakeBox("Zone", 0, 0, true, false);
    BoxCollider2D* note = MakeBox("Note", 0, 0.2f, false, true);
    GameObject* noteObject = note->gameObject();
    // Switches the note off and, for a respawn, moves it out of reach before switching it on
    // again, so a further line about it could only stem from the old contact.
    auto despawn = [&] {
        noteObject->SetActive(false);
        if (c.respawned) {
            noteObject->transform()->SetPosition(Vector3(10, 10, 0));
            noteObject->SetActive(true);
        }
    };
    TriggerLog* zoneLog = Log(zone);
    Log(note);
    if (c.inCallback) zoneLog->onEnter = [&](Collider2D*) { despawn(); };

    Steps(1);
    if (!c.inCallback) despawn();
    Steps(3);

    // The expected exit depends on the moment of despawn: inside the callback it follows in the
    // same pass (@1), between steps it comes with the next pass (@2). A respawned note gives no
    // exit in either case.
    EXPECT_EQ(LinesOf("Zone"), c.zoneLines) << c.name;
    // The side that left hears nothing about the contact it left.
    EXPECT_EQ(LinesOf("Note").size(), c.inCallback ? 0u : 1u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    TriggerPass, PooledNoteReuse,
    ::testing::Values(ReuseCase{"in callback, spawned again", true, true, {"Zone enter Note @1"}},
                      ReuseCase{"in callback, for good", true, false, {"Zone enter Note @1", "Zone exit Note @1"}},
                      ReuseCase{"between steps, spawned again", false, true, {"Zone enter Note @1"}},
                      ReuseCase{"between steps, for good", false, false, {"Zone enter Note @1", "Zone exit Note @2"}}));

// Step 1 makes the dancer's contact, step 2 ends it from another trigger's callback, and step 3
// sees the same object again as a new contact. The exit must fall in step 2, before the object is
// live again.
TEST_F(TriggerPassTest, DancerExitForANoteDespawnedByTheDeathZoneArrivesBeforeTheNoteIsReused) {
    BoxCollider2D* dancer = MakeBox("Dancer", 0, 0, true, false);
    BoxCollider2D* note = MakeBox("Note", 0, 0.5f, false, true);
    GameObject* noteObject = note->gameObject();
    Log(dancer);
    Steps(1);  // the dancer catches the note

    // The distance to the note is 1.2 - 0.5 = 0.7, so the unit boxes overlap, while the dancer is
    // 1.2 away and out of reach.
    BoxCollider2D* deathZone = MakeBox("DeathZone", 0, 1.2f, true, false);
    Log(deathZone)->onEnter = [&](Collider2D* other) { other->gameObject()->SetActive(false); };
    // Starts as true so that an exit that never comes fails the check too.
    bool noteLiveAtExit = true;
    int exits = 0;
    dancer->GetComponent<TriggerLog>()->onExit = [&](Collider2D* other) {
        ++exits;
        noteLiveAtExit = other->gameObject()->activeSelf();
    };
    Steps(1);
    // A lane takes the note from the pool again before the next step.
    noteObject->transform()->SetPosition(Vector3(0, -0.3f, 0));
    noteObject->SetActive(true);
    Steps(1);

    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(noteLiveAtExit);
    // The reused note is a new contact for the dancer.
    EXPECT_EQ(LinesOf("Dancer").back(), "Dancer enter Note @3");
}

// While N1's enter is being delivered, N2 is switched off, N3 is moved away and N4 is created.
// Contacts found before that are still reported to the zone in step 1; the move of N3 and the
// arrival of N4 show only in step 2.
TEST_F(TriggerPassTest, CallbacksComeFromThePassSnapshotAndChangesCountFromTheNextStep) {
    BoxCollider2D* zone = MakeBox("Zone", 0, 0, true, false);
    BoxCollider2D* first = MakeBox("N1", 0, 0.1f, false, true);
    BoxCollider2D* second = MakeBox("N2", 0, 0.2f, false, true);
    BoxCollider2D* third = MakeBox("N3", 0, 0.3f, false, true);
    Log(second);
    bool changed = false;
    Log(zone)->onEnter = [&](Collider2D* other) {
        // Limits the changes to the first enter of N1, since the same callback also runs for N2,
        // N3 and N4.
        if (other != first || changed) return;
        changed = true;
        second->gameObject()->SetActive(false);
        third->transform()->SetPosition(Vector3(5, 0, 0));
        MakeBox("N4", 0, -0.2f, false, true);
    };

    Steps(2);

    // N2 gets its enter and its exit in the same step because it was switched off during the pass.
    // N3 was only moved, so its exit waits for the next pass, where it comes before the enter of
    // N4.
    EXPECT_EQ(LinesOf("Zone"), (std::vector<std::string>{"Zone enter N1 @1", "Zone enter N2 @1", "Zone enter N3 @1",
                                                         "Zone exit N2 @1", "Zone stay N1 @2", "Zone exit N3 @2",
                                                         "Zone enter N4 @2"}));
    // An object that is switched off before its turn is not called itself, although the zone still
    // hears of it.
    EXPECT_TRUE(LinesOf("N2").empty());
}

// The collider is created during the fixed update of step 1 and already takes part in that step's
// trigger pass, so its Start has to run before the enter reaches it.
TEST_F(TriggerPassTest, BehaviourAddedInFixedUpdateStartsBeforeItsFirstTriggerCallback) {
    MakeBox("Zone", 0, 0, true, false);
    TriggerLog* late = nullptr;
    GameObject::Create("Spawner")->AddComponent<FixedAction>()->action = [&] {
        // Spawns one box only, however often FixedUpdate runs.
        if (!late) late = Log(MakeBox("Late", 0, 0.1f, false, true));
    };

    Steps(1);

    ASSERT_NE(late, nullptr);
    EXPECT_EQ(LinesOf("Late"), (std::vector<std::string>{"Late enter Zone @1"}));
    EXPECT_TRUE(late->started);
    EXPECT_FALSE(late->calledBeforeStart);
}

// Counts its Updates: one started by a trigger callback is on the update list from then on.
class UpdatingTriggerLog : public TriggerLog {
    ENGINE_OBJECT(UpdatingTriggerLog, TriggerLog, "Tests", 0)

public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// One step is one frame here, so exactly one update is right: 0 would mean the behaviour joined
// the update list too late, 2 that it was on the list twice.
TEST_F(TriggerPassTest, BehaviourStartedByItsFirstTriggerCallbackIsUpdatedThatFrame) {
    MakeBox("Zone", 0, 0, true, false);
    UpdatingTriggerLog* late = nullptr;
    GameObject::Create("Spawner")->AddComponent<FixedAction>()->action = [&] {
        if (late) return;
        // Log would add a plain TriggerLog, so the subclass is added and wired by hand.
        late = MakeBox("Late", 0, 0.1f, false, true)->gameObject()->AddComponent<UpdatingTriggerLog>();
        late->lines = &lines;
        late->step = &step;
    };

    Steps(1);

    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->started);
    EXPECT_EQ(LinesOf("Late"), (std::vector<std::string>{"Late enter Zone @1"}));
    EXPECT_EQ(late->updates, 1);
}

// Who is destroyed from the note's enter callback, and how. lines is the complete log of the zone,
// the note and the other box together, so a call too many on any side fails the case.
struct DestroyCase {
    const char* name;
    bool destroyZone;  // else the note
    bool immediate;
    std::vector<std::string> lines;
};

class DestroyInCallback : public TriggerPassTest, public ::testing::WithParamInterface<DestroyCase> {};

// A destroyed collider is never called nor passed again; the exit of a contact
// it ended is dropped with it. The other contacts go on.
TEST_P(DestroyInCallback, EitherSideDestroyedInsideACallbackEndsCleanly) {
    const DestroyCase& c = GetParam();
    BoxCollider2D* zone = MakeBox("Zone", 0, 0, true, false);
    BoxCollider2D* note = MakeBox("Note", 0, 0.2f, false, true);
    BoxCollider2D* other = MakeBox("Other", 0, -0.2f, false, true);
    GameObject* victim = c.destroyZone ? zone->gameObject() : note->gameObject();
    Log(zone);
    // By the time this runs the zone has already logged its enter for the note, which is why that
    // line appears in every expected list.
    Log(note)->onEnter = [&, victim](Collider2D*) {
        if (c.immediate)
            engine::Object::DestroyImmediate(victim);
        else
            engine::Object::Destroy(victim);
    };
    Log(other);

    Steps(3);

    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Exception), 0);
}

// Serves both note cases: destroying at once or at the end of the frame leaves the same log. There
// is no exit line for the note, and the other box goes on to its stays.
const std::vector<std::string> kNoteGoneLines{
    "Zone enter Note @1",  "Note enter Zone @1",  "Zone enter Other @1", "Other enter Zone @1",
    "Zone stay Other @2",  "Other stay Zone @2",  "Zone stay Other @3",  "Other stay Zone @3"};

// The two zone cases differ: destroyed at once, the zone loses its pending contact with Other,
// leaving two lines. Destroyed at the end of the frame, it still finishes the pass and logs four.
INSTANTIATE_TEST_SUITE_P(
    TriggerPass, DestroyInCallback,
    ::testing::Values(DestroyCase{"note, at once", false, true, kNoteGoneLines},
                      DestroyCase{"note, at the end of the frame", false, false, kNoteGoneLines},
                      DestroyCase{"zone, at once", true, true, {"Zone enter Note @1", "Note enter Zone @1"}},
                      DestroyCase{"zone, at the end of the frame",
                                  true,
                                  false,
                                  {"Zone enter Note @1", "Note enter Zone @1", "Zone enter Other @1",
                                   "Other enter Zone @1"}}));

TEST_F(TriggerPassTest, NoStepAndNoCallbackWhileTheTimeScaleIsZero) {
    BoxCollider2D* zone = MakeBox("Zone", 0, 0, true, false);
    MakeBox("Note", 0, 0.2f, false, true);
    Log(zone);
    world.SetTimeScale(0.0f);

    Steps(5);
    EXPECT_TRUE(lines.empty());

    world.SetTimeScale(1.0f);
    Steps(1);
    // Step 6 and not 1, because the five paused calls raised the counter too. The contact itself
    // is new.
    EXPECT_EQ(LinesOf("Zone"), (std::vector<std::string>{"Zone enter Note @6"}));
}

struct DegenerateCase {
    const char* name;
    engine::Vector2 size;
    Vector3 scale;
};

class DegenerateBox : public TriggerPassTest, public ::testing::WithParamInterface<DegenerateCase> {};

// The flat box is centred on the zone and has a body, so it would pair in step 1 if its area were
// not zero or not finite.
TEST_P(DegenerateBox, WarnsOnceAndTakesPartInNoPairAndNoQuery) {
    const DegenerateCase& c = GetParam();
    BoxCollider2D* zone = MakeBox("Zone", 0, 0, true, false);
    BoxCollider2D* flat = MakeBox("Flat", 0, 0, false, true);
    flat->SetSize(c.size);
    flat->transform()->SetLocalScale(c.scale);
    Log(zone);

    Steps(3);

    EXPECT_TRUE(lines.empty()) << c.name;
    // One warning for three steps: it must not be repeated in each pass.
    EXPECT_EQ(world.logs().CountContaining("Flat (BoxCollider2D) has no area"), 1) << c.name;
    const std::vector<engine::RaycastHit2D> hits = engine::Physics2D::RaycastAll({0, 0}, {0, 0}, 100);
    // Both boxes are centred on the ray's origin, so a single hit means the flat one was left out.
    // The assertion also guards the access to hits[0] below.
    ASSERT_EQ(hits.size(), 1u) << c.name;
    EXPECT_EQ(hits[0].collider.Get(), zone);
    EXPECT_FALSE(flat->OverlapPoint({0, 0}));
    EXPECT_FALSE(zone->IsTouching(flat));
}

// NaN compares false with everything and infinity is greater than zero, so a plain test for size
// <= 0 would miss both. The last case has a normal size and loses its width only through the
// scale.
INSTANTIATE_TEST_SUITE_P(
    TriggerPass, DegenerateBox,
    ::testing::Values(DegenerateCase{"size 0", {0, 0}, {1, 1, 1}},
                      DegenerateCase{"size not a number", {std::nanf(""), 1}, {1, 1, 1}},
                      DegenerateCase{"infinite size", {std::numeric_limits<float>::infinity(), 1}, {1, 1, 1}},
                      DegenerateCase{"scale 0", {1, 1}, {0, 1, 1}}));

} // namespace
