/*
 * Drives buttons, scroll views, toggles and input fields on a 1080 x 1920 canvas, mostly with
 * simulated pointer and key input, and checks what their listeners report. Input is queued on the
 * world's driver and takes effect as world.Step() advances frames, so checks follow the steps that
 * play it. ControlsTest supplies the world, event system and canvas; the scroll and input field
 * fixtures extend it and call its SetUp first. Many tests collect events as strings in a Log,
 * which lets them check order as well as count. Positions are chosen so that hits and expected
 * offsets can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/platform/Screen.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/World.h"
#include "engine/text/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "tests/engine/ui/events/UiEventsTestSupport.h"

namespace uievents {

// A component whose member a button calls through a persistent listener.
class ClickCounter : public engine::Behaviour {
    ENGINE_OBJECT(ClickCounter, engine::Behaviour, "UiEventsTest", 0)

public:
    // Public so that tests can read it directly. It counts calls on this one instance, which shows
    // whether a button reached the original or its clone.
    int count = 0;
    void OnClicked() { ++count; }
};

} // namespace uievents

namespace {

using engine::Button;
using engine::GameObject;
using engine::Selectable;
using engine::Vector2;
using Log = std::vector<std::string>;
using State = engine::Selectable::SelectionState;
using namespace uievents;

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resolution comes first because the canvas and the tap positions in the tests are
        // laid out for this screen size.
        engine::Screen::SetResolution(1080, 1920);
        system = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }

    Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 center, Vector2 size,
                       int* clicks) {
        engine::RectTransform* rect = MakeRect(name, parent, center, size);
        // The image gives the button something for the pointer to hit, and it serves as the target
        // graphic whose tint is checked later.
        rect->gameObject()->AddComponent<engine::Image>();
        auto* button = rect->gameObject()->AddComponent<Button>();
        // The lambda keeps a copy of the pointer, so the caller's counter must outlive the clicks.
        // Passing null leaves the button without a listener.
        if (clicks) button->onClick().AddListener([clicks] { ++*clicks; });
        return button;
    }

    engine::testing::World world;
    engine::EventSystem* system = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ClickOnOverlappingButtonsInvokesOnlyTheTopOne) {
    int lower = 0;
    int upper = 0;
    // Lower covers 350 to 650 on both axes and Upper 450 to 750, so a tap at (600, 600) lies
    // inside both. Upper is the later sibling and therefore on top.
    MakeButton("Lower", canvas->transform(), Vector2(500, 500), Vector2(300, 300), &lower);
    Button* top = MakeButton("Upper", canvas->transform(), Vector2(600, 600), Vector2(300, 300), &upper);
    world.Step();

    world.input().Tap(Vector2(600, 600));
    world.Step(2);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);

    // Upper stays visible and active but no longer stops raycasts, so the same tap now reaches
    // Lower. Upper's count has to stay at 1.
    top->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    world.input().Tap(Vector2(600, 600));
    world.Step(2);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1);
}

TEST_F(ControlsTest, ANonInteractableButtonDoesNotInvoke) {
    int clicks = 0;
    // The panel carries no graphic, so it takes no taps itself. It is there as a parent on which a
    // CanvasGroup can be placed later.
    GameObject* panel = MakeRect("Panel", canvas->transform(), Vector2(540, 960), Vector2(1080, 1920))->gameObject();
    Button* button = MakeButton("Button", panel->transform(), Vector2(500, 500), Vector2(200, 200), &clicks);
    world.Step();

    button->SetInteractable(false);
    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentSelectionState(), State::Disabled);

    // A canvas group above that is not interactable disables it too.
    button->SetInteractable(true);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    EXPECT_EQ(clicks, 0);

    // Allowing interaction again makes the same tap count, which shows that the earlier zeros came
    // from the group and not from a missed position.
    group->SetInteractable(true);
    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    EXPECT_EQ(clicks, 1);

    // An inactive button is not clicked either (the press finds nothing).
    button->gameObject()->SetActive(false);
    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, SelectionStateFollowsThePointerAndTheTintFollowsTheState) {
    // Mouse mode is needed because the hover stage moves the pointer with no button held down.
    world.input().SetPointerMode(engine::testing::PointerMode::Mouse);
    Button* button = MakeButton("Button", canvas->transform(), Vector2(500, 500), Vector2(200, 200), nullptr);
    engine::ColorBlock colors;
    colors.highlightedColor = engine::Color(0.8f, 0.8f, 0.8f, 1.0f);
    colors.pressedColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    colors.selectedColor = engine::Color(0.9f, 0.9f, 0.9f, 1.0f);
    // With no fade the tint reaches its target within the stage's single step. A longer fade would
    // leave the colour part of the way when it is compared.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    engine::Graphic* graphic = button->targetGraphic();
    ASSERT_NE(graphic, nullptr);
    world.Step();

    // One row of the walk-through: an action, then the state and the red channel expected after
    // one step. The tints differ between states, so a wrong colour cannot pass for the right one.
    struct Stage {
        const char* what;
        std::function<void()> act;
        State state;
        float tint;
    };
    auto& input = world.input();
    // The rows build on each other and must stay in this order, since each starts from the pointer
    // and selection left by the one before. After the release the button is Selected (0.9), not
    // Highlighted (0.8), although the pointer is still over it. Leaving does not change that,
    // because selection does not depend on hovering.
    const Stage stages[] = {
        {"idle", [] {}, State::Normal, 1.0f},
        {"hover", [&] { input.MoveTo(Vector2(500, 500)); }, State::Highlighted, 0.8f},
        {"press", [&] { input.MouseButtonDown(0); }, State::Pressed, 0.5f},
        {"release", [&] { input.MouseButtonUp(0); }, State::Selected, 0.9f},
        {"leave", [&] { input.MoveTo(Vector2(900, 1500)); }, State::Selected, 0.9f},
        // A press on nothing selectable clears the selection.
        {"press elsewhere", [&] { input.MouseButtonDown(0); }, State::Normal, 1.0f},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        stage.act();
        world.Step();
        EXPECT_EQ(button->currentSelectionState(), stage.state);
        EXPECT_NEAR(graphic->rendererColor().r, stage.tint, 1e-4f);
    }
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
}

TEST_F(ControlsTest, ButtonListenersAreRemovableAndPersistentOnesFollowAClone) {
    GameObject* root = MakeRect("Root", canvas->transform(), Vector2(540, 960), Vector2(1080, 1920))->gameObject();
    Button* button = MakeButton("Button", root->transform(), Vector2(500, 500), Vector2(200, 200), nullptr);
    auto* counter = root->AddComponent<ClickCounter>();
    // A persistent listener is held as a target object and a member function, so cloning can point
    // it at the matching object in the copy. A lambda offers no such target.
    button->onClick().AddPersistentListener(counter, &ClickCounter::OnClicked);
    int runtime = 0;
    // The token identifies this one listener, so removing it leaves the persistent one in place:
    // the second Invoke raises the counter to 2 while runtime stays at 1.
    const engine::EventToken token = button->onClick().AddListener([&] { ++runtime; });

    button->onClick().Invoke();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(runtime, 1);
    EXPECT_TRUE(button->onClick().RemoveListener(token));
    button->onClick().Invoke();
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(counter->count, 2);

    // The clone's button calls the clone's counter, and has no run-time listeners.
    button->onClick().AddListener([&] { ++runtime; });
    // The root is cloned, not just the button, so that the counter and the button that refers to
    // it are copied together.
    GameObject* copy = engine::Instantiate(root, canvas->transform());
    auto* copyCounter = copy->GetComponent<ClickCounter>();
    auto* copyButton = copy->GetComponentInChildren<Button>();
    ASSERT_NE(copyButton, button);
    // The check compares with the clone's own starting value, so it holds whether or not the count
    // was copied.
    const int copiedCount = copyCounter->count;
    copyButton->onClick().Invoke();
    EXPECT_EQ(copyCounter->count, copiedCount + 1);
    // The original counter and the run-time lambda are both untouched by the clone's click. The
    // lambda was added again just before cloning, so a copied listener would have made runtime 2.
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(runtime, 1);

    // RemoveAllListeners keeps the persistent ones.
    button->onClick().RemoveAllListeners();
    button->onClick().Invoke();
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(counter->count, 3);
}

TEST_F(ControlsTest, SubmitOnTheSelectedButtonInvokesIt) {
    int clicks = 0;
    Button* button = MakeButton("Button", canvas->transform(), Vector2(500, 500), Vector2(200, 200), &clicks);
    world.Step();
    // Selecting from code sets the event system's current object at once, without a step. The
    // Return key is then delivered to that object, with no pointer involved.
    button->Select();
    EXPECT_EQ(system->currentSelectedGameObject(), button->gameObject());
    world.input().PressKey(engine::KeyCode::Return);
    world.Step(2);
    EXPECT_EQ(clicks, 1);
}

// A vertical list: a 400 x 400 view at the screen centre over a 400 x 1200
// content hanging from the view's top edge, with a clickable card on it.
class ScrollRectTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        view = MakeRect("View", canvas->transform(), Vector2(540, 960), Vector2(400, 400));
        view->gameObject()->AddComponent<engine::Image>();
        scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        content = MakeRect("Content", view, Vector2(0, 0), Vector2(400, 1200));
        // Anchors and pivot both sit on the top edge, so anchoredPosition.y is the distance
        // scrolled: 0 shows the top, and 1200 - 400 = 800 shows the bottom. The position is reset
        // afterwards because it is measured from the new anchors.
        content->SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
        content->SetPivot(Vector2(0.5f, 1.0f));
        content->SetAnchoredPosition(Vector2(0, 0));
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // The card fills the content's top 200 pixels: on screen 960 + 200 - 200 .. 960 + 200.
        card = MakeBox("Card", content, Vector2(200, 1100), Vector2(400, 200));
        Record<EventRecorder>(card, log);
        world.Step();
    }

    // Grows as the content moves up, which is the way a finger dragging upwards takes it.
    float ContentY() const { return content->anchoredPosition().y; }

    engine::RectTransform* view = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    GameObject* card = nullptr;
    Log log;
};

TEST_F(ScrollRectTest, ADragStartingOnACardScrollsTheContentAndDoesNotClickTheCard) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    // The drag starts on the card, which spans 960 to 1160. It covers 200 in four moves of 50; the
    // first begins the drag and the other three scroll, giving 3 * 50 = 150.
    world.input().Drag(Vector2(540, 1060), Vector2(540, 1260), 4);
    world.Step(5);  // down and four moves of 50: the finger is still on the glass

    // The content follows the finger from where the drag began (after the first move).
    EXPECT_NEAR(ContentY(), 150.0f, 1e-3f);
    // This sixth step lifts the finger. The card still gets its pointer up, but the drag has
    // cancelled the click.
    world.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "click:Card"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "up:Card"), 1);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);

    // A tap on the card (where it is now) still clicks it, and the list stays put.
    log.clear();
    // The release can leave the content with some speed. Without this stop, inertia would move the
    // list during the tap and the last check would fail.
    scroll->StopMovement();
    const float before = ContentY();
    // The card's centre starts at 1060 and has moved up with the content, so the tap is shifted by
    // the same amount. The setup adds no mask, so the card can be hit even above the view's top
    // edge at 1160.
    world.input().Tap(Vector2(540, 1060 + before));
    world.Step(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "click:Card"), 1);
    EXPECT_NEAR(ContentY(), before, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndElasticityPullsItBack) {
    // The drag starts at 900, inside the view (760 to 1160) but below the card. Six steps cover
    // the press, four moves and the release.
    world.input().Drag(Vector2(540, 900), Vector2(540, 1100), 4);
    world.Step(6);
    const float released = ContentY();
    EXPECT_GT(scroll->velocity().y, 0.0f);
    world.Step(10);
    EXPECT_GT(ContentY(), released);  // still moving up after the release

    // Far past the bottom edge (content 1200, view 400: at most 800) it springs back.
    scroll->StopMovement();
    // This is 300 beyond the limit of 800. The spring closes the gap gradually, so the test allows
    // two seconds and accepts a result within one pixel.
    content->SetAnchoredPosition(Vector2(0, 1100));
    world.StepSeconds(2.0f);
    EXPECT_NEAR(ContentY(), 800.0f, 1.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdgesAndNormalizedPositionMovesTheContent) {
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // With inertia off, nothing moves the content after the release, so the position checked is
    // the one the clamp left.
    scroll->SetInertia(false);
    // Unclamped, the three scrolling moves of 100 would take the content to -300. Clamping holds
    // it at 0.
    world.input().Drag(Vector2(540, 1000), Vector2(540, 600), 4);  // pulls the top down past the edge
    world.Step(6);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);

    std::vector<Vector2> reported;
    // Added after the drag, so the list holds just the change made from code. One entry after the
    // step also shows that the setter's change is not reported a second time.
    scroll->onValueChanged().AddListener([&](Vector2 value) { reported.push_back(value); });
    // Normalized position runs from 1 at the top to 0 at the bottom, so 0.25 means (1 - 0.25) *
    // 800 = 600 scrolled.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 600.0f, 1e-3f);  // 75 % of the 800 hidden pixels above the view
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    world.Step();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.25f, 1e-4f);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    GameObject* groupObject = MakeRect("Group", canvas->transform(), Vector2(540, 960), Vector2(1080, 1920))->gameObject();
    auto* group = groupObject->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    Log changes;
    for (int i = 0; i < 3; ++i) {
        // The toggles stand at x = 200, 500 and 800, each 200 wide, so the later taps at (500,
        // 500) land on T1.
        engine::RectTransform* rect =
            MakeRect("T" + std::to_string(i), groupObject->transform(), Vector2(200.0f + 300.0f * i, 500), Vector2(200, 200));
        rect->gameObject()->AddComponent<engine::Image>();
        auto* toggle = rect->gameObject()->AddComponent<engine::Toggle>();
        // Joining the group does not switch a toggle on yet. The listener added next is therefore
        // in place when the first step turns T0 on, and the log catches it.
        toggle->SetGroup(group);
        toggle->onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back("T" + std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    world.Step();  // the group turns its first toggle on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(changes, (Log{"T0+"}));

    changes.clear();
    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The toggle that goes off reports before the one that comes on.
    EXPECT_EQ(changes, (Log{"T0-", "T1+"}));

    // The one that is on stays on when clicked: switching off is not allowed.
    changes.clear();
    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());

    // The same tap that was refused a moment ago now turns T1 off, leaving the group with none on.
    group->SetAllowSwitchOff(true);
    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (Log{"T1-"}));

    changes.clear();
    // The listener stays silent, but the group still sees the new state and returns T2 as its
    // active toggle.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

} // namespace

namespace {

using engine::InputField;

// Text to set under a content type, and what should be left of it after validation.
struct ValidationCase {
    InputField::ContentType type;
    const char* input;
    const char* expected;
};

// Puts a single-line field over 300 to 700 by 450 to 550 with its own label, and records change,
// submit and end events in one log so that their relative order can be checked.
class InputFieldTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        engine::RectTransform* rect = MakeRect("Field", canvas->transform(), Vector2(500, 500), Vector2(400, 100));
        rect->gameObject()->AddComponent<engine::Image>();
        field = rect->gameObject()->AddComponent<InputField>();
        label = MakeRect("Label", rect, Vector2(200, 50), Vector2(400, 100))->gameObject()->AddComponent<engine::Text>();
        // The label covers the whole field, so it must let raycasts through for taps to land on
        // the field's own image.
        label->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->onValueChanged().AddListener([this](std::string value) { events.push_back("changed:" + value); });
        field->onSubmit().AddListener([this](std::string value) { events.push_back("submit:" + value); });
        field->onEndEdit().AddListener([this](std::string value) { events.push_back("end:" + value); });
        world.Step();
    }

    // The listeners write into this fixture, which goes before the world's teardown.
    void TearDown() override {
        field->onValueChanged().RemoveAllListeners();
        field->onSubmit().RemoveAllListeners();
        field->onEndEdit().RemoveAllListeners();
    }

    InputField* field = nullptr;
    engine::Text* label = nullptr;
    Log events;
};

TEST_F(InputFieldTest, ContentTypesValidateTextSetFromCode) {
    const ValidationCase cases[] = {
        {InputField::ContentType::Standard, "Any text, 123!", "Any text, 123!"},
        {InputField::ContentType::Standard, "two\nlines", "twolines"},  // single line
        {InputField::ContentType::IntegerNumber, "-12a-3.5", "-1235"},
        {InputField::ContentType::IntegerNumber, "4-2", "42"},
        {InputField::ContentType::DecimalNumber, "-3.1.4x", "-3.14"},
        {InputField::ContentType::Alphanumeric, "ab_c 1-2", "abc12"},
        {InputField::ContentType::Name, "  jean  luc o'neil", "Jean Luc O'neil"},
        {InputField::ContentType::EmailAddress, "a@b@c..d e", "a@bc.de"},
        {InputField::ContentType::Pin, "12ab34", "1234"},
    };
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.input);
        // The type is set before the text because SetText validates against the type in force at
        // that moment.
        field->SetContentType(c.type);
        field->SetText(c.input);
        EXPECT_EQ(field->text(), c.expected);
    }
}

TEST_F(InputFieldTest, TheLimitCutsTextAndPasswordsAreMasked) {
    // The accented letter takes two bytes, so the five characters kept are six bytes long.
    // Counting bytes would have cut the final "o".
    field->SetCharacterLimit(5);
    field->SetText("h\xC3\xA9llo world");  // the limit counts characters, not bytes
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    // Listeners get a single event, carrying the text after the cut.
    EXPECT_EQ(events, (Log{"changed:h\xC3\xA9llo"}));

    // Masking affects the label and not the stored text. There is one asterisk per character, so
    // five here and not six, and the label changes without a step.
    field->SetContentType(InputField::ContentType::Password);
    EXPECT_EQ(label->text(), "*****");
    field->SetTextWithoutNotify("abc");
    EXPECT_EQ(label->text(), "***");
    // The count is still 1, so neither the change of type nor the silent set raised an event,
    // although both updated the label.
    EXPECT_EQ(events.size(), 1u);

    // A lower limit also applies to text already in the field: "abc" is cut to "ab" at once.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnSubmitsThenEndsTheEdit) {
    // The field has not been activated yet, so typed text is discarded.
    field->ProcessTypedText("ignored");
    EXPECT_EQ(field->text(), "");

    world.input().Tap(Vector2(500, 500));
    world.Step(2);
    ASSERT_TRUE(field->isFocused());
    // Returning 0 rejects a character. This hook refuses "x" and passes the others through
    // unchanged.
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t { return c == U'x' ? 0 : c; };
    // Characters are handled one at a time: "h" and "i" are added, "x" is refused without an
    // event, the backspace removes "i", and "!" is added. The newline is not inserted but submits
    // "h!" and then ends the edit, which drops focus.
    field->ProcessTypedText("hix\b!\n");
    EXPECT_EQ(events, (Log{"changed:h", "changed:hi", "changed:h", "changed:h!", "submit:h!", "end:h!"}));
    EXPECT_FALSE(field->isFocused());

    // Cancel puts the text back and ends the edit.
    events.clear();
    // Activation starts a new edit, and "h!" is the text that a cancel goes back to.
    field->ActivateInputField();
    field->ProcessTypedText("??");
    engine::BaseEventData data(system);
    // Cancelling reports the restored text as a change and then ends the edit. No submit event
    // appears.
    field->OnCancel(data);
    EXPECT_TRUE(field->wasCanceled());
    EXPECT_EQ(field->text(), "h!");
    EXPECT_EQ(events, (Log{"changed:h!?", "changed:h!??", "changed:h!", "end:h!"}));

    // A read-only field takes no typing.
    field->SetReadOnly(true);
    field->ActivateInputField();
    // The field is activated first, so it is the read-only flag and not missing focus that stops
    // the typing.
    field->ProcessTypedText("zz");
    EXPECT_EQ(field->text(), "h!");
}

TEST_F(InputFieldTest, DamagedUtf8IsTheSameCharactersInTheLabelTheFieldAndTheDecoder) {
    // The literal is split because a hex escape takes in as many hex digits as follow, and "a"
    // would be read as part of \x9F.
    const std::string damaged = "\xF0\x9F" "a";  // a four-byte sequence cut after two bytes, then "a"
    const std::u32string decoded = engine::Utf8::Decode(damaged);
    // The two leftover bytes become one replacement character, not two, and the intact "a" after
    // them survives.
    EXPECT_EQ(decoded, U"\uFFFDa");

    // The label lays out one character per decoded code point, at the decoder's indices.
    label->SetText(damaged);
    // Rebuilds the layout immediately, so textInfo can be read without stepping the world.
    label->ForceMeshUpdate();
    const engine::TextInfo& info = label->textInfo();
    // Stops the test on a mismatch, since the loop below uses the label's count to index into the
    // decoded string.
    ASSERT_EQ(info.characterCount, static_cast<int>(decoded.size()));
    for (int i = 0; i < info.characterCount; ++i) {
        EXPECT_EQ(info.characterInfo[static_cast<std::size_t>(i)].character, decoded[static_cast<std::size_t>(i)]);
        // Indices count code points, not bytes: "a" is at index 1, though it is the third byte of
        // the input.
        EXPECT_EQ(info.characterInfo[static_cast<std::size_t>(i)].index, i);
    }

    // The field's caret moves over the same characters: typed in one by one, one backspace takes the "a".
    field->ActivateInputField();
    field->ProcessTypedText(damaged);
    // The field holds the repaired text, in which the replacement character is encoded as the
    // three bytes EF BF BD. The damaged bytes themselves are not kept.
    EXPECT_EQ(field->text(), engine::Utf8::Encode(decoded));
    EXPECT_EQ(events, (Log{"changed:\xEF\xBF\xBD", "changed:\xEF\xBF\xBD" "a"}));
    // One backspace removes one whole character, so the three-byte replacement character before
    // the caret is left intact.
    field->ProcessTypedText("\b");
    EXPECT_EQ(field->text(), "\xEF\xBF\xBD");
}

} // namespace
