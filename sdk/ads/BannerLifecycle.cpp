// The banner and MREC members of the network manager: loads and retries,
// the core show and hide, view options, the three dismiss lists and their
// restores, the preload and the network's reports. A banner show takes no
// callback; every outcome is an event of AdsManagerCallbacks::Banner.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "sdk/ads/AbstractNetworkManager.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/core/SdkUtils.h"

namespace Ovix {

namespace {

// MREC units raise their events on this group too, so a listener hears both kinds.
auto& Events() { return AdsManagerCallbacks::Banner; }

// Every unit of the list, or none when the network never built it.
template <class Each>
void ForEachUnit(const AbstractNetworkManager::UnitList<AbstractBanner>& list, Each each) {
    if (!list) return;
    for (const auto& unit : *list) each(*unit);
}

} // namespace

// --- loads ---

void AbstractNetworkManager::LoadBanner(std::string_view adName) { LoadBannerMRec(adName, false); }
void AbstractNetworkManager::LoadMRec(std::string_view adName) { LoadBannerMRec(adName, true); }

// An unknown name raises no event; it leaves only an error in the log, and that only while debug
// logging is on.
void AbstractNetworkManager::LoadBannerMRec(std::string_view adName, bool isMrec) {
    if (AbstractBanner* ad = FindBannerMRec(adName, isMrec)) {
        LoadBanner(*ad);
    } else if (IsDebugLogging()) {
        OvixLogger::LogError(LogPrefix() + ":LoadBanner: No ad unit found with the name '" + std::string(adName) + "'");
    }
}

// Every load comes through here: direct requests, shows of a unit that is not ready, retries, the
// preload and the reload after changed view options. The order is gates, timed-out request,
// running request, then the new request.
void AbstractNetworkManager::LoadBanner(AbstractBanner& ad) {
    const std::string op = LogPrefix() + ":LoadBanner: ";
    const std::string& name = ad.Config.Name;
    // A refusal by the gates ends the call before any event, so listeners see neither a load nor a
    // failure.
    if (!PassesLoadGates(op, name, ad.CoTryReloadAd, false, DataSdkManager::IsRemoveBanner())) return;
    // This runs before the Loading test so that an expired request can be closed first. Listeners
    // then get the failure of the old request before the OnLoadEvent of a new one.
    if (ad.UpdateStatusLoading()) {
        Events().OnLoadedFailedEvent.Invoke(ad.AdData(), ad.GetLoadedDuration(0.0f), "Load ad time out");
        ad.RequestTime = kAdTimeNotSet;
    }
    // A unit has one request at a time. A second call while one is running changes nothing and
    // raises no event.
    if (ad.LoadStatus == AdStatus::Loading) {
        if (IsDebugLogging()) {
            OvixLogger::Log(engine::Format("{0}Manager:LoadBanner: Unable to load ad '{1}'. Reason: Ad status is {2}",
                                           {NetworkName(), name, engine::Enum<AdStatus>::ToString(ad.LoadStatus)}));
        }
        return;
    }
    Events().OnLoadEvent.Invoke(ad.AdData());
    // Status and request time are set before the network is asked, so a report handled during that
    // call would not be overwritten afterwards.
    ad.LoadStatus = AdStatus::Loading;
    ad.RequestTime = engine::Time::realtimeSinceStartup();
    if (SdkUtils::IsNetworkReachable()) {
        LoadNetworkBanner(ad);
    } else {
        // Being offline takes the same path as a network failure, with a load time of zero, so the
        // OnLoadEvent above is still answered by a failure and the retry policy applies.
        OnBannerLoadFailed(ad, 0, "No internet connection");
    }
}

// Waits, then loads the unit again. It does nothing unless the unit is waiting for a retry when
// the routine starts, and the unit must outlive the wait.
engine::Routine AbstractNetworkManager::CoTryReloadBanner(float retryTime, AbstractBanner* ad) {
    if (!ad || ad->LoadStatus != AdStatus::WaitedToRetryLoad) co_return;
    const std::string op = LogPrefix() + ":TryReloadBanner: ";
    if (IsDebugLogging()) OvixLogger::Log(op + "Start waiting retry load '" + ad->Config.Name + "'");
    co_yield engine::WaitForSeconds(retryTime);
    // The handle is cleared before LoadBanner passes it to the load gates, so this finished wait
    // no longer counts as a pending retry.
    ad->CoTryReloadAd = {};
    if (IsDebugLogging()) OvixLogger::Log(op + "Start retry load '" + ad->Config.Name + "'");
    LoadBanner(*ad);
}

// --- show and hide ---

void AbstractNetworkManager::ShowBanner(std::string_view placement, std::string_view adName) {
    // A failed lookup is passed on as null, and the core show reports it to listeners as
    // AdUnitNotExists.
    ShowBannerMRec(placement, GetBannerByName(adName), adName, false);
}
void AbstractNetworkManager::ShowMRec(std::string_view placement, std::string_view adName) {
    ShowBannerMRec(placement, GetMRecByName(adName), adName, false);
}
void AbstractNetworkManager::ShowBannerMRec(std::string_view placement, std::string_view adName, bool isMrec) {
    ShowBannerMRec(placement, FindBannerMRec(adName, isMrec), adName, false);
}
void AbstractNetworkManager::ShowBanner(std::string_view placement, AbstractBanner* ad, std::string_view adName) {
    ShowBannerMRec(placement, ad, adName, false);
}

// The core of every banner and MREC show. With isShowFromRestore set, it raises no display or
// completion event and keeps the unit's placement, so bringing a view back does not count as a new
// show.
void AbstractNetworkManager::ShowBannerMRec(std::string_view placement, AbstractBanner* ad, std::string_view adName,
                                            bool isShowFromRestore) {
    // Stands in for the unit's own data when no unit is found. It has no unit id or source, and
    // its type is Banner even when an MREC was asked for.
    const Ovix::AdData defaults{std::string(placement), std::nullopt, AdUnitType::Banner, std::nullopt};
    if (!isShowFromRestore) Events().OnDisplayEvent.Invoke(defaults);
    if (!ad) {
        if (IsDebugLogging()) {
            OvixLogger::LogError(LogPrefix() + ":ShowBannerMRec: No ad unit found with the name '" + std::string(adName) + "'");
        }
        return ExecuteBannerShowDone(defaults, adName, AdShowStatus::AdUnitNotExists, isShowFromRestore);
    }
    // RestoreFrom passes an empty placement, which would otherwise erase the one from the original
    // show.
    if (!isShowFromRestore) ad->Placement = std::string(placement);
    // Tested before IsShowing is set, so a player without banners gets neither the background nor
    // a unit marked as wanted, which a later fill would display.
    if (DataSdkManager::IsRemoveBanner()) {
        return ExecuteBannerShowDone(ad->AdData(), ad->Config.Name, AdShowStatus::RemoveAd, isShowFromRestore);
    }
    // The background appears before the unit is known to be ready, so it can stand on screen while
    // the ad is still loading.
    if (!ad->IsMRec()) AdsManager::ShowBannerBg(ad->Config.Size, ad->Config.Position);
    // IsShowing means wanted on screen, not visible. OnBannerLoaded reads it to decide whether a
    // fill is shown, and the dismiss lists use it to pick units, including those still loading.
    ad->IsShowing = true;
    if (!ad->IsReadyToShow()) {
        // The fill shows the view, since the unit is now wanted on screen.
        LoadBanner(*ad);
        // This path raises no completion event, and OnBannerLoaded raises none when it later shows
        // the view. ShowOk is reported only for a unit that was ready at the call.
        return;
    }
    ShowNetworkBanner(*ad);
    ExecuteBannerShowDone(ad->AdData(), ad->Config.Name, AdShowStatus::ShowOk, isShowFromRestore);
}

// Restores are logged as well, but only a show that was asked for raises the completion event.
void AbstractNetworkManager::ExecuteBannerShowDone(const Ovix::AdData& data, std::string_view name, AdShowStatus status,
                                                   bool isShowFromRestore) {
    if (IsDebugLogging()) {
        OvixLogger::Log(engine::Format("{0}Manager:ShowBannerMRec: Ad '{1}' show execution completed. Status: {2}",
                                       {NetworkName(), std::string(name), engine::Enum<AdShowStatus>::ToString(status)}));
    }
    if (!isShowFromRestore) Events().OnDisplayCompletedEvent.Invoke(data, status);
}

void AbstractNetworkManager::HideBanner(std::string_view adName) { HideBannerMRec(GetBannerByName(adName), adName); }
void AbstractNetworkManager::HideMRec(std::string_view adName) { HideBannerMRec(GetMRecByName(adName), adName); }
void AbstractNetworkManager::HideBannerMRec(std::string_view adName, bool isMrec) {
    HideBannerMRec(FindBannerMRec(adName, isMrec), adName);
}

// Hiding does not cancel a running load. It clears IsShowing, so a fill that arrives later stays
// hidden until the next show.
void AbstractNetworkManager::HideBannerMRec(AbstractBanner* ad, std::string_view adName) {
    if (!ad) {
        if (IsDebugLogging()) {
            OvixLogger::LogError(LogPrefix() + ":HideBannerMRec: No ad unit found with the name '" + std::string(adName) + "'");
        }
        return;
    }
    if (!ad->IsMRec()) AdsManager::HideBannerBg();
    ad->IsShowing = false;
    HideNetworkBanner(*ad);
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ":HideBannerMRec: Ad '" + ad->Config.Name + "' hide");
}

