#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/ads/AbstractBanner.h"
#include "sdk/ads/AbstractInterstitial.h"
#include "sdk/ads/AbstractOpenAd.h"
#include "sdk/ads/AbstractRewarded.h"
#include "sdk/core/CallbackList.h"
#include "sdk/core/TriState.h"

namespace Ovix {

// The base of every ad network adapter. It owns its network's units, one
// list per format in the order of the settings (the first unit is the
// format's default), starts the network and publishes its readiness, and
// finds units by name for the facade and by unit id for the network's
// callbacks.
//
// The lists are built when the component wakes, before the network starts,
// and never change afterwards: the network's thread reads them without a
// lock. An inactive network leaves them absent, so every lookup finds none.
class AbstractNetworkManager : public engine::Behaviour {
    ENGINE_OBJECT(AbstractNetworkManager, engine::Behaviour, "Ovix", 0)

public:
    template <class Unit>
    using UnitList = std::optional<std::vector<std::unique_ptr<Unit>>>;
    // Units listed for a later restore; the unit lists own them.
    using BannerRefList = std::optional<std::vector<AbstractBanner*>>;

    virtual std::string NetworkName() const = 0;
    virtual bool IsActive() const = 0;
    // Starts the network; `onInitialized` (optional) runs on the main thread
    // once it answered.
    virtual void Initialize(std::function<void()> onInitialized);
    virtual void OpenDebuggerMenu() = 0;
    virtual float GetAdaptiveBannerHeight(int width) = 0;

    // Unset until the network answers; then its answer, never unset again.
    std::optional<bool> IsInitialized() const { return _isInitialized.Get(); }
    CallbackList& OnInitialized() { return _onInitialized; }

    // An empty name asks for the format's default unit; names compare exactly.
    AbstractOpenAd* GetOpenAdByName(std::string_view adName) const;
    AbstractInterstitial* GetInterstitialByName(std::string_view adName) const;
    AbstractRewarded* GetRewardedByName(std::string_view adName) const;

    bool IsOpenAdReadyToShow(std::string_view adName) const;
    bool IsOpenAdReadyToShow(AbstractOpenAd& ad) const { return ad.IsReadyToShow(); }
    bool IsInterstitialReadyToShow(std::string_view adName) const;
    bool IsInterstitialReadyToShow(AbstractInterstitial& ad) const { return ad.IsReadyToShow(); }

    // Seconds before the next retry of a failed load: 2^min(cap, attempt).
    // A negative cap would retry faster than once a second, so it counts as
    // 0, with one warning per unit.
    float GetReloadTimeInterval(int retryAttempt, int maxRetryAttempts, std::string_view unitName = {});

    // --- full-screen formats: loads, show requests and preloads (main thread) ---
    // A show request never completes inside the call: exactly one callback
    // follows in a later executor pass, then OnDisplayCompletedEvent.
    void LoadInterstitial(std::string_view adName);
    void LoadInterstitial(AbstractInterstitial& ad);
    void ShowInterstitial(std::string placement, std::string adName, float timeWaitToLoading, float timeDelayShow,
                          std::function<void(AdShowStatus)> onAdShowDone);
    engine::Routine PreloadInterstitial();
    void LoadRewarded(std::string_view adName);
    void ShowRewarded(std::string placement, std::string adName, float timeWaitToLoading,
                      std::function<void(AdShowStatus, bool)> onAdShowDone);
    engine::Routine PreloadRewarded();
    void LoadOpenAd(std::string_view adName);
    void LoadOpenAd(AbstractOpenAd& ad);
    void ShowOpenAd(std::string placement, std::string adName, float timeWaitToLoading,
                    std::function<void(AdShowStatus)> onAdShowDone);
    engine::Routine PreloadOpenAd();

