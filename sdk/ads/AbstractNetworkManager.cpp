/*
 * Sets up the unit lists on waking, guards the start of the network and passes its answer on to
 * the waiting callbacks. An answer first settles the readiness state, then ends the start in
 * flight, and only then posts the callbacks to the main thread. The load gates read the same
 * readiness state, so no load passes before a successful answer. Lookups by name or id and the
 * growing retry interval serve the load and show code.
 */
#include "sdk/ads/AbstractNetworkManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "sdk/core/DataSdkManager.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/OvixLogger.h"

namespace Ovix {

namespace {

// Leaves the list present and empty in both cases; a present list is what tells an active network
// from an inactive one. DestroyAd runs while the units still exist, since clear() deletes them.
template <class Unit>
void ReleaseUnits(AbstractNetworkManager::UnitList<Unit>& list) {
    if (!list) {
        list.emplace();
        return;
    }
    for (auto& unit : *list) unit->DestroyAd();
    list->clear();
}

} // namespace

void AbstractNetworkManager::Awake() {
    // Set before anything can post to the main thread, because posted steps reach the manager
    // through this reference.
    _self = engine::Ref<AbstractNetworkManager>(this);
    InitializeAdUnit();
}

void AbstractNetworkManager::InitializeAdUnit() {
    if (!IsActive()) return;
    // The network's thread reads the lists without a lock: they must be
    // complete before the network starts.
    assert(!_networkStarted);
    // These lists hold plain pointers into the unit lists, so they are emptied before the units
    // are deleted.
    _dismissBannerList.emplace();
    _dismissOpenBannerList.emplace();
    _dismissNoInternetBannerList.emplace();
    ReleaseUnits(_openAdList);
    ReleaseUnits(_bannerAdList);
    ReleaseUnits(_mrecAdList);
    ReleaseUnits(_interAdList);
    ReleaseUnits(_rewardAdList);
}

bool AbstractNetworkManager::IsDebugLogging() const { return DataSdkManager::IaaSettings::IsDebugLogEnabled(); }

// The order matters: before initialization a scheduled retry is left alone, while a switched-off
// format still loses its retry.
bool AbstractNetworkManager::PassesLoadGates(const std::string& op, const std::string& name, engine::RoutineHandle& retry,
                                             bool alwaysWarn, bool switchedOff) {
    if (!_isInitialized.IsTrue()) {
        if (alwaysWarn || IsDebugLogging()) {
            OvixLogger::LogWarning(op + "Unable to load ad '" + name + "'. Reason: AdNetwork is not initialized");
        }
        return false;
    }
    if (!retry.IsNull()) {
        StopCoroutine(retry);
        // ApplyRetryPolicy schedules nothing while the handle is set, so a stale one would block
        // later retries.
        retry = {};
    }
    if (switchedOff) {
        OvixLogger::LogWarning(op + "Remove Ad is actived. Loading ad '" + name + "' is not necessary");
        return false;
    }
    return true;
}

void AbstractNetworkManager::Initialize(std::function<void()> onInitialized) {
    if (IsDebugLogging() && IsActive()) OvixLogger::Log(LogPrefix() + ": Initializing");
    // Added before the readiness check, so a caller arriving after a successful start has its
    // callback run as well.
    _onInitialized.Add(std::move(onInitialized));
    if (_isInitialized.IsTrue()) {
        OvixLogger::LogWarning(LogPrefix() + ": Was previously initialized");
        OnInitializeCompleted();
    }
}

bool AbstractNetworkManager::BeginNetworkStart() {
    if (_isInitialized.IsTrue()) return false;
    // The exchange lets one of several callers through; the others find true and back off.
    if (_startInFlight.exchange(true)) return false;
    _networkStarted = true;
    return true;
}

void AbstractNetworkManager::OnInitializeCompleted(bool isSuccess) {
    if (IsDebugLogging() && IsActive()) {
        OvixLogger::Log(LogPrefix() + ": Initialization " + (isSuccess ? "successed" : "failed"));
    }
    // With the reverse order, a start requested between the two steps could find neither mark and
    // start a ready network again.
    _isInitialized.Set(isSuccess);
    _startInFlight.store(false);
    OnInitializeCompleted();
}

void AbstractNetworkManager::OnInitializeCompleted() {
    if (_onInitialized.IsEmpty()) return;
    // Captures the reference instead of this: if the manager is gone when the step runs, the
    // callbacks are dropped.
    MainThreadExecutor::Execute([self = _self] {
        if (AbstractNetworkManager* manager = self.Get()) manager->_onInitialized.InvokeAndClear();
    });
}

AbstractOpenAd* AbstractNetworkManager::GetOpenAdByName(std::string_view adName) const { return FindByName(_openAdList, adName); }
AbstractInterstitial* AbstractNetworkManager::GetInterstitialByName(std::string_view adName) const {
    return FindByName(_interAdList, adName);
}
AbstractRewarded* AbstractNetworkManager::GetRewardedByName(std::string_view adName) const { return FindByName(_rewardAdList, adName); }

AbstractOpenAd* AbstractNetworkManager::GetOpenAdById(std::string_view adUnitId) const { return FindById(_openAdList, adUnitId); }
AbstractInterstitial* AbstractNetworkManager::GetInterstitialById(std::string_view adUnitId) const {
    return FindById(_interAdList, adUnitId);
}
AbstractRewarded* AbstractNetworkManager::GetRewardedById(std::string_view adUnitId) const { return FindById(_rewardAdList, adUnitId); }

bool AbstractNetworkManager::IsOpenAdReadyToShow(std::string_view adName) const {
    if (AbstractOpenAd* ad = GetOpenAdByName(adName)) return ad->IsReadyToShow();
    if (IsDebugLogging()) {
        OvixLogger::LogError(LogPrefix() + ":IsOpenAdReadyToShow: No ad unit found with the name '" + std::string(adName) + "'");
    }
    return false;
}

bool AbstractNetworkManager::IsInterstitialReadyToShow(std::string_view adName) const {
    if (AbstractInterstitial* ad = GetInterstitialByName(adName)) return ad->IsReadyToShow();
    if (IsDebugLogging()) {
        OvixLogger::LogError(LogPrefix() + ":IsInterstitialReadyToShow: No ad unit found with the name '" + std::string(adName) +
                             "'");
    }
    return false;
}

// With a cap of 6, attempt 3 gives 2^3 = 8 seconds and attempt 9 stays at 2^6 = 64.
// ApplyRetryPolicy raises the count first, so the first retry waits 2 seconds unless the cap is
// below 1.
float AbstractNetworkManager::GetReloadTimeInterval(int retryAttempt, int maxRetryAttempts, std::string_view unitName) {
    if (maxRetryAttempts < 0) {
        // emplace reports true only for a name not yet in the set, which limits the warning to one
        // per name.
        if (_negativeCapWarned.emplace(unitName).second) {
            OvixLogger::LogWarning(LogPrefix() + ": MaxRetryAttempts of '" + std::string(unitName) +
                                   "' is negative; retrying no faster than once a second");
        }
    }
    const int exponent = std::max(0, std::min(maxRetryAttempts, retryAttempt));
    return static_cast<float>(std::pow(2.0, exponent));
}

} // namespace Ovix
