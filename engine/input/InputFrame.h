#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// One finger as a backend reports it. A finger is listed in every frame while
// it is down; in the frame it leaves the screen it is listed once more with
// `lifted` (or `canceled`) set and `position` where it left, then no longer.
struct RawTouch {
    int fingerId = 0;
    Vector2 position{};     // screen pixels, origin bottom-left
    bool lifted = false;
    bool canceled = false;
};

// The raw device state of one frame, written by an input backend. Input
// hands the backend an empty frame each time and derives edges, phases and
// deltas from consecutive frames, so a backend only reports what is held now.
struct InputFrame {
    bool hasMouse = false;   // false: mouse fields are ignored (touch-only devices)
    Vector2 mousePosition{}; // screen pixels, origin bottom-left
    std::array<bool, kMouseButtonCount> mouseButtons{};
    std::bitset<kKeyCodeCount> keys;   // held keyboard keys; mouse buttons go in mouseButtons
    std::vector<RawTouch> touches;
    Vector2 scrollDelta{};   // wheel movement since the last poll

    void SetKey(KeyCode key, bool held) {
        if (IsValidKeyCode(key) && key != KeyCode::None && MouseButtonOfKey(key) < 0) {
            keys.set(static_cast<std::size_t>(key), held);
        }
    }
    bool Key(KeyCode key) const { return IsValidKeyCode(key) && keys.test(static_cast<std::size_t>(key)); }

    void Clear() {
        hasMouse = false;
        mousePosition = Vector2{};
        mouseButtons.fill(false);
        keys.reset();
        touches.clear();
        scrollDelta = Vector2{};
    }
};

} // namespace engine
