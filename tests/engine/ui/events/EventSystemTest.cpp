/*
 * Plays simulated touches and mouse moves into an event system and compares the sequence of
 * handler calls with the expected one. The fixture sets up an event system and an overlay canvas
 * on a 1080 by 1920 screen. A typical test adds boxes, attaches recorders that write to the
 * fixture's log, steps the world once so the layout settles, then queues input and steps on. The
 * log is compared as a list, so the order of the entries counts as much as their presence. Where
 * the question is about hits or dispatch alone, RaycastAll or ExecuteEvents is called directly
 * instead of going through input.
 */
#include "engine/ui/events/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/EnumRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "tests/engine/ui/events/UiEventsTestSupport.h"

namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;
using Log = std::vector<std::string>;
using namespace uievents;

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resolution comes before the canvas, because MakeCanvas works out the canvas rect at
        // once and an overlay canvas takes its size from the screen.
        engine::Screen::SetResolution(1080, 1920);
        system = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }

    // Lets the UI lay itself out before any input arrives.
    void Settle() { world.Step(); }

    // Every hit under a pointer at `position`, topmost first.
    std::vector<engine::RaycastResult> RaycastAt(Vector2 position) {
        // The event data is filled in by hand with nothing but a position, so a test can ask for
        // hits without queueing input or stepping the world.
        engine::PointerEventData data(system);
        data.position = position;
        std::vector<engine::RaycastResult> results;
        system->RaycastAll(data, results);
        return results;
    }

    // Built with the fixture, so it exists before SetUp creates objects. GoogleTest makes a new
    // fixture for each test, so no object or log entry carries over.
    engine::testing::World world;
    EventSystem* system = nullptr;
    engine::Canvas* canvas = nullptr;
    Log log;
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostGraphicOnly) {
    // Below spans 400..600 on both axes and Above 450..650, so (560, 560) is inside both and (420,
    // 420) inside Below alone. Above is created later under the same parent and is therefore drawn
    // on top.
    GameObject* below = MakeBox("Below", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    GameObject* above = MakeBox("Above", canvas->transform(), Vector2(550, 550), Vector2(200, 200));
    Record<EventRecorder>(below, log);
    Record<EventRecorder>(above, log);
    Settle();

    world.input().Tap(Vector2(560, 560));  // inside both
    // A queued tap takes two steps, one for the press and one for the release. A lifted finger no
    // longer hovers, which is why the exit follows the click in the same log.
    world.Step(2);
    EXPECT_EQ(log, (Log{"enter:Above", "down:Above", "up:Above", "click:Above", "exit:Above"}));

    log.clear();
    world.input().Tap(Vector2(420, 420));  // only the lower one
    world.Step(2);
    EXPECT_EQ(log, (Log{"enter:Below", "down:Below", "up:Below", "click:Below", "exit:Below"}));

    // A canvas group that lets raycasts through makes the top one transparent to clicks.
    log.clear();
    above->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    world.input().Tap(Vector2(560, 560));
    world.Step(2);
    EXPECT_EQ(log, (Log{"enter:Below", "down:Below", "up:Below", "click:Below", "exit:Below"}));
}

TEST_F(EventSystemTest, HigherSortingOrderWinsOverDrawOrderWithinACanvas) {
    engine::Canvas* front = MakeCanvas("Front", 5);
    GameObject* onFront = MakeBox("OnFront", front->transform(), Vector2(500, 500), Vector2(200, 200));
    // Created later and last in its canvas, but its canvas sorts below.
    GameObject* onBack = MakeBox("OnBack", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    Record<EventRecorder>(onFront, log);
    Record<EventRecorder>(onBack, log);
    Settle();

    const std::vector<engine::RaycastResult> results = RaycastAt(Vector2(500, 500));
    // Asserted, not merely expected, because the next lines index both entries.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject.Get(), onFront);
    EXPECT_EQ(results[1].gameObject.Get(), onBack);
    // The hit carries the sorting order of its canvas, here 5 against the default 0 of the
    // fixture's canvas. That difference decides before draw order is looked at.
    EXPECT_EQ(results[0].sortingOrder, 5);

    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    EXPECT_EQ(log, (Log{"enter:OnFront", "down:OnFront", "up:OnFront", "click:OnFront", "exit:OnFront"}));
}

TEST_F(EventSystemTest, AGraphicOfANestedCanvasIsOnTopOfTheParentsGraphicsDrawnBeforeIt) {
    // Two graphics of the root canvas, then a nested canvas (no sorting of its
    // own) drawn after them: its one graphic is drawn over "Under".
    MakeBox("Filler", canvas->transform(), Vector2(100, 100), Vector2(50, 50));
    GameObject* under = MakeBox("Under", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    // Centred at (540, 960) with the full screen size, the nested rect has its bottom-left corner
    // on that of the root canvas. Positions given inside it therefore mean the same pixels as
    // positions in the root.
    engine::RectTransform* nestedRect = MakeRect("Nested canvas", canvas->transform(), Vector2(540, 960),
                                                 Vector2(1080, 1920));
    nestedRect->gameObject()->AddComponent<engine::Canvas>();
    // The nested canvas gets a raycaster of its own, so the two hits expected below come from two
    // raycasters whose results have to be merged in the right order.
    nestedRect->gameObject()->AddComponent<engine::GraphicRaycaster>();
    GameObject* nested = MakeBox("Nested", nestedRect, Vector2(500, 500), Vector2(200, 200));
    Record<EventRecorder>(under, log);
    Record<EventRecorder>(nested, log);
    Settle();

    const std::vector<engine::RaycastResult> results = RaycastAt(Vector2(500, 500));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject.Get(), nested);
    // Depth must be comparable across the two canvases. Filler is there so that Under is not the
    // first graphic of the root: if counting started afresh in the nested canvas, Nested would get
    // a lower depth than Under and lose.
    EXPECT_GT(results[0].depth, results[1].depth);

    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    EXPECT_EQ(log, (Log{"enter:Nested", "down:Nested", "up:Nested", "click:Nested", "exit:Nested"}));
}

TEST_F(EventSystemTest, RaycastSkipsGraphicsThatAreNotTargetsOrNotActive) {
    GameObject* a = MakeBox("A", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    GameObject* b = MakeBox("B", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    GameObject* c = MakeBox("C", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    GameObject* d = MakeBox("D", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    // B, C and D each drop out in a different way: not a raycast target, inactive object, disabled
    // component. They are drawn over A on the same spot, so one that still took part would show up
    // ahead of A.
    b->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    c->SetActive(false);
    d->GetComponent<engine::Graphic>()->SetEnabled(false);
    Settle();

    const std::vector<engine::RaycastResult> results = RaycastAt(Vector2(500, 500));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].gameObject.Get(), a);
    EXPECT_TRUE(RaycastAt(Vector2(700, 500)).empty()) << "just outside: the rect spans 400..600";
}

TEST_F(EventSystemTest, HoverSendsEnterAndExitUpToTheCommonAncestor) {
    // A mouse has a position without being pressed, so moves alone produce enter and exit.
    world.input().SetPointerMode(engine::testing::PointerMode::Mouse);
    GameObject* left = MakeBox("Left", canvas->transform(), Vector2(200, 500), Vector2(200, 200));
    GameObject* right = MakeBox("Right", canvas->transform(), Vector2(600, 500), Vector2(200, 200));
    // Inner is placed from Right's bottom-left corner, which is at (500, 400). Its centre is thus
    // (550, 450) and it spans 520..580 by 420..480, so (650, 450) is inside Right but outside
    // Inner.
    GameObject* inner = MakeBox("Inner", right->transform(), Vector2(50, 50), Vector2(60, 60));
    Record<EventRecorder>(left, log);
    Record<EventRecorder>(right, log);
    Record<EventRecorder>(inner, log);
    Settle();

    struct Move {
        Vector2 to;
        Log expected;
    };
    // The moves build on each other: each expected list depends on where the move before left the
    // pointer, so rows can't be reordered or dropped on their own.
    const Move moves[] = {
        {Vector2(200, 500), {"enter:Left"}},
        {Vector2(210, 510), {}},
        {Vector2(650, 450), {"exit:Left", "enter:Right"}},
        {Vector2(550, 450), {"enter:Inner"}},  // inside the child: the parent stays entered
        {Vector2(650, 450), {"exit:Inner"}},
        {Vector2(900, 900), {"exit:Right"}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(testing::Message() << "to " << move.to.x << ", " << move.to.y);
        // Cleared before each move so that the comparison sees the events of that single move. An
        // empty list then means that moving within the same object sends neither enter nor exit.
        log.clear();
        world.input().MoveTo(move.to);
        world.Step();
        EXPECT_EQ(log, move.expected);
    }
}

TEST_F(EventSystemTest, IsPointerOverGameObjectFollowsThePointer) {
    MakeBox("Box", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    Settle();
    EXPECT_FALSE(system->IsPointerOverGameObject());

    world.input().Press(Vector2(500, 500));
    world.Step();
    EXPECT_TRUE(system->IsPointerOverGameObject());
    EXPECT_TRUE(system->IsPointerOverGameObject(engine::testing::InputDriver::kPointerFingerId));
    // No finger with id 7 has touched the screen; an unknown pointer counts as over nothing.
    EXPECT_FALSE(system->IsPointerOverGameObject(7));

    // The finger is still down here. The answer follows where the pointer is now, not the object
    // on which the press began.
    world.input().MoveTo(Vector2(900, 1500));
    world.Step();
    EXPECT_FALSE(system->IsPointerOverGameObject());
    // The touch is ended before the switch to the mouse, so no press is carried over into the
    // hover checks.
    world.input().Release();
    world.Step();

    world.input().SetPointerMode(engine::testing::PointerMode::Mouse);
    world.input().MoveTo(Vector2(510, 490));
    world.Step();
    EXPECT_TRUE(system->IsPointerOverGameObject());
    world.input().MoveTo(Vector2(10, 10));
    world.Step();
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ALiftedFingerLeavesNoHoveringMouseBehind) {
    GameObject* box = MakeBox("Box", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    Record<EventRecorder>(box, log);
    Settle();
    world.input().Tap(Vector2(500, 500));
    // Two steps play the tap and three more run without input. If a mouse pointer stayed at the
    // last touch position, it would enter the box again in those idle frames, giving a second
    // enter.
    world.Step(5);
    EXPECT_EQ(log.back(), "exit:Box");
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter:Box"), 1);
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndTakesThePressOver) {
    GameObject* panel = MakeBox("Panel", canvas->transform(), Vector2(500, 500), Vector2(400, 400));
    // Panel's corner is at (300, 300), so Card is centred at (500, 500) and spans 450..550. It has
    // no drag handler of its own, which is why the drag events go up to its parent Panel.
    GameObject* card = MakeBox("Card", panel->transform(), Vector2(200, 200), Vector2(100, 100));
    GameObject* target = MakeBox("Target", canvas->transform(), Vector2(500, 1200), Vector2(200, 200));
    auto* drag = Record<DragRecorder>(panel, log);
    Record<EventRecorder>(card, log);
    Record<DragRecorder>(target, log);
    Settle();

    // Within the threshold (10 pixels) it stays a click.
    world.input().Press(Vector2(500, 500));
    // Five pixels stay within the threshold and also within Card, so the release still finds the
    // object that was pressed and clicks it.
    world.input().MoveTo(Vector2(505, 500));
    world.input().Release();
    world.Step(3);
    EXPECT_EQ(log, (Log{"enter:Card", "down:Card", "potential:Panel", "up:Card", "click:Card", "exit:Card"}));

    // Past it the drag goes to the panel, the card is released at once and never clicked,
    // and the drop goes to what is under the finger at the end.
    log.clear();
    // Seven moves over 700 pixels make 100 pixels each; with the press and the release that is
    // nine steps. The first move, to (500, 600), both passes the threshold and leaves Card, whose
    // top edge is at 550.
    world.input().Drag(Vector2(500, 500), Vector2(500, 1200), 7);
    world.Step(9);
    // The hover change is handled before the drag begins, so Card's exit precedes Panel's begin.
    // The begin and the first drag fall in the same move, giving seven drag entries for seven
    // moves. On release the drop is delivered before the end of the drag.
    const Log expected{"enter:Card",  "down:Card",  "potential:Panel", "exit:Card",  "begin:Panel",
                       "up:Card",     "drag:Panel", "drag:Panel",      "drag:Panel", "drag:Panel",
                       "drag:Panel",  "drag:Panel", "drag:Panel",      "drop:Target", "end:Panel"};
    EXPECT_EQ(log, expected);
    // Seven deltas of 100 add up to the whole way, so the move that crossed the threshold is
    // counted too. The short press earlier adds nothing, since it never became a drag.
    EXPECT_FLOAT_EQ(drag->dragged.y, 700.0f);
}

TEST_F(EventSystemTest, EachFingerIsItsOwnPointer) {
    GameObject* left = MakeBox("Left", canvas->transform(), Vector2(200, 500), Vector2(200, 200));
    GameObject* right = MakeBox("Right", canvas->transform(), Vector2(800, 500), Vector2(200, 200));
    Record<EventRecorder>(left, log);
    Record<EventRecorder>(right, log);
    Settle();

    // Both touches begin together, ahead of the two separate releases, so there is a stretch in
    // which both fingers are down.
    world.input().Together([&] {
        world.input().TouchBegin(1, Vector2(200, 500));
        world.input().TouchBegin(2, Vector2(800, 500));
    });
    world.input().TouchEnd(1);
    world.input().TouchEnd(2);
    world.Step(4);
    // Lifting finger 1 clicks and exits Left while Right is still held. Press and hover state
    // belong to a pointer, so one finger's release must not disturb the other's.
    EXPECT_EQ(log, (Log{"enter:Left", "down:Left", "enter:Right", "down:Right", "up:Left", "click:Left", "exit:Left",
                        "up:Right", "click:Right", "exit:Right"}));
}

TEST_F(EventSystemTest, EventTriggerDeliversPointerDownAndUp) {
    GameObject* box = MakeBox("Box", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    auto* trigger = box->AddComponent<engine::EventTrigger>();
    // Listeners get the base event type, so pointer fields need the cast. ASSERT_NE returns from
    // the lambda alone; on failure the down entry is missing and the log comparison below fails as
    // well.
    trigger->AddListener(engine::EventTriggerType::PointerDown, [&](engine::BaseEventData& data) {
        auto* pointer = dynamic_cast<PointerEventData*>(&data);
        ASSERT_NE(pointer, nullptr);
        log.push_back("down@" + std::to_string(static_cast<int>(pointer->position.x)));
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [&](engine::BaseEventData&) { log.push_back("up"); });
    // A second listener for the same event type is added to the first, not put in its place, and
    // they run in the order they were added.
    trigger->AddListener(engine::EventTriggerType::PointerUp, [&](engine::BaseEventData&) { log.push_back("up2"); });
    Settle();

    world.input().Tap(Vector2(450, 520));
    world.Step(2);
    EXPECT_EQ(log, (Log{"down@450", "up", "up2"}));
    // Pins the registered name and the number of values. Adding a value to the enum means changing
    // the count here.
    EXPECT_EQ(engine::Enum<engine::EventTriggerType>::ToString(engine::EventTriggerType::InitializePotentialDrag),
              "InitializePotentialDrag");
    EXPECT_EQ(engine::Enum<engine::EventTriggerType>::Values().size(), 17u);
}

TEST_F(EventSystemTest, ASecondEventSystemWarnsOnceAndStaysIdle) {
    EventSystem* second = MakeEventSystem("Second");
    // Several frames run so that a warning repeated each frame would push the count above one.
    world.Step(5);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(world.logs().Contains(
        "There are 2 event systems in the scene. Please ensure there is always exactly one event system in the scene"));
    EXPECT_EQ(EventSystem::current(), system);
    // While another event system is current, the second one has no active input module and so
    // handles no input.
    EXPECT_EQ(second->currentInputModule(), nullptr);

    // The first one going away hands over to the second.
    system->SetEnabled(false);
    // The handover is given one frame; the checks don't demand that it happens at the moment of
    // disabling.
    world.Step();
    EXPECT_EQ(EventSystem::current(), second);
    EXPECT_NE(second->currentInputModule(), nullptr);
}

// A handler that throws is logged; the other handlers of the event still run.
class ThrowingHandler : public engine::Behaviour, public engine::IPointerClickHandler {
    ENGINE_OBJECT(ThrowingHandler, engine::Behaviour, "UiEventsTest", 0)

public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(EventSystemTest, HandlersOnInactiveOrDisabledComponentsAreSkipped) {
    GameObject* parent = MakeBox("Parent", canvas->transform(), Vector2(500, 500), Vector2(200, 200));
    GameObject* child = MakeBox("Child", parent->transform(), Vector2(100, 100), Vector2(50, 50));
    auto* childRecorder = Record<EventRecorder>(child, log);
    Record<EventRecorder>(parent, log);

    PointerEventData data(system);
    // The handler's member function pointer doubles as the call to make on each handler found.
    // Nothing is raycast in this test, so it needs no layout step before the calls.
    auto click = &engine::IPointerClickHandler::OnPointerClick;
    EXPECT_EQ(engine::ExecuteEvents::ExecuteHierarchy<engine::IPointerClickHandler>(child, data, click), child);
    // With the recorder off, Child has no usable click handler left, so the walk goes on to Parent
    // and returns that instead.
    childRecorder->SetEnabled(false);
    EXPECT_EQ(engine::ExecuteEvents::ExecuteHierarchy<engine::IPointerClickHandler>(child, data, click), parent);
    // This looks the handler up without calling it, so the log below still holds just the two
    // clicks sent before.
    EXPECT_EQ(engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(child), parent);
    EXPECT_EQ(log, (Log{"click:Child", "click:Parent"}));

    child->AddComponent<ThrowingHandler>();
    childRecorder->SetEnabled(true);
    log.clear();
    // Execute stays on the given object, so Parent records nothing. It returns true although one
    // handler threw: the exception ends up in the world's log and does not reach the caller.
    EXPECT_TRUE(engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(child, data, click));
    EXPECT_EQ(log, (Log{"click:Child"}));
    EXPECT_TRUE(world.logs().Contains("handler failed"));

    // Child's own active flag is untouched; being under an inactive parent is enough to keep its
    // handlers from being called.
    parent->SetActive(false);
    EXPECT_FALSE(engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(child, data, click));
}

} // namespace
