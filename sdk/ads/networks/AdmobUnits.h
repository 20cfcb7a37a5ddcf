/*
 * Implements the abstract ad units without an ad behind them. The banner, interstitial, open and
 * rewarded units report ready from construction on, and destroying one changes nothing, so it
 * still reports ready afterwards; the native unit throws std::logic_error from both calls.
 * Constructors are inherited and no class here adds state.
 */
#pragma once

#include <stdexcept>

#include "sdk/ads/AbstractBanner.h"
#include "sdk/ads/AbstractInterstitial.h"
#include "sdk/ads/AbstractNativeAd.h"
#include "sdk/ads/AbstractOpenAd.h"
#include "sdk/ads/AbstractRewarded.h"

namespace Ovix {

// The units of the inactive Admob network. Nothing creates them; they answer
// ready and hold nothing.
class AdmobBanner : public AbstractBanner {
public:
    using AbstractBanner::AbstractBanner;
    bool IsReadyToShow() override { return true; }
    void SetAutoRefresh(bool) override {}
    void DestroyAd() override {}
};

class AdmobInterstitial : public AbstractInterstitial {
public:
    using AbstractInterstitial::AbstractInterstitial;
    // True does not mean that an ad was loaded: InactiveNetworkManager loads nothing, and a show
    // goes straight to OnInterstitialClosed in AdmobNetworkManager.
    bool IsReadyToShow() override { return true; }
    void DestroyAd() override {}
};

class AdmobOpenAd : public AbstractOpenAd {
public:
    using AbstractOpenAd::AbstractOpenAd;
    bool IsReadyToShow() override { return true; }
    void DestroyAd() override {}
};

class AdmobRewarded : public AbstractRewarded {
public:
    using AbstractRewarded::AbstractRewarded;
    bool IsReadyToShow() override { return true; }
    void DestroyAd() override {}
};

// Native ads are not served by this network.
class AdmobNativeAd : public AbstractNativeAd {
public:
    using AbstractNativeAd::AbstractNativeAd;
    bool IsReadyToShow() override { throw std::logic_error("not implemented"); }
    void DestroyAd() override { throw std::logic_error("not implemented"); }
};

} // namespace Ovix