    // --- banners and MRECs (main thread; BannerLifecycle.cpp) ---
    // Every outcome of a show goes out through AdsManagerCallbacks::Banner.
    void LoadBanner(std::string_view adName);
    void LoadMRec(std::string_view adName);
    void LoadBannerMRec(std::string_view adName, bool isMrec);
    void LoadBanner(AbstractBanner& ad);
    void ShowBanner(std::string_view placement, std::string_view adName);
    void ShowMRec(std::string_view placement, std::string_view adName);
    void ShowBannerMRec(std::string_view placement, std::string_view adName, bool isMrec);
    void ShowBanner(std::string_view placement, AbstractBanner* ad, std::string_view adName);
    void ShowBannerMRec(std::string_view placement, AbstractBanner* ad, std::string_view adName, bool isShowFromRestore);
    void HideBanner(std::string_view adName);
    void HideMRec(std::string_view adName);
    void HideBannerMRec(std::string_view adName, bool isMrec);
    void HideBannerMRec(AbstractBanner* ad, std::string_view adName);
    void UpdateAdViewBanner(std::string_view adName, const AdViewOptions& options);
    void UpdateAdViewMRec(std::string_view adName, const AdViewOptions& options);
    void UpdateAdViewBannerMRec(std::string_view adName, bool isMrec, const AdViewOptions& options);
    void ResetAdViewBanner(std::string_view adName);
    void ResetAdViewMRec(std::string_view adName);
    void ResetAdViewBannerMRec(std::string_view adName, bool isMrec);
    void HideAllBanner();
    void HideAllMrec();
    void DismissBannerMRecs();
    void RestoreBannerMRecs();
    void DismissOpenBannerMRecs();
    void RestoreOpenBannerMRecs();
    void DismissInternetBannerMRecs();
    void RestoreInternetBannerMRecs();
    AbstractBanner* GetBannerByName(std::string_view adName) const { return FindByName(_bannerAdList, adName); }
    AbstractBanner* GetMRecByName(std::string_view adName) const { return FindByName(_mrecAdList, adName); }
    AbstractBanner* GetBannerById(std::string_view adUnitId) const { return FindById(_bannerAdList, adUnitId); }
    AbstractBanner* GetMRecById(std::string_view adUnitId) const { return FindById(_mrecAdList, adUnitId); }
    engine::Routine PreloadBannerMRecs();

    // Reports of the network about a banner or MREC view; any thread.
    void OnBannerLoaded(AbstractBanner& ad, long timeAdNetworkLoad);
    void OnBannerLoadFailed(AbstractBanner& ad, long timeAdNetworkLoad, std::string errMessage);
    void OnBannerPaid(AbstractBanner& ad, AdPaid adPaid);
    void OnBannerClicked(AbstractBanner& ad);
    void OnBannerOpened(AbstractBanner& ad);
    void OnBannerClosed(AbstractBanner& ad);
    void OnBannerImpressionRecorded(AbstractBanner& ad);

    const UnitList<AbstractOpenAd>& OpenAdList() const { return _openAdList; }
    const UnitList<AbstractBanner>& BannerAdList() const { return _bannerAdList; }
    const UnitList<AbstractBanner>& MRecAdList() const { return _mrecAdList; }
    const UnitList<AbstractInterstitial>& InterAdList() const { return _interAdList; }
    const UnitList<AbstractRewarded>& RewardAdList() const { return _rewardAdList; }
    const BannerRefList& DismissBannerList() const { return _dismissBannerList; }
    const BannerRefList& DismissOpenBannerList() const { return _dismissOpenBannerList; }
    const BannerRefList& DismissNoInternetBannerList() const { return _dismissNoInternetBannerList; }

protected:
    void Awake() override;

    // Empties the lists of an active network (releasing every unit's ad);
    // an adapter calls it first, then adds its units.
    virtual void InitializeAdUnit();

    virtual void LoadNetworkOpenAd(AbstractOpenAd& ad) = 0;
    virtual void ShowNetworkOpenAd(AbstractOpenAd& ad) = 0;
    virtual void LoadNetworkBanner(AbstractBanner& ad) = 0;
    virtual void ShowNetworkBanner(AbstractBanner& ad) = 0;
    virtual void HideNetworkBanner(AbstractBanner& ad) = 0;
    virtual void LoadNetworkInterstitial(AbstractInterstitial& ad) = 0;
    virtual void ShowNetworkInterstitial(AbstractInterstitial& ad) = 0;
    virtual void LoadNetworkRewarded(AbstractRewarded& ad) = 0;
    virtual void ShowNetworkRewarded(AbstractRewarded& ad) = 0;

    // Called by an adapter's Initialize after the base: true when the
    // network is to be started now, that is neither ready nor already
    // starting. A start stays in flight until OnInitializeCompleted.
    bool BeginNetworkStart();
    // Records the network's answer without running the waiting callbacks.
    void MarkInitialized(bool isSuccess) { _isInitialized.Set(isSuccess); }
    // The network's answer; any thread.
    void OnInitializeCompleted(bool isSuccess);
    // Hands the waiting callbacks to the main thread, when there are any.
    void OnInitializeCompleted();

