#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Where a finger is in its life, as seen by the frame in which it is sampled.
enum class TouchPhase {
    Began,       // first frame the finger is on the screen
    Moved,       // the finger moved since the previous frame
    Stationary,  // the finger is down and did not move
    Ended,       // the finger was lifted; the touch is gone next frame
    Canceled,    // the system took the touch away; gone next frame
};

// One finger on the screen, as sampled for the current frame.
struct Touch {
    int fingerId = 0;                  // stable for the finger's whole life
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};                // screen pixels, origin bottom-left
    Vector2 deltaPosition{};           // movement since the previous frame
    float deltaTime = 0.0f;            // unscaled seconds since the previous sample; 0 when it began
    int tapCount = 1;                  // 2 for the second quick tap at the same place, and so on
};

} // namespace engine