// Goes through every unit, including those not showing, and records nothing, so no restore brings
// these views back.
void AbstractNetworkManager::HideAllBanner() {
    ForEachUnit(_bannerAdList, [this](AbstractBanner& ad) { HideBannerMRec(&ad, ad.Config.Name); });
}
void AbstractNetworkManager::HideAllMrec() {
    ForEachUnit(_mrecAdList, [this](AbstractBanner& ad) { HideBannerMRec(&ad, ad.Config.Name); });
}

// --- view options ---

void AbstractNetworkManager::UpdateAdViewBanner(std::string_view adName, const AdViewOptions& options) {
    UpdateAdViewBannerMRec(adName, false, options);
}
void AbstractNetworkManager::UpdateAdViewMRec(std::string_view adName, const AdViewOptions& options) {
    UpdateAdViewBannerMRec(adName, true, options);
}
void AbstractNetworkManager::UpdateAdViewBannerMRec(std::string_view adName, bool isMrec, const AdViewOptions& options) {
    if (AbstractBanner* ad = FindBannerMRec(adName, isMrec)) {
        ad->UpdateAdView(options);
    } else if (IsDebugLogging()) {
        OvixLogger::LogError(LogPrefix() + ":UpdateAdViewBannerMRec: No ad unit found with the name '" + std::string(adName) + "'");
    }
}

