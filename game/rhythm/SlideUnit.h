#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Game {

// Eases the dancer sideways towards a target; its height and depth stay.
class SlideUnit : public engine::Behaviour {
    ENGINE_OBJECT(SlideUnit, engine::Behaviour, "Game", 0)

public:
    SlideUnit() = default;
    SlideUnit(const SlideUnit& other) = default;

    // The transform that carries the dancer.
    engine::Ref<engine::Transform> unit;
    // Fraction of the way covered per second of game time.
    float slideSpeed = 10.0f;
    // The unit's world position when it last moved.
    engine::Vector3 currentPos;

    // One frame of the move towards `target`.x.
    void OnSlideUnit(engine::Vector3 target);
};

} // namespace Game
