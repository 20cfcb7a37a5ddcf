#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/core/GameObject.h"

namespace Flumo {

// Switches an object's active flag over time: a virtual value runs between
// 0 and 1 and the object is active while it is above 0.
class ActiveStateProvider : public TweenBaseProvider {
    ENGINE_OBJECT(ActiveStateProvider, TweenBaseProvider, "Flumo", 0)

public:
    ActiveStateProvider() = default;
    ActiveStateProvider(const ActiveStateProvider& other) = default;

    engine::Ref<engine::GameObject> targetObject;
    bool from = false;
    bool to = false;

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

private:
    bool initialActive = false;
    engine::Transient<bool> _hasInitial;

};

} // namespace Flumo
