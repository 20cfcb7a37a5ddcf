#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include <string>
#include "engine/ui/Text.h"

namespace Flumo {

// Counts a label's number from `from` to `to`, written as decimal text.
class NumScrollProvider : public TweenBaseProvider {
    ENGINE_OBJECT(NumScrollProvider, TweenBaseProvider, "Flumo", 0)

public:
    NumScrollProvider() = default;
    NumScrollProvider(const NumScrollProvider& other) = default;

    // Unset: the label on the provider's own object.
    engine::Ref<engine::Text> text;
    int from = 0;
    int to = 0;

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

private:
    std::string startValue;
    engine::Ref<engine::Text> _label;
    engine::Transient<bool> _hasInitial;

};

} // namespace Flumo
