#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/events/BaseEventData.h"

namespace engine {

// The direction of a navigation move.
enum class MoveDirection {
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    None = 4,
};

// A navigation move (arrow keys, a stick) sent to the selected object.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

} // namespace engine