void AbstractNetworkManager::ResetAdViewBanner(std::string_view adName) { ResetAdViewBannerMRec(adName, false); }
void AbstractNetworkManager::ResetAdViewMRec(std::string_view adName) { ResetAdViewBannerMRec(adName, true); }
void AbstractNetworkManager::ResetAdViewBannerMRec(std::string_view adName, bool isMrec) {
    if (AbstractBanner* ad = FindBannerMRec(adName, isMrec)) {
        ad->ResetAdView();
    } else if (IsDebugLogging()) {
        OvixLogger::LogError(LogPrefix() + ":ResetAdViewBanner: No ad unit found with the name '" + std::string(adName) + "'");
    }
}

// --- dismiss and restore ---

// Nested dismisses of one list add to it (the units showing now, each once),
// so the first restore brings back everything any of them hid.
void AbstractNetworkManager::DismissInto(BannerRefList& list, std::string_view op) {
    // For example, a first dismiss hides A and B, then C is shown and a second dismiss adds it,
    // giving A, B, C. The first restore shows all three and empties the list, and the second
    // restore finds nothing to do.
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ":" + std::string(op) + ": Dissmiss all Banner and MRec ads");
    auto dismiss = [&](AbstractBanner& ad) {
        // Must be tested before HideBannerMRec, which clears the flag. Units that were already
        // hidden stay out of the list, so a restore does not show them.
        if (!ad.IsShowing) return;
        // Without a list the units are still hidden, but nothing is remembered for a restore. A
        // unit shown again between two dismisses is already listed, so it is hidden without a
        // second entry.
        if (list && std::find(list->begin(), list->end(), &ad) == list->end()) list->push_back(&ad);
        HideBannerMRec(&ad, ad.Config.Name);
    };
    ForEachUnit(_bannerAdList, dismiss);
    ForEachUnit(_mrecAdList, dismiss);
}

