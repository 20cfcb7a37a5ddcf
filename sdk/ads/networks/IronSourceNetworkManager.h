#pragma once

#include <functional>

#include "sdk/ads/networks/InactiveNetworkManager.h"

namespace Ovix {

// A network that serves no ads: inactive, without units, its start answered
// "not initialised" at once.
class IronSourceNetworkManager : public InactiveNetworkManager {
    ENGINE_OBJECT(IronSourceNetworkManager, InactiveNetworkManager, "Ovix", 0)

public:
    std::string NetworkName() const override { return "ironSource"; }
    void Initialize(std::function<void()> onInitialized) override;
    float GetAdaptiveBannerHeight(int) override { return 50.0f; }
};

} // namespace Ovix
