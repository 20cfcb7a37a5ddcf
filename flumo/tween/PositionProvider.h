#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/math/Vector3.h"

namespace Flumo {

// Moves its own transform, in local or world space, from `from` to `to`.
class PositionProvider : public TweenBaseProvider {
    ENGINE_OBJECT(PositionProvider, TweenBaseProvider, "Flumo", 0)

public:
    PositionProvider() = default;
    PositionProvider(const PositionProvider& other) = default;

    engine::Vector3 from;
    engine::Vector3 to;
    bool isResetToFrom = false;
    bool isLocal = true;

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

private:
    engine::Vector3 initialPosition;
    engine::Transient<bool> _hasInitial;

};

} // namespace Flumo
