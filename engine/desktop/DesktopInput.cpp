/*
 * Turns SDL's event queue into one input frame per call to Poll. Each poll first settles releases
 * carried over from the last one, then offers every event to the window and handles those it
 * declines, and finally copies the buttons, keys, scroll and fingers into the frame. Buttons, keys
 * and fingers persist between polls, while scroll and the marks for presses seen in this poll
 * start afresh. Typed text bypasses the frame and goes straight to the focused field, looked up
 * anew each time.
 */
#include "engine/desktop/DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

namespace {

// The finger the left mouse button stands for; SDL never uses this id.
constexpr int64_t kMouseFinger = std::numeric_limits<int64_t>::min();

// The range cases rely on SDL's codes and KeyCode both running in unbroken order: SDL_SCANCODE_C
// is 2 past A, so it gives KeyCode::A + 2. Zero has its own cases because SDL places it after 9,
// not before 1. Unmapped codes give None, which HandleKey drops.
KeyCode KeyOfScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
    // The keypad's digits count as the row's, so either plays the piano's keys.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_KP_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_KP_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, so the values are mapped rather than
// shifted. Other buttons, such as the side ones, give -1, and Handle must test for that before
// indexing its arrays.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Null when there is no event system, no selection, no InputField on the selection, or one that
// isn't focused. Callers use the pointer at once and don't keep it, since the selection can change
// between polls.
InputField* FocusedField() {
    if (EventSystem* system = EventSystem::current()) {
        if (GameObject* selected = system->currentSelectedGameObject()) {
            if (auto* field = selected->GetComponent<InputField>(); field && field->isFocused()) return field;
        }
    }
    return nullptr;
}

} // namespace

// The window may be null: each use tests it first. Stopping text input here also makes SDL agree
// with _textInput, which starts false.
DesktopInput::DesktopInput(std::shared_ptr<DesktopWindow> window) : _window(std::move(window)) {
    // SDL starts with text input on; it runs only while a field is focused.
    SDL_StopTextInput();
}

// A finger event already received counts as proof of touch, even if SDL lists no device.
bool DesktopInput::TouchSupported() const { return _touchInUse || SDL_GetNumTouchDevices() > 0; }

// Flips y, as SDL measures down from the top. With scale 2 and a pixel height of 1200, the point
// (100, 50) becomes (200, 1100).
Vector2 DesktopInput::FromWindowPoint(float x, float y) const {
    const float scale = _window ? _window->pixelScale() : 1.0f;
    const float height = _window ? static_cast<float>(_window->pixelHeight()) : 0.0f;
    return Vector2{x * scale, height - y * scale};
}

// The lowest id not in use: with 0 and 2 taken, it gives 1. A lifted finger keeps its id until the
// next poll erases it, so a new touch can't share an id with it in one frame.
int DesktopInput::FreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; });
        if (!taken) return id;
    }
}

// Keys are only set and touches only appended, so the frame must arrive with no keys held and no
// touches.
void DesktopInput::Poll(InputFrame& frame) {
    // What was reported lifted or released late last time is gone now.
    std::erase_if(_fingers, [](const Finger& f) { return f.lifted; });
    // Must run before the marks are cleared and before new events are read, or a short click would
    // stay held.
    for (int i = 0; i < kMouseButtonCount; ++i) {
        if (_releaseLater[size_t(i)]) _buttons[size_t(i)] = false;
    }
    _releaseLater.fill(false);
    _pressedNow.fill(false);
    _keys &= ~_keysReleaseLater;
    _keysReleaseLater.reset();
    _keysPressedNow.reset();
    _scroll = Vector2{};

    SDL_Event event;
    SDL_PumpEvents();
    while (SDL_PollEvent(&event) == 1) {
        // The window goes first, so a resize it takes from the queue already applies to the points
        // of later events.
        if (_window && _window->HandleEvent(event)) continue;
        Handle(event);
    }

    frame.hasMouse = true;
    frame.mousePosition = _mouse;
    frame.mouseButtons = _buttons;
    frame.scrollDelta = _scroll;
    for (int key = 0; key < kKeyCodeCount; ++key) {
        if (_keys.test(size_t(key))) frame.SetKey(static_cast<KeyCode>(key), true);
    }
    for (const Finger& finger : _fingers) {
        RawTouch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        touch.lifted = finger.lifted;
        frame.touches.push_back(touch);
    }
    // Done after the queue is drained, so a focus change made since the last poll affects the text
    // events of later polls.
    FollowTextFocus();
}

