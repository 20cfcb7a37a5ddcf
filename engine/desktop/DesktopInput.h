#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/InputBackend.h"

union SDL_Event;

namespace engine {

class DesktopWindow;

// The window's mouse, keyboard and touch screen as the engine's input. Each
// poll drains SDL's event queue: window events go to the window, the rest
// become this frame's state.
// - The mouse: a window point (x, y) from the top left is the pixel
//   (x * s, height - y * s), s the drawable-to-window scale; left, right and
//   middle are buttons 0, 1 and 2; the wheel scrolls.
// - While no touch screen is in use, the left button is also finger 0, so
//   code that reads touches works with a mouse (the UI hears one click: it
//   takes the touch and leaves the mouse that follows it alone).
// - Touch fingers: SDL's normalised points become pixels and its 64-bit
//   finger ids small stable ones; the mouse events SDL makes from touches
//   are ignored.
// - Keys by scan code (where they are on the keyboard, whatever the layout).
// - Typed text goes to the focused InputField, with backspace and return;
//   SDL's text input runs only while a field is focused.
// A press and release inside one poll is reported held for one frame.
class DesktopInput : public InputBackend {
public:
    explicit DesktopInput(std::shared_ptr<DesktopWindow> window);

    void Poll(InputFrame& frame) override;
    bool TouchSupported() const override;

private:
    struct Finger {
        int64_t sdlId = 0;
        int id = 0;
        Vector2 position{};
        bool lifted = false;
    };

    void Handle(const SDL_Event& event);
    void HandleKey(int scancode, bool down);
    void HandleFinger(const SDL_Event& event);
    void ReleaseMouseFinger();
    Vector2 FromWindowPoint(float x, float y) const;
    int FreeFingerId() const;
    void SendTypedText(const char* utf8);
    void FollowTextFocus();

    std::shared_ptr<DesktopWindow> _window;
    Vector2 _mouse{};
    std::array<bool, kMouseButtonCount> _buttons{};
    std::array<bool, kMouseButtonCount> _pressedNow{};    // went down during this poll
    std::array<bool, kMouseButtonCount> _releaseLater{};  // and came up in it too
    std::bitset<kKeyCodeCount> _keys;
    std::bitset<kKeyCodeCount> _keysPressedNow;
    std::bitset<kKeyCodeCount> _keysReleaseLater;
    Vector2 _scroll{};
    std::vector<Finger> _fingers;
    bool _touchInUse = false;
    bool _textInput = false;
};

} // namespace engine
