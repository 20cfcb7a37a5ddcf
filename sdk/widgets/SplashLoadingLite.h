#pragma once

#include "engine/core/Behaviour.h"

namespace Ovix {

// The SDK's light loading overlay. DataSdkManager makes one copy of its
// template on request; its panel, progress and clock pause belong to the
// overlay's own component code.
class SplashLoadingLite : public engine::Behaviour {
    ENGINE_OBJECT(SplashLoadingLite, engine::Behaviour, "Ovix", 0)

public:
    SplashLoadingLite() = default;
    SplashLoadingLite(const SplashLoadingLite& other) = default;
};

} // namespace Ovix