void DesktopInput::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events from touches; HandleFinger already covers those.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        _mouse = FromWindowPoint(float(event.motion.x), float(event.motion.y));
        for (Finger& finger : _fingers) {
            if (finger.sdlId == kMouseFinger && !finger.lifted) finger.position = _mouse;
        }
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        const int button = ButtonIndex(event.button.button);
        if (button < 0) return;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        _mouse = FromWindowPoint(float(event.button.x), float(event.button.y));
        auto& held = _buttons[size_t(button)];
        if (down) {
            held = true;
            _pressedNow[size_t(button)] = true;
            // A second press in the same poll cancels the pending release, so down, up, down
            // leaves the button held.
            _releaseLater[size_t(button)] = false;
        } else if (_pressedNow[size_t(button)]) {
            // Released in the same poll it went down: held for this frame, up the next.
            _releaseLater[size_t(button)] = true;
        } else {
            held = false;
        }
        if (button == 0) {
            if (down && !_touchInUse) {
                _fingers.push_back(Finger{kMouseFinger, FreeFingerId(), _mouse, false});
            } else if (!down) {
                // Not tied to _touchInUse: a finger started by the mouse before the first real
                // touch must still be lifted.
                ReleaseMouseFinger();
            }
        }
        return;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
        // Summed, since several wheel events can arrive in one poll.
        _scroll += Vector2{event.wheel.preciseX, event.wheel.preciseY};
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        return;
    case SDL_TEXTINPUT:
        SendTypedText(event.text.text);
        return;
    default:
        return;
    }
}

// Marks the finger instead of erasing it, so this frame still reports the lift; the next Poll
// removes it. Does nothing if the press made no finger.
void DesktopInput::ReleaseMouseFinger() {
    for (Finger& finger : _fingers) {
        if (finger.sdlId == kMouseFinger && !finger.lifted) {
            finger.position = _mouse;
            finger.lifted = true;
        }
    }
}

void DesktopInput::HandleFinger(const SDL_Event& event) {
    // Touches SDL makes up from the mouse are the mouse's.
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    // Never reset, so from the first real touch on, new mouse presses make no finger.
    _touchInUse = true;
    const float width = _window ? static_cast<float>(_window->pixelWidth()) : 0.0f;
    const float height = _window ? static_cast<float>(_window->pixelHeight()) : 0.0f;
    // SDL's touch points run from 0 to 1 with y downwards: (0.25, 0.25) in an 800 by 600 window
    // becomes (200, 450).
    const Vector2 position{event.tfinger.x * width, (1.0f - event.tfinger.y) * height};
    const int64_t sdlId = event.tfinger.fingerId;
    // Lifted entries are skipped, so if SDL reuses an id within one poll, the new touch gets its
    // own entry and the old lift is still reported.
    auto found = std::find_if(_fingers.begin(), _fingers.end(),
                              [sdlId](const Finger& f) { return f.sdlId == sdlId && !f.lifted; });
    if (event.type == SDL_FINGERDOWN) {
        if (found == _fingers.end()) _fingers.push_back(Finger{sdlId, FreeFingerId(), position, false});
        return;
    }
    // A move or lift for a finger with no live entry is dropped.
    if (found == _fingers.end()) return;
    found->position = position;
    if (event.type == SDL_FINGERUP) found->lifted = true;
}

void DesktopInput::HandleKey(int scancode, bool down) {
    const KeyCode key = KeyOfScancode(scancode);
    // SDL's text events carry no backspace, so it is sent from the key press. SDL repeats key-down
    // events while a key is held, and each one deletes again.
    if (down && key == KeyCode::Backspace) SendTypedText("\b");
    if (key == KeyCode::None) return;
    const auto index = static_cast<size_t>(key);
    if (down) {
        _keys.set(index);
        _keysPressedNow.set(index);
        _keysReleaseLater.reset(index);
    } else if (_keysPressedNow.test(index)) {
        _keysReleaseLater.set(index);
    } else {
        _keys.reset(index);
    }
}

// Text is dropped when no field is focused.
void DesktopInput::SendTypedText(const char* utf8) {
    if (InputField* field = FocusedField()) field->ProcessTypedText(utf8);
}

// _textInput remembers what SDL was last told, so SDL is called only when the focus state changes.
void DesktopInput::FollowTextFocus() {
    const bool wanted = FocusedField() != nullptr;
    if (wanted == _textInput) return;
    _textInput = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace engine
