#pragma once

#include <memory>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

// The input state scripts read during a frame. It is sampled once per frame
// (right after the clocks advance) from the installed backend, so every
// script sees the same answers for the whole frame: "down" and "up" are true
// in exactly the one frame in which the change was sampled. Main thread only.
//
// Touches are listed in the order their fingers came down. With
// simulateMouseWithTouches on, the primary finger (the one that came down
// while no other finger was tracked as primary) also holds mouse button 0 and
// moves the mouse position, the way a phone lets mouse-driven code work.
class Input {
public:
    Input() = delete;

    // Two taps count as one multi-tap when the second begins within this many
    // unscaled seconds of the first one's end and this many pixels of it.
    static constexpr float kMultiTapTime = 0.5f;
    static constexpr float kMultiTapRadius = 40.0f;

    // Mouse buttons 0 (primary), 1 (secondary) and 2 (middle); other indices
    // are never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left, z = 0.
    static Vector3 mousePosition();
    // Wheel movement of this frame (zero without a mouse).
    static Vector2 mouseScrollDelta();

    static int touchCount();
    // Throws std::out_of_range unless 0 <= index < touchCount().
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool touchSupported();
    static bool multiTouchEnabled();
    // Off: only one finger is tracked; fingers that come down meanwhile are
    // ignored until they lift. Turning it off cancels all but one touch.
    static void SetMultiTouchEnabled(bool enabled);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool enabled);

    // Keys; Mouse0 to Mouse2 answer for the mouse buttons.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / gone down this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // The source of raw input; none means nothing is pressed.
    static void SetBackend(std::shared_ptr<InputBackend> backend);
    static std::shared_ptr<InputBackend> backend();

    // Polls the backend and derives this frame's state. The frame loop calls
    // it once per frame with the frame's unscaled delta.
    static void SampleFrame(float unscaledDeltaTime);

    // Forgets all state, the backend and the settings (run-time reset).
    static void Reset();
};

} // namespace engine
