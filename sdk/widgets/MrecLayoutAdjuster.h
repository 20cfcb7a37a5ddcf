#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace Ovix {

// Stretches a screen's content box over the room banner ads would take,
// when banners are switched off remotely. Acts each time it is enabled,
// from the anchors the box had when the object woke.
class MrecLayoutAdjuster : public engine::Behaviour {
    ENGINE_OBJECT(MrecLayoutAdjuster, engine::Behaviour, "Ovix", 0)

public:
    engine::Ref<engine::RectTransform> _rectBoxContent;
    float _minAnchorLeftBottom = -1.0f;
    float _minAnchorRightTop = 0.9f;
    engine::Vector2 _anchorMinOrg;
    engine::Vector2 _anchorMaxOrg;

    MrecLayoutAdjuster() = default;
    MrecLayoutAdjuster(const MrecLayoutAdjuster& other) = default;

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace Ovix
