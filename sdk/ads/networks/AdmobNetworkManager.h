#pragma once

#include <functional>
#include <memory>
#include <vector>
#include "sdk/ads/AbstractNetworkManager.h"
#include "sdk/ads/networks/AdmobUnits.h"
namespace Ovix {

// A network that serves no ads: inactive, without units, its start answered
// "not initialised" at once.
class AdmobNetworkManager : public AbstractNetworkManager {
    ENGINE_OBJECT(AdmobNetworkManager, AbstractNetworkManager, "Ovix", 0)

public:
    std::string NetworkName() const override { return "Admob"; }
    bool IsActive() const override { return false; }
    void Initialize(std::function<void()> onInitialized) override;
    void OpenDebuggerMenu() override {}
    float GetAdaptiveBannerHeight(int) override { return 0.1f; }

protected:
    void LoadNetworkOpenAd(AbstractOpenAd&) override {}
    void ShowNetworkOpenAd(AbstractOpenAd&) override {}
    void LoadNetworkBanner(AbstractBanner&) override {}
    void ShowNetworkBanner(AbstractBanner&) override {}
    void HideNetworkBanner(AbstractBanner&) override {}
    void LoadNetworkInterstitial(AbstractInterstitial&) override {}
    void ShowNetworkInterstitial(AbstractInterstitial& ad) override;
    void LoadNetworkRewarded(AbstractRewarded&) override {}
    void ShowNetworkRewarded(AbstractRewarded& ad) override;

private:
    std::vector<std::unique_ptr<AdmobNativeAd>> _nativeAdList;};

} // namespace Ovix
