/*
 * Declares a tween of a rect transform's size delta, with the state needed to put the old size
 * back.
 */
#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Flumo {

// Tweens the size delta of the root rect transform (settings.root must be one).
class RectDeltaSizeProvider : public TweenBaseProvider {
    ENGINE_OBJECT(RectDeltaSizeProvider, TweenBaseProvider, "Flumo", 0)

public:
    RectDeltaSizeProvider() = default;
    RectDeltaSizeProvider(const RectDeltaSizeProvider& other) = default;

    // Only x and y are used by the tween; z is ignored.
    engine::Vector3 to;
    engine::Vector3 from;

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

private:
    engine::Vector3 initialSize;
    // The rect the last play worked on, so Stop restores that one even if the root setting changes
    // later.
    engine::Ref<engine::RectTransform> _rect;
    engine::Transient<bool> _hasInitial;

};

} // namespace Flumo