    // --- full-screen formats: the network's reports (any thread) ---
    // Each only logs and posts one action holding the unit and the values.
    void OnInterstitialLoaded(AbstractInterstitial& ad, long latencyMs);
    void OnInterstitialLoadFailed(AbstractInterstitial& ad, long latencyMs, std::string message);
    void OnInterstitialOpened(AbstractInterstitial& ad);
    void OnInterstitialClicked(AbstractInterstitial& ad);
    void OnInterstitialImpressionRecorded(AbstractInterstitial& ad);
    void OnInterstitialPaid(AbstractInterstitial& ad, AdPaid adPaid);
    void OnInterstitialClosed(AbstractInterstitial& ad);
    void OnInterstitialShowFailed(AbstractInterstitial& ad, std::string message);
    void OnRewardedLoaded(AbstractRewarded& ad, long latencyMs);
    void OnRewardedLoadFailed(AbstractRewarded& ad, long latencyMs, std::string message);
    void OnRewardedOpened(AbstractRewarded& ad);
    void OnRewardedClicked(AbstractRewarded& ad);
    void OnRewardedImpressionRecorded(AbstractRewarded& ad);
    void OnRewardedPaid(AbstractRewarded& ad, AdPaid adPaid);
    void OnRewardedClosed(AbstractRewarded& ad);
    void OnRewardedShowFailed(AbstractRewarded& ad, std::string message);
    void OnOpenAdLoaded(AbstractOpenAd& ad, long latencyMs);
    void OnOpenAdLoadFailed(AbstractOpenAd& ad, long latencyMs, std::string message);
    void OnOpenAdOpened(AbstractOpenAd& ad);
    void OnOpenAdClicked(AbstractOpenAd& ad);
    void OnOpenAdImpressionRecorded(AbstractOpenAd& ad);
    void OnOpenAdPaid(AbstractOpenAd& ad, AdPaid adPaid);
    void OnOpenAdClosed(AbstractOpenAd& ad);
    void OnOpenAdShowFailed(AbstractOpenAd& ad, std::string message);

    AbstractOpenAd* GetOpenAdById(std::string_view adUnitId) const;
    AbstractInterstitial* GetInterstitialById(std::string_view adUnitId) const;
    AbstractRewarded* GetRewardedById(std::string_view adUnitId) const;

    // The lines of this manager start with the network's name.
    std::string LogPrefix() const { return NetworkName() + "Manager"; }

    UnitList<AbstractOpenAd> _openAdList;
    UnitList<AbstractBanner> _bannerAdList;
    UnitList<AbstractBanner> _mrecAdList;
    UnitList<AbstractInterstitial> _interAdList;
    UnitList<AbstractRewarded> _rewardAdList;
    BannerRefList _dismissBannerList;
    BannerRefList _dismissOpenBannerList;
    BannerRefList _dismissNoInternetBannerList;

    // The unit lookups every format shares.
    template <class Unit>
    static Unit* FindByName(const UnitList<Unit>& list, std::string_view adName) {
        if (!list || list->empty()) return nullptr;
        if (adName.empty()) return list->front().get();
        for (const auto& unit : *list) {
            if (unit->Config.Name == adName) return unit.get();
        }
        return nullptr;
    }
    template <class Unit>
    static Unit* FindById(const UnitList<Unit>& list, std::string_view adUnitId) {
        if (!list) return nullptr;
        for (const auto& unit : *list) {
            if (unit->Config.AdUnitIdAndroid == adUnitId) return unit.get();
        }
        return nullptr;
    }

private:
    bool IsDebugLogging() const;

    // The one lifecycle of the three full-screen formats (FullScreenLifecycle.cpp).
    template <class Unit>
    using ShowDoneOf = decltype(Unit::OnAdShowDone);
    template <class Unit>
    const UnitList<Unit>& ListOf() const;
    void NetworkLoad(AbstractInterstitial& ad) { LoadNetworkInterstitial(ad); }
    void NetworkLoad(AbstractRewarded& ad) { LoadNetworkRewarded(ad); }
    void NetworkLoad(AbstractOpenAd& ad) { LoadNetworkOpenAd(ad); }
    void NetworkShow(AbstractInterstitial& ad) { ShowNetworkInterstitial(ad); }
    void NetworkShow(AbstractRewarded& ad) { ShowNetworkRewarded(ad); }
    void NetworkShow(AbstractOpenAd& ad) { ShowNetworkOpenAd(ad); }

