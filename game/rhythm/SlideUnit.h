#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Game {

// Eases the dancer sideways towards a target x; its height and depth never change.
class SlideUnit : public engine::Behaviour {
    ENGINE_OBJECT(SlideUnit, engine::Behaviour, "Game", 0)

public:
    SlideUnit() = default;
    SlideUnit(const SlideUnit& other) = default;

    engine::Ref<engine::Transform> unit;
    float slideSpeed = 20.0f;
    // The position last read.
    engine::Vector3 currentPos;

    // Moves the share clamp(frame time x slideSpeed, 0, 1) of the way to target.x.
    void OnSlideUnit(engine::Vector3 target);
};

} // namespace Game
