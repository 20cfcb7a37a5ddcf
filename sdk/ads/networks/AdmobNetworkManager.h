#pragma once

#include <functional>
#include <memory>
#include <vector>
#include "sdk/ads/networks/AdmobUnits.h"
#include "sdk/ads/networks/InactiveNetworkManager.h"
namespace Ovix {

// A network that serves no ads: inactive, without units, its start answered
// "not initialised" at once.
class AdmobNetworkManager : public InactiveNetworkManager {
    ENGINE_OBJECT(AdmobNetworkManager, InactiveNetworkManager, "Ovix", 0)

public:
    std::string NetworkName() const override { return "Admob"; }
    void Initialize(std::function<void()> onInitialized) override;
    float GetAdaptiveBannerHeight(int) override { return 0.1f; }

protected:
    void ShowNetworkInterstitial(AbstractInterstitial& ad) override;
    void ShowNetworkRewarded(AbstractRewarded& ad) override;

private:
    std::vector<std::unique_ptr<AdmobNativeAd>> _nativeAdList;
};

} // namespace Ovix
