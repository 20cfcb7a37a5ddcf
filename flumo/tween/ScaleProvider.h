#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/math/Vector3.h"

namespace Flumo {

// Scales the root transform from `from` to `to` (by default it pops in from 0 to 1).
class ScaleProvider : public TweenBaseProvider {
    ENGINE_OBJECT(ScaleProvider, TweenBaseProvider, "Flumo", 0)

public:
    ScaleProvider() = default;
    ScaleProvider(const ScaleProvider& other) = default;

    engine::Vector3 from = engine::Vector3(0.0f, 0.0f, 0.0f);
    engine::Vector3 to = engine::Vector3(1.0f, 1.0f, 1.0f);

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

protected:
    // Plays first, then captures the root's local scale: after a play on
    // enable the captured value is the start value just applied.
    void OnEnable() override;

private:
    engine::Vector3 initialScale = engine::Vector3(1.0f, 1.0f, 1.0f);

};

} // namespace Flumo
