/*
 * Gives the desktop tests a real engine window on an SDL driver that needs no display, together
 * with helpers that queue events for it. The fixture opens the window and installs its input
 * before a test, and takes both down afterwards. Helpers fill in an SDL event and pass it to one
 * push function; nothing reaches the engine until the test steps the world. A test that needs
 * other settings or another driver reopens the window in place.
 */
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"

namespace desktoptest {

// SDL's dummy drivers: a window, events and a sound device with no display
// or speakers at all. Events are pushed into SDL's queue as a person's
// hands would make them.
inline void UseDummyDrivers() {
    // The last argument overwrites a value already in the environment, so a developer's own
    // setting can't bring up a real window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DesktopWindowSettings settings;
        // Keeps the full 540 by 960 size that the tests' pixel numbers rely on, however small the
        // display is.
        settings.fitToDisplay = false;
        Reopen(settings);
    }
    void TearDown() override { Close(); }

    // A fresh window on the given video driver (its input installed), or none.
    void Reopen(const engine::DesktopWindowSettings& settings, const char* videoDriver = "dummy") {
        // The old window goes first, so two are not open at once. On the first call there is
        // nothing to close, and resetting empty pointers does nothing.
        Close();
        UseDummyDrivers();
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        std::string error;
        window = engine::DesktopWindow::Open(settings, error);
        // Restores the dummy names before the check, so another driver's name doesn't stay in the
        // environment even when opening fails.
        UseDummyDrivers();
        ASSERT_NE(window, nullptr) << error;
        input = std::make_shared<engine::DesktopInput>(window);
        engine::Input::SetBackend(input);
        // Opening a window queues events of its own; dropping them leaves just what the test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void Close() {
        // Runs opposite to opening: the engine lets go of the backend first, then the input goes,
        // then the window it was built on.
        engine::Input::SetBackend(nullptr);
        input.reset();
        window.reset();
    }

    // SDL copies the event into its queue and returns 1 when it was added; 0 means a filter
    // dropped it and a negative value is an error.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void PushButton(int x, int y, bool down, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window->windowId();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void PushFinger(uint32_t type, int64_t finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void PushKey(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window->windowId();
        e.key.keysym.scancode = code;
        Push(e);
    }
    void PushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window->windowId();
        // The event holds a small fixed buffer, so longer text is cut to fit and still ends with a
        // zero byte.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        Push(e);
    }
    // Announces a change without making it: SDL's own window keeps its real size and state.
    void PushWindow(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->windowId();
        e.window.event = id;
        e.window.data1 = data1;
        e.window.data2 = data2;
        Push(e);
    }

    engine::testing::World world;
    std::shared_ptr<engine::DesktopWindow> window;
    std::shared_ptr<engine::DesktopInput> input;
};

} // namespace desktoptest
