#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/ui/Image.h"

namespace Flumo {

// Runs the fill amount of a filled image from `from` to `to`.
class FillAmountProvider : public TweenBaseProvider {
    ENGINE_OBJECT(FillAmountProvider, TweenBaseProvider, "Flumo", 0)

public:
    FillAmountProvider() = default;
    FillAmountProvider(const FillAmountProvider& other) = default;

    engine::Ref<engine::Image> image;
    float from = 0.0f;
    float to = 0.0f;

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

private:
    float initialFillAmount = 0.0f;
    engine::Transient<bool> _hasInitial;

};

} // namespace Flumo