    template <class Unit>
    void LoadByName(std::string_view adName);
    template <class Unit>
    void LoadUnit(Unit& ad);
    template <class Unit>
    void PostShowRequest(std::string placement, std::string adName, float timeWaitToLoading, float timeDelayShow,
                         ShowDoneOf<Unit> onAdShowDone);
    template <class Unit>
    void RunShowRequest(const std::string& placement, const std::string& adName, float timeWaitToLoading,
                        float timeDelayShow, ShowDoneOf<Unit> onAdShowDone);
    template <class Unit>
    void ExecuteShowDone(const ShowDoneOf<Unit>& onAdShowDone, const Ovix::AdData& record, std::string_view name,
                         AdShowStatus status, bool rewardEarned);
    template <class Unit>
    void ShowImmediately(Unit& ad, ShowDoneOf<Unit> onAdShowDone);
    template <class Unit>
    void TriggerOnClosedEvent(Unit& ad, AdShowStatus status);
    template <class Unit>
    void FinishShow(Unit& ad, AdShowStatus status);
    template <class Unit>
    engine::Routine CoDelayShowImmediately(Unit* ad, float timeDelayShow, ShowDoneOf<Unit> onAdShowDone);
    template <class Unit>
    engine::Routine CoWaitToShow(Unit* ad, float timeWaitToLoading, ShowDoneOf<Unit> onAdShowDone);
    template <class Unit>
    engine::Routine CoTryReload(float retryTime, Unit* ad);
    engine::Routine CoWaitToRewardEarnedCallback(AbstractRewarded* ad);
    template <class Unit>
    engine::Routine CoPreload();

    template <class Unit>
    void ReportLoaded(Unit& ad, long latencyMs);
    template <class Unit>
    void ReportLoadFailed(Unit& ad, long latencyMs, std::string message);
    template <class Unit>
    void ReportOpened(Unit& ad);
    template <class Unit>
    void ReportClicked(Unit& ad);
    template <class Unit>
    void ReportImpressionRecorded(Unit& ad);
    template <class Unit>
    void ReportPaid(Unit& ad, AdPaid adPaid);
    template <class Unit>
    void ReportClosed(Unit& ad);
    template <class Unit>
    void ReportShowFailed(Unit& ad, std::string message);
    void ExecuteBannerShowDone(const Ovix::AdData& data, std::string_view name, AdShowStatus status, bool isShowFromRestore);
    engine::Routine CoTryReloadBanner(float retryTime, AbstractBanner* ad);
    AbstractBanner* FindBannerMRec(std::string_view adName, bool isMrec) const {
        return isMrec ? GetMRecByName(adName) : GetBannerByName(adName);
    }
    void DismissInto(BannerRefList& list, std::string_view op);
    void RestoreFrom(BannerRefList& list, std::string_view op);
    // Posts `raise` with the unit's data at the time of the posted step.
    void PostBannerEvent(AbstractBanner& ad, std::function<void(const Ovix::AdData&)> raise);

    // After a failed load: without retries the unit goes back to NotLoaded;
    // with them, unless one is already scheduled, the next waits the growing
    // interval. `status` is the unit's load status field.
    template <class Unit>
    void ApplyRetryPolicy(Unit& unit, AdStatus& status, engine::Routine (AbstractNetworkManager::*retry)(float, Unit*)) {
        if (!unit.Config.IsReloadIfFail) {
            status = AdStatus::NotLoaded;
            unit.LoadedRetryAttempts = 0;
            return;
        }
        if (!unit.CoTryReloadAd.IsNull()) return;
        status = AdStatus::WaitedToRetryLoad;
        unit.LoadedRetryAttempts += 1;
        const float interval = GetReloadTimeInterval(unit.LoadedRetryAttempts, unit.Config.MaxRetryAttempts, unit.Config.Name);
        unit.CoTryReloadAd = StartCoroutine((this->*retry)(interval, &unit));
    }

    // The first gates of every load: the network must be initialised (the
    // warning under the debug switch, or always with `alwaysWarn`), a
    // scheduled retry is dropped, and a format switched off remotely loads
    // nothing. False when the load stops here.
    bool PassesLoadGates(const std::string& op, const std::string& name, engine::RoutineHandle& retry, bool alwaysWarn,
                         bool switchedOff);

    // Runs `action` on the main thread in the executor's next pass, while this manager lives.
    void PostToMain(std::function<void(AbstractNetworkManager&)> action);

    AtomicTriState _isInitialized;
    CallbackList _onInitialized;
    std::atomic<bool> _startInFlight{false};
    // Set once the network was first started: the lists are frozen from then on.
    bool _networkStarted = false;
    std::set<std::string, std::less<>> _negativeCapWarned;
    engine::Ref<AbstractNetworkManager> _self;
};

} // namespace Ovix
