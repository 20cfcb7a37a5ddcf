#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Transient.h"
#include "sdk/ads/AbstractNetworkManager.h"

namespace engine::outside {
struct MediationAdInfo;
struct MediationFullScreenCallbacks;
struct MediationViewCallbacks;
} // namespace engine::outside

namespace Ovix {

// The units of the mediation network. A full-screen unit is ready while the
// network holds its ad and the ad has not expired; a banner or MREC unit is
// ready once its view exists with the current options.
class MaxOpenAd : public AbstractOpenAd {
public:
    using AbstractOpenAd::AbstractOpenAd;
    bool IsReadyToShow() override;
    void DestroyAd() override {}
};

class MaxInterstitial : public AbstractInterstitial {
public:
    using AbstractInterstitial::AbstractInterstitial;
    bool IsReadyToShow() override;
    void DestroyAd() override {}
};

class MaxRewarded : public AbstractRewarded {
public:
    using AbstractRewarded::AbstractRewarded;
    bool IsReadyToShow() override;
    void DestroyAd() override {}
};

class MaxBanner : public AbstractBanner {
public:
    using AbstractBanner::AbstractBanner;

    // The unit's view has been created on the network.
    bool IsInitialized = false;

    bool IsReadyToShow() override { return IsInitialized && !IsNewAdViewRequired; }
    // True stops the view's automatic refresh, false starts it again.
    void SetAutoRefresh(bool isActive) override;
    void DestroyAd() override;

    // The network's anchor (0-8, top-left to bottom-right) of a banner view
    // and of an MREC view for the current options; 7 for any other value.
    int GetBannerPosition() const;
    int GetAdViewPosition() const;
};

// The one active ad network: every format is served through the mediation
// network of engine/outside. The network's callbacks arrive on its own
// thread; they only find the unit, write its source name or reward mark and
// hand over to the base's reports, which log and post the rest.
class MaxNetworkManager : public AbstractNetworkManager {
    ENGINE_OBJECT(MaxNetworkManager, AbstractNetworkManager, "Ovix", 0)

public:
    std::string NetworkName() const override { return "AppLovin"; }
    bool IsActive() const override { return true; }
    void Initialize(std::function<void()> onInitialized) override;
    void OpenDebuggerMenu() override;
    float GetAdaptiveBannerHeight(int width) override;

protected:
    void InitializeAdUnit() override;
    void OnDestroy() override;

    void LoadNetworkOpenAd(AbstractOpenAd& ad) override;
    void ShowNetworkOpenAd(AbstractOpenAd& ad) override;
    void LoadNetworkBanner(AbstractBanner& ad) override;
    void ShowNetworkBanner(AbstractBanner& ad) override;
    void HideNetworkBanner(AbstractBanner& ad) override;
    void LoadNetworkInterstitial(AbstractInterstitial& ad) override;
    void ShowNetworkInterstitial(AbstractInterstitial& ad) override;
    void LoadNetworkRewarded(AbstractRewarded& ad) override;
    void ShowNetworkRewarded(AbstractRewarded& ad) override;

private:
    // What the network's thread reaches this manager through; cleared when
    // the manager goes, so a late callback finds nothing.
    struct CallbackGate;
    template <class Unit>
    struct FormatReports;

    // Runs `action` with the unit of the id, while the manager lives.
    template <class Unit>
    static void OnUnit(const std::shared_ptr<CallbackGate>& gate, Unit* (AbstractNetworkManager::*find)(std::string_view) const,
                       const std::string& unitId, const std::function<void(MaxNetworkManager&, Unit&)>& action);
    // The loaded, load-failed, clicked and revenue callbacks every format shares.
    template <class Unit, class Callbacks>
    void BindCommonCallbacks(Callbacks& callbacks, const FormatReports<Unit>& reports);
    template <class Unit>
    engine::outside::MediationFullScreenCallbacks FullScreenCallbacks(const FormatReports<Unit>& reports,
                                                                      void (AbstractNetworkManager::*opened)(Unit&),
                                                                      void (AbstractNetworkManager::*showFailed)(Unit&, std::string),
                                                                      void (AbstractNetworkManager::*closed)(Unit&));
    engine::outside::MediationViewCallbacks ViewCallbacks(AbstractBanner* (AbstractNetworkManager::*find)(std::string_view) const);
    static AdPaid MakeAdPaid(const engine::outside::MediationAdInfo& info);

    void SubscribeCallbacks();
    // Hands the consent client's own answer to the network when it changed.
    void HandConsentToNetwork();

    engine::Transient<std::shared_ptr<CallbackGate>> _gate;
    std::optional<bool> _consentHanded;
    bool _consentWatched = false;
    engine::EventToken _consentToken;
};

} // namespace Ovix
