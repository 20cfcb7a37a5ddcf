/*
 * Feeds synthetic SDL events to the desktop input backend and checks what scripts and UI see
 * through the engine's input calls. A test pushes events, steps the world so that a frame takes
 * them in, and then reads the state of that frame. The order of pushes and steps is therefore part
 * of each test, because down, up and phase values last for one frame. Expected positions are in
 * pixels from the bottom left of a 540 by 960 window, whereas SDL measures from the top.
 */
#include "engine/desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "tests/engine/desktop/DesktopTestSupport.h"
#include "tests/engine/ui/events/UiEventsTestSupport.h"

namespace desktoptest {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

class DesktopInputTest : public DesktopTest {};

TEST_F(DesktopInputTest, TheLeftButtonIsMouseButtonZeroAndFingerZeroAndClicksOnce) {
    engine::EventSystem* system = uievents::MakeEventSystem();
    ASSERT_NE(system, nullptr);
    engine::Canvas* canvas = uievents::MakeCanvas("Canvas");
    engine::GameObject* box = uievents::MakeBox("Button", canvas->transform(), {20, 940}, {60, 60});
    auto* button = box->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick().AddListener([&clicks] { ++clicks; });
    world.Step();

    PushButton(10, 20, true);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 10.0f);
    // SDL's y runs down and the engine's runs up, so 20 from the top of 960 becomes 940.
    EXPECT_EQ(Input::mousePosition().y, 940.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(10.0f, 940.0f));

    PushButton(10, 20, false);
    // Several frames, because the finger first has to report its end before it leaves the touch
    // list.
    world.Step(3);
    EXPECT_EQ(clicks, 1) << "the mouse and its finger are one pointer for the UI";
    EXPECT_EQ(Input::touchCount(), 0);
    // The listener holds a reference to a local counter, and the button belongs to a world that
    // outlives this function.
    button->onClick().RemoveAllListeners();
}

TEST_F(DesktopInputTest, APressAndReleaseWithinOneFrameIsStillSeen) {
    PushButton(100, 100, true, SDL_BUTTON_RIGHT);
    PushButton(100, 100, false, SDL_BUTTON_RIGHT);
    PushKey(SDL_SCANCODE_SPACE, true);
    PushKey(SDL_SCANCODE_SPACE, false);
    // Both halves arrive before one step, yet the press shows in this frame and the release in the
    // next. Reporting both at once, or just the final state, would lose the press for code that
    // polls.
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(DesktopInputTest, FingersLandInPixelsWithSmallStableIds) {
    PushFinger(SDL_FINGERDOWN, 987654321987LL, 0.5f, 0.25f);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL gives fractions of the window from the top left: x is 0.5 * 540 = 270 and y is (1 -
    // 0.25) * 960 = 720.
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(270.0f, 720.0f));

    PushFinger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 987654321987LL, 0.5f, 0.5f);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(270.0f, 480.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    PushFinger(SDL_FINGERUP, 987654321987LL, 0.5f, 0.5f);
    // The lifted finger stays listed for one frame with its last phase and is gone after the next
    // step. The other finger then moves to index 0 but keeps id 1, so an index can't identify a
    // finger over time.
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "a finger keeps its id while others come and go";

    // Once a touch screen is in use, the mouse is a mouse only; SDL's mouse
    // copies of touches are not a second pointer.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    Push(copy);
    PushButton(5, 5, true);
    world.Step();
    // Neither press may add a touch: one is SDL's copy of a finger, the other a real mouse. The
    // single touch is the finger still held down.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::touchSupported());
}

TEST_F(DesktopInputTest, KeysGoByScanCode) {
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_F12, true);
    // Two steps, so the keys are seen as held and not just as newly pressed. The events carry a
    // scan code and no key symbol.
    world.Step(2);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::F12));
    PushKey(SDL_SCANCODE_A, false);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::F12));
}

TEST_F(DesktopInputTest, TypedTextReachesTheFocusedField) {
    uievents::MakeEventSystem();
    engine::Canvas* canvas = uievents::MakeCanvas("Canvas");
    engine::RectTransform* rect = uievents::MakeRect("Field", canvas->transform(), {270, 480}, {400, 100});
    rect->gameObject()->AddComponent<engine::Image>();
    auto* field = rect->gameObject()->AddComponent<engine::InputField>();
    auto* label = uievents::MakeRect("Label", rect, {200, 50}, {400, 100})->gameObject()->AddComponent<engine::Text>();
    field->SetTextComponent(label);
    world.Step();

    // Text that arrives without a focused field is dropped, not saved for the field that gets
    // focus later.
    PushText("lost");
    world.Step();
    EXPECT_EQ(field->text(), "") << "nothing is focused yet";
    EXPECT_FALSE(SDL_IsTextInputActive());

    PushButton(270, 480, true);
    PushButton(270, 480, false);
    world.Step(3);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    // The literal is split because a hex escape takes as many hex digits as follow, and the 1
    // would become part of it. The two bytes are one accented letter in UTF-8.
    PushText("\xC3\xA9" "1");
    PushText("x");
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    world.Step();
    // Text and keys of one frame apply in the order they came: the x is added, then the backspace
    // removes it and leaves the letter and the 1.
    EXPECT_EQ(field->text(), "\xC3\xA9" "1");
}

} // namespace desktoptest
