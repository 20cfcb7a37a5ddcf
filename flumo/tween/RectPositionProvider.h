/*
 * Declares a tween of a rect transform's anchored position that remembers where the rect stood
 * before playing.
 */
#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Flumo {

// Tweens the anchored position of the root rect transform (settings.root must be one).
class RectPositionProvider : public TweenBaseProvider {
    ENGINE_OBJECT(RectPositionProvider, TweenBaseProvider, "Flumo", 0)

public:
    RectPositionProvider() = default;
    RectPositionProvider(const RectPositionProvider& other) = default;

    engine::Vector3 from;
    engine::Vector3 to;

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

private:
    // Holds x and y of the captured position with z at 0; meaningful only once _hasInitial is
    // true.
    engine::Vector3 initialPosition;
    engine::Ref<engine::RectTransform> _rect;
    engine::Transient<bool> _hasInitial;

};

} // namespace Flumo
