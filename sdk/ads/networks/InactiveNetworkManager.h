#pragma once

#include "sdk/ads/AbstractNetworkManager.h"

namespace Ovix {

// Base of the networks that serve no ads: inactive, without units, loading,
// showing and hiding nothing. Each says its name, its banner height and how
// it answers a start.
class InactiveNetworkManager : public AbstractNetworkManager {
    ENGINE_OBJECT(InactiveNetworkManager, AbstractNetworkManager, "Ovix", 0)

public:
    bool IsActive() const override { return false; }
    void OpenDebuggerMenu() override {}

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
