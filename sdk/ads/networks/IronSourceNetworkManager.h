#pragma once

#include <functional>

#include "sdk/ads/AbstractNetworkManager.h"

namespace Ovix {

// A network that serves no ads: inactive, without units, its start answered
// "not initialised" at once.
class IronSourceNetworkManager : public AbstractNetworkManager {
    ENGINE_OBJECT(IronSourceNetworkManager, AbstractNetworkManager, "Ovix", 0)

public:
    std::string NetworkName() const override { return "ironSource"; }
    bool IsActive() const override { return false; }
    void Initialize(std::function<void()> onInitialized) override;
    void OpenDebuggerMenu() override {}
    float GetAdaptiveBannerHeight(int) override { return 50.0f; }

protected:
    void LoadNetworkOpenAd(AbstractOpenAd&) override {}
    void ShowNetworkOpenAd(AbstractOpenAd&) override {}
    void LoadNetworkBanner(AbstractBanner&) override {}
    void ShowNetworkBanner(AbstractBanner&) override {}
    void HideNetworkBanner(AbstractBanner&) override {}
    void LoadNetworkInterstitial(AbstractInterstitial&) override {}
    void ShowNetworkInterstitial(AbstractInterstitial&) override {}
    void LoadNetworkRewarded(AbstractRewarded&) override {}
    void ShowNetworkRewarded(AbstractRewarded&) override {}
};

} // namespace Ovix
