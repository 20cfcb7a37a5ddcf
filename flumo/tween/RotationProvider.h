#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace Flumo {

// Turns the root transform from the angles `from` to `to` (degrees).
class RotationProvider : public TweenBaseProvider {
    ENGINE_OBJECT(RotationProvider, TweenBaseProvider, "Flumo", 0)

public:
    RotationProvider() = default;
    RotationProvider(const RotationProvider& other) = default;

    bool isLocal = true;
    engine::RotateMode rotateMode = engine::RotateMode::Fast;
    engine::Vector3 from;
    engine::Vector3 to;

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

protected:
    // Plays first, then captures the root's angles: after a play on enable
    // the captured value is the start value just applied.
    void OnEnable() override;

private:
    engine::Vector3 initialRotation;

};

} // namespace Flumo