void AbstractNetworkManager::RestoreFrom(BannerRefList& list, std::string_view op) {
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ":" + std::string(op) + ": Restore all Banner and MRec ads");
    if (!list || list->empty()) return;
    // The units are taken out and the list emptied before any is shown, so a dismiss that happens
    // during these shows starts a fresh list and does not disturb the loop.
    const std::vector<AbstractBanner*> units = std::move(*list);
    list->clear();
    // The flag keeps the old placement and the events silent. The name can stay empty because it
    // is used only when the unit is null, and DismissInto stores only addresses of real units.
    for (AbstractBanner* ad : units) ShowBannerMRec("", ad, {}, true);
}

// Each pair has its own list, so a restore brings back only what its own dismiss hid. If
// DismissBannerMRecs hid A, a following DismissOpenBannerMRecs finds A not showing and skips it,
// and A returns with RestoreBannerMRecs.
void AbstractNetworkManager::DismissBannerMRecs() { DismissInto(_dismissBannerList, "DismissBannerMRecs"); }
void AbstractNetworkManager::RestoreBannerMRecs() { RestoreFrom(_dismissBannerList, "RestoreBannerMRecs"); }
void AbstractNetworkManager::DismissOpenBannerMRecs() { DismissInto(_dismissOpenBannerList, "DismissOpenBannerMRecs"); }
void AbstractNetworkManager::RestoreOpenBannerMRecs() { RestoreFrom(_dismissOpenBannerList, "RestoreOpenBannerMRecs"); }
void AbstractNetworkManager::DismissInternetBannerMRecs() { DismissInto(_dismissNoInternetBannerList, "DismissInternetBannerMRecs"); }
void AbstractNetworkManager::RestoreInternetBannerMRecs() { RestoreFrom(_dismissNoInternetBannerList, "RestoreInternetBannerMRecs"); }

// --- preload ---

engine::Routine AbstractNetworkManager::PreloadBannerMRecs() {
    // Loads the units marked for preload one after another, MRECs before banners, so the next
    // request starts only when the unit before it is ready or has used up its time.
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ":PreloadBanner: Start preload Banner and MRec");
    std::vector<AbstractBanner*> units;
    auto collect = [&](AbstractBanner& ad) {
        if (ad.Config.IsPreload) units.push_back(&ad);
    };
    ForEachUnit(_mrecAdList, collect);
    ForEachUnit(_bannerAdList, collect);
    for (AbstractBanner* ad : units) {
        // The budget is per unit: 5 seconds in steps of 0.2, about 25 waits. Only readiness ends
        // the wait early, so a failed load can use all of it. When the budget runs out, the load
        // itself goes on.
        float budget = 5.0f;
        LoadBanner(*ad);
        while (budget > 0.0f && !ad->IsReadyToShow()) {
            co_yield engine::WaitForSeconds(0.2f);
            budget -= 0.2f;
        }
    }
}

// --- the network's reports ---

void AbstractNetworkManager::OnBannerLoaded(AbstractBanner& ad, long timeAdNetworkLoad) {
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ": Banner '" + ad.Config.Name + "' loaded an ad");
    // The posted work runs later and works on the unit itself, not a copy, so the unit must still
    // exist by then.
    AbstractBanner* unit = &ad;
    PostToMain([unit, timeAdNetworkLoad](AbstractNetworkManager& manager) {
        // The duration is taken before RequestTime is cleared below. The network's time is divided
        // by 1000, so 1500 becomes 1.5.
        Events().OnLoadedEvent.Invoke(unit->AdData(), unit->GetLoadedDuration(static_cast<float>(timeAdNetworkLoad) / 1000.0f));
        // A fill ends the run of failures, so the next failed load starts its retry count from
        // zero.
        unit->LoadedRetryAttempts = 0;
        unit->RequestTime = kAdTimeNotSet;
        if (unit->IsNewAdViewRequired) {
            // The options changed while the load ran: the view is made anew.
            unit->LoadStatus = AdStatus::NotLoaded;
            manager.LoadBanner(*unit);
            return;
        }
        unit->LoadStatus = AdStatus::Loaded;
        // The flag is read now, not when the load began, so a show or hide made during the load
        // takes effect. A unit loaded ahead of its show is hidden explicitly.
        if (unit->IsShowing) {
            manager.ShowNetworkBanner(*unit);
        } else {
            manager.HideNetworkBanner(*unit);
        }
    });
}

