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

    // A content box's anchors as they were, and where it may grow to.
    struct ContentAnchors {
        engine::Vector2 anchorMinOrg;
        engine::Vector2 anchorMaxOrg;
        float minAnchorLeftBottom = -1.0f;
        float minAnchorRightTop = 0.9f;
    };
    // Puts the box back on its anchors and, with banners switched off,
    // stretches it over their room along the screen's long side: from below
    // when minAnchorLeftBottom is positive, else upwards to minAnchorRightTop.
    // Any screen whose content box makes room for banners can use it.
    static void FitToBannerRoom(engine::RectTransform& box, const ContentAnchors& anchors);

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace Ovix
