#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"

namespace Flumo {

// Animates nothing: a timed slot in a group of providers whose completion
// event fires after its delay and duration (loops included).
class EventProvider : public TweenBaseProvider {
    ENGINE_OBJECT(EventProvider, TweenBaseProvider, "Flumo", 0)

public:
    EventProvider() = default;
    EventProvider(const EventProvider& other) = default;

    void ProgressTween(bool isPlayBackwards) override;
    std::any GetStartValue() const override { return {}; }
    std::any GetEndValue() const override { return {}; }

};

} // namespace Flumo