// Handles failures from the network and the offline case of LoadBanner alike. The message is
// logged first because it is then moved into the posted work.
void AbstractNetworkManager::OnBannerLoadFailed(AbstractBanner& ad, long timeAdNetworkLoad, std::string errMessage) {
    if (IsDebugLogging()) {
        OvixLogger::LogError(LogPrefix() + ": Banner '" + ad.Config.Name + "' failed to load an ad with error : " + errMessage);
    }
    AbstractBanner* unit = &ad;
    PostToMain([unit, timeAdNetworkLoad, errMessage = std::move(errMessage)](AbstractNetworkManager& manager) {
        Events().OnLoadedFailedEvent.Invoke(unit->AdData(),
                                            unit->GetLoadedDuration(static_cast<float>(timeAdNetworkLoad) / 1000.0f), errMessage);
        unit->RequestTime = kAdTimeNotSet;
        // Comes after the failure event, so listeners hear of the failure before a retry raises
        // its own OnLoadEvent. The routine handed over goes on only if the unit's status is then
        // WaitedToRetryLoad.
        manager.ApplyRetryPolicy(*unit, unit->LoadStatus, &AbstractNetworkManager::CoTryReloadBanner);
    });
}

// The unit's data is read when the posted work runs, so the event carries the placement and source
// of that moment, not those at the time of the network's callback.
void AbstractNetworkManager::PostBannerEvent(AbstractBanner& ad, std::function<void(const Ovix::AdData&)> raise) {
    AbstractBanner* unit = &ad;
    PostToMain([unit, raise = std::move(raise)](AbstractNetworkManager&) { raise(unit->AdData()); });
}

void AbstractNetworkManager::OnBannerPaid(AbstractBanner& ad, AdPaid adPaid) {
    if (IsDebugLogging()) {
        OvixLogger::Log(engine::Format("{0}Manager: Banner '{1}' paid {2} {3}",
                                       {NetworkName(), ad.Config.Name, adPaid.Revenue, adPaid.CurrencyCode}));
    }
    // The payment is moved into the closure because the event is raised after this call may have
    // returned; the log above must read it first.
    PostBannerEvent(ad, [adPaid = std::move(adPaid)](const Ovix::AdData& data) { Events().OnPaidEvent.Invoke(data, adPaid); });
}

void AbstractNetworkManager::OnBannerClicked(AbstractBanner& ad) {
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ": Banner '" + ad.Config.Name + "' was clicked");
    PostBannerEvent(ad, [](const Ovix::AdData& data) { Events().OnClickedEvent.Invoke(data); });
}

// This report raises OnDisplayedEvent, which analytics logs as show_success. ShowBannerMRec itself
// raises only the display and completion events.
void AbstractNetworkManager::OnBannerOpened(AbstractBanner& ad) {
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ": Banner '" + ad.Config.Name + "' content opened");
    PostBannerEvent(ad, [](const Ovix::AdData& data) { Events().OnDisplayedEvent.Invoke(data); });
}

void AbstractNetworkManager::OnBannerClosed(AbstractBanner& ad) {
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ": Banner '" + ad.Config.Name + "' content closed");
    PostBannerEvent(ad, [](const Ovix::AdData& data) { Events().OnClosedEvent.Invoke(data); });
}

// Only logged: no event is raised, so an impression changes no counter and reaches no listener
// from here.
void AbstractNetworkManager::OnBannerImpressionRecorded(AbstractBanner& ad) {
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ": Banner '" + ad.Config.Name + "' recorded an impression");
}

} // namespace Ovix
