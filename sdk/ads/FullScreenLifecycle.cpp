// The load, retry, show and report logic the network manager runs for its
// three full-screen formats. It is written once; FullScreenFormat<Unit> holds
// what tells the interstitial, rewarded and app-open families apart.
//
// --- lists and posting ---
// --- loads ---
// --- show requests ---
// --- routines ---
// --- the network's reports ---
// --- named entry points ---

#include <string>
#include <type_traits>

#include "engine/core/EnumRegistry.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "sdk/ads/AbstractNetworkManager.h"
#include "sdk/ads/FullScreenFormats.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/core/SdkUtils.h"

namespace Ovix {

namespace {

// Used with if constexpr, so the branch for the other kind of unit is discarded at compile time.
// That matters because the two kinds take callbacks of different signatures, and an ordinary if
// would have to compile both calls.
template <class Unit>
constexpr bool kIsRewarded = std::is_same_v<Unit, AbstractRewarded>;

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

} // namespace

// --- lists and posting ---

template <>
const AbstractNetworkManager::UnitList<AbstractInterstitial>& AbstractNetworkManager::ListOf() const {
    return _interAdList;
}
// Each specialization ties a unit type to its member list, and has to be declared before any code
// that would instantiate ListOf for that type.
template <>
const AbstractNetworkManager::UnitList<AbstractRewarded>& AbstractNetworkManager::ListOf() const {
    return _rewardAdList;
}
template <>
const AbstractNetworkManager::UnitList<AbstractOpenAd>& AbstractNetworkManager::ListOf() const {
    return _openAdList;
}

// Carries an action over to the main thread. The lambda holds the _self handle instead of this and
// asks it for the manager when it runs; if none comes back, the action is dropped without a word,
// including any show callback inside it. The handle covers the manager only: a unit pointer
// captured by the action must still be valid at that time.
void AbstractNetworkManager::PostToMain(std::function<void(AbstractNetworkManager&)> action) {
    MainThreadExecutor::Execute([self = _self, action = std::move(action)] {
        if (AbstractNetworkManager* manager = self.Get()) action(*manager);
    });
}

// --- loads ---

template <class Unit>
void AbstractNetworkManager::LoadByName(std::string_view adName) {
    using Format = FullScreenFormat<Unit>;
    // An unknown name raises no event and gives the caller no result; the one trace is a log line,
    // and that only with debug logging on.
    if (Unit* ad = FindByName(ListOf<Unit>(), adName)) {
        LoadUnit(*ad);
        return;
    }
    if (IsDebugLogging()) {
        OvixLogger::LogError(LogPrefix() + ":" + std::string(Format::kLoadByNameOp) + ": No ad unit found with the name '" +
                             std::string(adName) + "'");
    }
}

// Starts a load if the unit's state allows it. By-name loads, preloads, retries, reloads after a
// show and waiting shows all come through here, so callers needn't check the status first. A unit
// in WaitedToRetryLoad isn't held back by the status checks below.
template <class Unit>
void AbstractNetworkManager::LoadUnit(Unit& ad) {
    using Format = FullScreenFormat<Unit>;
    const std::string op = LogPrefix() + ":" + std::string(Format::kLoadOp) + ": ";
    const std::string& name = ad.Config.Name;
    // A refusal by the gates returns before the load event, so listeners don't see a load that was
    // not begun.
    if (!PassesLoadGates(op, name, ad.CoTryReloadAd, Format::kAlwaysWarnNotInitialized, Format::IsSwitchedOff())) return;
    if (ad.IsReadyToShow()) {
        if (IsDebugLogging()) {
            OvixLogger::Log(op + "No need to load ad '" + name + "'. Reason: Ad has already been loaded previously");
        }
        return;
    }
    // A timed-out load is reported as failed and replaced by a new one in the same call, without
    // going through the retry policy. With the default limit of 120 s and a start at 10 s, a call
    // at 131 s reports a duration of 121 s and loads again; at exactly 130 s the unit still counts
    // as loading and the call ends below. RequestTime is cleared only after the event, because the
    // duration is computed from it.
    if (ad.UpdateStatusLoading()) {
        Format::Events().OnLoadedFailedEvent.Invoke(ad.AdData(), ad.GetLoadedDuration(0.0f), "Load ad time out");
        ad.RequestTime = kAdTimeNotSet;
    }
    // A unit still marked Loaded is not ready any more (its ad expired or the
    // network dropped it): left as it is, it could never load again.
    if (ad.Status == AdStatus::Loaded) ad.Reset();
    if (ad.Status == AdStatus::Loading || ad.Status == AdStatus::Showing) {
        if (IsDebugLogging()) {
            OvixLogger::Log(engine::Format("{0}Manager:{3}: Unable to load ad '{1}'. Reason: Ad status is {2}",
                                           {NetworkName(), name, engine::Enum<AdStatus>::ToString(ad.Status),
                                            std::string(Format::kLoadOp)}));
        }
        return;
    }
    // Listeners run before the status changes, so they still see the unit's previous state. Status
    // and start time are then set before the network is called, so that an answer made from inside
    // that call already finds them.
    Format::Events().OnLoadEvent.Invoke(ad.AdData());
    ad.Status = AdStatus::Loading;
    ad.RequestTime = engine::Time::realtimeSinceStartup();
    if (SdkUtils::IsNetworkReachable()) {
        NetworkLoad(ad);
    } else {
        // Being offline takes the same path as a failure reported by the network, so the failed
        // event and the retry policy apply here too. The unit stays in Loading until the posted
        // action runs.
        ReportLoadFailed(ad, 0, "No internet connection");
    }
}

// --- show requests ---

template <class Unit>
void AbstractNetworkManager::PostShowRequest(std::string placement, std::string adName, float timeWaitToLoading,
                                             float timeDelayShow, ShowDoneOf<Unit> onAdShowDone) {
    // The strings and the callback are moved into the action because it may run after the caller
    // has returned. The lambda is not mutable, so its captures are const and the callback is
    // copied, not moved, into RunShowRequest.
    PostToMain([placement = std::move(placement), adName = std::move(adName), timeWaitToLoading, timeDelayShow,
                onAdShowDone = std::move(onAdShowDone)](AbstractNetworkManager& manager) {
        manager.RunShowRequest<Unit>(placement, adName, timeWaitToLoading, timeDelayShow, onAdShowDone);
    });
}

// Decides what becomes of a show request; runs as a posted action. A path through it either ends
// the request at once with ExecuteShowDone, shows the ad, or starts a routine that later does one
// of the two. The display event is raised first, so it counts requests, including those refused
// below, and not ads seen on screen.
template <class Unit>
void AbstractNetworkManager::RunShowRequest(const std::string& placement, const std::string& adName,
                                            float timeWaitToLoading, float timeDelayShow, ShowDoneOf<Unit> onAdShowDone) {
    using Format = FullScreenFormat<Unit>;
    // Stands in for the unit's data while no unit is known: the requested placement and the
    // format's type, with ad unit id and source name left empty.
    const Ovix::AdData early{placement, std::nullopt, Format::kEarlyType, std::nullopt};
    Format::Events().OnDisplayEvent.Invoke(early);
    if (!_isInitialized.IsTrue()) return ExecuteShowDone<Unit>(onAdShowDone, early, adName, AdShowStatus::SdkNotInit, false);
    if (Format::IsSwitchedOff()) return ExecuteShowDone<Unit>(onAdShowDone, early, adName, AdShowStatus::RemoveAd, false);
    Unit* ad = FindByName(ListOf<Unit>(), adName);
    if (!ad) {
        if (IsDebugLogging()) {
            OvixLogger::LogError(LogPrefix() + ":" + std::string(Format::kShowOp) + ": No ad unit found with the name '" +
                                 adName + "'");
        }
        return ExecuteShowDone<Unit>(onAdShowDone, early, adName, AdShowStatus::AdUnitNotExists, false);
    }
    // A show waiting, delayed or on screen keeps its caller's callback: a
    // second request must not take its place.
    if (ad->IsWaitingLoadToShow || ad->Status == AdStatus::Showing) {
        // The unit's Placement has not been overwritten at this point, so its own data still names
        // the placement of the show under way, while the early record names that of the refused
        // request.
        const Ovix::AdData record = Format::kBusyUsesUnitData ? ad->AdData() : early;
        return ExecuteShowDone<Unit>(onAdShowDone, record, ad->Config.Name, AdShowStatus::AdBusyShowing, false);
    }
    // Written only after the busy check, since later events of a running show read the placement
    // from the unit.
    ad->Placement = placement;
    if constexpr (kIsRewarded<Unit>) ad->IsCanClaimReward.store(false);
    if (ad->IsReadyToShow()) {
        if (timeDelayShow <= 0.0f) {
            ShowImmediately(*ad, std::move(onAdShowDone));
        } else {
            // The mark is set before the routine starts because the status does not become Showing
            // until the delay is over. Without it, a second request during the delay would pass
            // the busy check.
            ad->IsWaitingLoadToShow = true;
            StartCoroutine(CoDelayShowImmediately(ad, timeDelayShow, std::move(onAdShowDone)));
        }
        return;
    }
    // A positive wait is tested before reachability, so an offline request with a wait ends in
    // LoadTimeOut, not NoInternet, unless the unit becomes ready.
    if (timeWaitToLoading > 0.0f) {
        StartCoroutine(CoWaitToShow(ad, timeWaitToLoading, std::move(onAdShowDone)));
        return;
    }
    // With no wait asked for, the request fails straight away and no load is started on its
    // behalf.
    const bool offline = Format::kNoInternetWhenUnreachable && !SdkUtils::IsNetworkReachable();
    ExecuteShowDone<Unit>(onAdShowDone, ad->AdData(), ad->Config.Name,
                          offline ? AdShowStatus::NoInternet : AdShowStatus::AdNotAvailable, false);
}

// Ends a request whose ad never went to the screen: the caller's callback first, then the
// completed event. It leaves the unit alone, with no reset and no reload, which is why it can also
// be used when no unit was found or when the unit is busy with another show. Its calls in this
// code all pass false for the reward.
template <class Unit>
void AbstractNetworkManager::ExecuteShowDone(const ShowDoneOf<Unit>& onAdShowDone, const Ovix::AdData& record,
                                             std::string_view name, AdShowStatus status, bool rewardEarned) {
    using Format = FullScreenFormat<Unit>;
    if constexpr (kIsRewarded<Unit>) {
        if (onAdShowDone) onAdShowDone(status, rewardEarned);
        Format::Events().OnDisplayCompletedEvent.Invoke(record, status, rewardEarned);
    } else {
        (void)rewardEarned;
        if (onAdShowDone) onAdShowDone(status);
        Format::Events().OnDisplayCompletedEvent.Invoke(record, status);
    }
    if (IsDebugLogging()) {
        OvixLogger::Log(engine::Format("{0}Manager:{3}: Ad '{1}' show execution completed. Status: {2}",
                                       {NetworkName(), std::string(name), engine::Enum<AdShowStatus>::ToString(status),
                                        std::string(Format::kShowOp)}));
    }
}

template <class Unit>
void AbstractNetworkManager::ShowImmediately(Unit& ad, ShowDoneOf<Unit> onAdShowDone) {
    // Cleared here as well as at the request, since a delay or a wait may lie between the two.
    if constexpr (kIsRewarded<Unit>) ad.IsCanClaimReward.store(false);
    // Status, time and callback are in place before NetworkShow, so that even a report made from
    // inside that call finds a unit that is Showing and has a callback to answer.
    ad.Status = AdStatus::Showing;
    ad.ShowingTime = engine::Time::realtimeSinceStartup();
    ad.OnAdShowDone = std::move(onAdShowDone);
    NetworkShow(ad);
}

template <class Unit>
void AbstractNetworkManager::TriggerOnClosedEvent(Unit& ad, AdShowStatus status) {
    using Format = FullScreenFormat<Unit>;
    // The callback is taken out of the unit before it is called, so it runs from a local copy and
    // a repeated close can't call it twice. The explicit null is needed because a moved-from
    // std::function is left in an unspecified state.
    const ShowDoneOf<Unit> onAdShowDone = std::move(ad.OnAdShowDone);
    ad.OnAdShowDone = nullptr;
    if constexpr (kIsRewarded<Unit>) {
        // Read once, so that the callback and the event agree even if the network's thread sets
        // the mark between them.
        const bool earned = ad.IsCanClaimReward.load();
        if (onAdShowDone) onAdShowDone(status, earned);
        Format::Events().OnDisplayCompletedEvent.Invoke(ad.AdData(), status, earned);
    } else {
        if (onAdShowDone) onAdShowDone(status);
        Format::Events().OnDisplayCompletedEvent.Invoke(ad.AdData(), status);
    }
    // The reset comes last, so the unit is still Showing while the callback and listeners run, and
    // a LoadUnit call made from them for this unit has no effect.
    ad.Reset();
}

// Closes a show, whether it succeeded or failed, and then reloads if the configuration says so.
// The order matters: LoadUnit turns away a unit that is Showing, and it is the reset at the end of
// TriggerOnClosedEvent that takes it out of that status.
template <class Unit>
void AbstractNetworkManager::FinishShow(Unit& ad, AdShowStatus status) {
    TriggerOnClosedEvent(ad, status);
    if (ad.Config.IsReloadAfterShow) LoadUnit(ad);
}

// --- routines ---

template <class Unit>
engine::Routine AbstractNetworkManager::CoDelayShowImmediately(Unit* ad, float timeDelayShow, ShowDoneOf<Unit> onAdShowDone) {
    co_yield engine::WaitForSecondsRealtime(timeDelayShow);
    // There is no yield between dropping the mark and setting Showing, so no other main-thread
    // request can slip in between.
    ad->IsWaitingLoadToShow = false;
    ShowImmediately(*ad, std::move(onAdShowDone));
}

// Loads a unit and shows it if it becomes ready in time. Each way out clears the waiting mark and
// then either shows the ad or answers the caller, so the callback isn't lost.
template <class Unit>
engine::Routine AbstractNetworkManager::CoWaitToShow(Unit* ad, float timeWaitToLoading, ShowDoneOf<Unit> onAdShowDone) {
    ad->IsWaitingLoadToShow = true;
    LoadUnit(*ad);
    // This pause is always taken, even if the ad loads at once, and isn't deducted from the
    // caller's wait. A wait of 1.0 s thus gives up after roughly 2.5 to 2.7 s: the 1.5 s here plus
    // five or six passes of 0.2 s, float rounding deciding the last one.
    co_yield engine::WaitForSeconds(1.5f);
    float remaining = timeWaitToLoading;
    // Leaving Loading ends the wait early, as there is no longer an answer to wait for. If
    // LoadUnit started nothing, the loop may not run at all.
    while (remaining >= 0.0f && !ad->IsReadyToShow() && ad->Status == AdStatus::Loading) {
        co_yield engine::WaitForSecondsRealtime(0.2f);
        remaining -= 0.2f;
    }
    ad->IsWaitingLoadToShow = false;
    // The loop can end for several reasons, so readiness is asked again. A load that failed early
    // is reported as LoadTimeOut too.
    if (ad->IsReadyToShow()) {
        ShowImmediately(*ad, std::move(onAdShowDone));
    } else {
        ExecuteShowDone<Unit>(onAdShowDone, ad->AdData(), ad->Config.Name, AdShowStatus::LoadTimeOut, false);
    }
}

template <class Unit>
engine::Routine AbstractNetworkManager::CoTryReload(float retryTime, Unit* ad) {
    using Format = FullScreenFormat<Unit>;
    // The retry goes ahead only if the unit is waiting for one when the routine starts. After the
    // pause the status isn't compared again here; LoadUnit's own checks turn the retry away if the
    // unit has meanwhile become ready or started loading.
    if (!ad || ad->Status != AdStatus::WaitedToRetryLoad) co_return;
    const std::string op = LogPrefix() + ":" + std::string(Format::kRetryOp) + ": ";
    if (IsDebugLogging()) OvixLogger::Log(op + "Start waiting retry load " + Quoted(ad->Config.Name));
    co_yield engine::WaitForSeconds(retryTime);
    // Emptied before LoadUnit, which passes this handle to the load gates; otherwise they would
    // receive the handle of the very routine that is calling them.
    ad->CoTryReloadAd = {};
    if (IsDebugLogging()) OvixLogger::Log(op + "Start retry load " + Quoted(ad->Config.Name));
    LoadUnit(*ad);
}

// Holds back the end of a rewarded show for up to about 0.5 s, in steps of 0.05 s, and stops as
// soon as the reward mark is set. The unit stays Showing meanwhile, so new show requests are
// refused as busy. The status is ShowOk with or without a reward; whether it was earned is passed
// separately by TriggerOnClosedEvent.
engine::Routine AbstractNetworkManager::CoWaitToRewardEarnedCallback(AbstractRewarded* ad) {
    float remaining = 0.5f;
    while (!ad->IsCanClaimReward.load() && remaining > 0.0f) {
        co_yield engine::WaitForSecondsRealtime(0.05f);
        remaining -= 0.05f;
    }
    AdsManagerCallbacks::Rewarded.OnClosedEvent.Invoke(ad->AdData());
    FinishShow(*ad, AdShowStatus::ShowOk);
}

// Loads the units marked for preload one after another, in list order. Each gets about 5 s to
// become ready before the next one starts; its load is not cancelled when that time is up. A
// failed load uses up the full time as well, because only readiness is checked: three units that
// never get ready take about 15 s.
template <class Unit>
engine::Routine AbstractNetworkManager::CoPreload() {
    using Format = FullScreenFormat<Unit>;
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + std::string(Format::kPreloadLine));
    const UnitList<Unit>& list = ListOf<Unit>();
    if (!list) co_return;
    // Going by index and reading the size on each pass means no iterator is held across a yield.
    for (size_t i = 0; i < list->size(); ++i) {
        Unit* ad = (*list)[i].get();
        if (!ad->Config.IsPreload) continue;
        LoadUnit(*ad);
        float remaining = 5.0f;
        while (remaining > 0.0f && !ad->IsReadyToShow()) {
            co_yield engine::WaitForSeconds(0.1f);
            remaining -= 0.1f;
        }
    }
}

// --- the network's reports ---

template <class Unit>
void AbstractNetworkManager::ReportLoaded(Unit& ad, long latencyMs) {
    using Format = FullScreenFormat<Unit>;
    if (IsDebugLogging()) {
        OvixLogger::Log(LogPrefix() + ": " + std::string(Format::kWord) + " '" + ad.Config.Name + std::string(Format::kLoadedLine));
    }
    Unit* unit = &ad;
    PostToMain([unit, latencyMs](AbstractNetworkManager&) {
        unit->Status = AdStatus::Loaded;
        unit->SetExpiredTime();
        // A success ends the run of failures, so a later failure starts counting from zero.
        unit->LoadedRetryAttempts = 0;
        // The network's latency is converted from milliseconds, 2500 becoming 2.5 s, and is used
        // only if the unit's own start time gives no positive duration. For that reason
        // RequestTime is cleared after this call.
        Format::Events().OnLoadedEvent.Invoke(unit->AdData(), unit->GetLoadedDuration(static_cast<float>(latencyMs) / 1000.0f));
        unit->RequestTime = kAdTimeNotSet;
    });
}

// Reports a failed load and hands the unit to the retry policy. LoadUnit calls it too, for a load
// attempted while offline.
template <class Unit>
void AbstractNetworkManager::ReportLoadFailed(Unit& ad, long latencyMs, std::string message) {
    using Format = FullScreenFormat<Unit>;
    if (IsDebugLogging()) {
        OvixLogger::LogError(LogPrefix() + ": " + std::string(Format::kWord) + " '" + ad.Config.Name +
                             std::string(Format::kLoadFailedLine) + message);
    }
    Unit* unit = &ad;
    PostToMain([unit, latencyMs, message = std::move(message)](AbstractNetworkManager& manager) {
        Format::Events().OnLoadedFailedEvent.Invoke(unit->AdData(),
                                                    unit->GetLoadedDuration(static_cast<float>(latencyMs) / 1000.0f), message);
        unit->RequestTime = kAdTimeNotSet;
        // The policy comes after the event, so listeners see the unit before a retry is arranged.
        // It is given the retry routine instantiated for this unit type.
        manager.ApplyRetryPolicy(*unit, unit->Status, &AbstractNetworkManager::CoTryReload<Unit>);
    });
}

// Passes on the event and changes no state: ShowImmediately has already marked the unit as
// Showing.
template <class Unit>
void AbstractNetworkManager::ReportOpened(Unit& ad) {
    using Format = FullScreenFormat<Unit>;
    if (IsDebugLogging()) {
        OvixLogger::Log(LogPrefix() + ": " + std::string(Format::kWord) + " '" + ad.Config.Name + std::string(Format::kOpenedLine));
    }
    Unit* unit = &ad;
    PostToMain([unit](AbstractNetworkManager&) { Format::Events().OnDisplayedEvent.Invoke(unit->AdData()); });
}

template <class Unit>
void AbstractNetworkManager::ReportClicked(Unit& ad) {
    using Format = FullScreenFormat<Unit>;
    if (IsDebugLogging()) OvixLogger::Log(LogPrefix() + ": " + std::string(Format::kWord) + " '" + ad.Config.Name + "' was clicked");
    Unit* unit = &ad;
    PostToMain([unit](AbstractNetworkManager&) { Format::Events().OnClickedEvent.Invoke(unit->AdData()); });
}

// Writes a log line and nothing else; no event is raised and nothing is posted.
template <class Unit>
void AbstractNetworkManager::ReportImpressionRecorded(Unit& ad) {
    using Format = FullScreenFormat<Unit>;
    if (IsDebugLogging()) {
        OvixLogger::Log(LogPrefix() + ": " + std::string(Format::kWord) + " '" + ad.Config.Name + "' recorded an impression");
    }
}

template <class Unit>
void AbstractNetworkManager::ReportPaid(Unit& ad, AdPaid adPaid) {
    using Format = FullScreenFormat<Unit>;
    // The log line has to come before the lambda below, which moves adPaid away.
    if (IsDebugLogging()) {
        OvixLogger::Log(engine::Format("{0}Manager: {4} '{1}' paid {2} {3}", {NetworkName(), ad.Config.Name, adPaid.Revenue,
                                                                             adPaid.CurrencyCode, std::string(Format::kWord)}));
    }
    Unit* unit = &ad;
    PostToMain([unit, adPaid = std::move(adPaid)](AbstractNetworkManager&) {
        Format::Events().OnPaidEvent.Invoke(unit->AdData(), adPaid);
    });
}

template <class Unit>
void AbstractNetworkManager::ReportClosed(Unit& ad) {
    using Format = FullScreenFormat<Unit>;
    if (IsDebugLogging()) {
        OvixLogger::Log(LogPrefix() + ": " + std::string(Format::kWord) + " '" + ad.Config.Name + std::string(Format::kClosedLine));
    }
    Unit* unit = &ad;
    // The action works through the manager it is handed, not through this, which may be gone by
    // the time it runs. In both branches the closed event comes before the caller's callback.
    PostToMain([unit](AbstractNetworkManager& manager) {
        if constexpr (kIsRewarded<Unit>) {
            // The reward may be reported shortly after the close.
            manager.StartCoroutine(manager.CoWaitToRewardEarnedCallback(unit));
        } else {
            Format::Events().OnClosedEvent.Invoke(unit->AdData());
            manager.FinishShow(*unit, AdShowStatus::ShowOk);
        }
    });
}

// Ends a show that could not open. Unlike a close, it raises the display-failed event instead of
// the closed one and doesn't wait for a reward, but the callback, the reset and the optional
// reload follow in the same way.
template <class Unit>
void AbstractNetworkManager::ReportShowFailed(Unit& ad, std::string message) {
    using Format = FullScreenFormat<Unit>;
    if (IsDebugLogging()) {
        OvixLogger::LogWarning(LogPrefix() + ": " + std::string(Format::kWord) + " '" + ad.Config.Name +
                               "' failed to open full screen content with error: " + message);
    }
    Unit* unit = &ad;
    PostToMain([unit, message = std::move(message)](AbstractNetworkManager& manager) {
        Format::Events().OnDisplayFailedEvent.Invoke(unit->AdData(), message);
        manager.FinishShow(*unit, AdShowStatus::ShowFailed);
    });
}

// --- named entry points ---

void AbstractNetworkManager::LoadInterstitial(std::string_view adName) { LoadByName<AbstractInterstitial>(adName); }
// Takes the unit directly and loads it on the calling thread without posting, so it belongs on the
// main thread, where units live.
void AbstractNetworkManager::LoadInterstitial(AbstractInterstitial& ad) { LoadUnit(ad); }
// The one show entry point with a delay; the rewarded and app-open ones pass 0, so a ready ad of
// theirs is shown without the delay routine.
void AbstractNetworkManager::ShowInterstitial(std::string placement, std::string adName, float timeWaitToLoading,
                                              float timeDelayShow, std::function<void(AdShowStatus)> onAdShowDone) {
    PostShowRequest<AbstractInterstitial>(std::move(placement), std::move(adName), timeWaitToLoading, timeDelayShow,
                                          std::move(onAdShowDone));
}
engine::Routine AbstractNetworkManager::PreloadInterstitial() { return CoPreload<AbstractInterstitial>(); }

void AbstractNetworkManager::LoadRewarded(std::string_view adName) { LoadByName<AbstractRewarded>(adName); }
void AbstractNetworkManager::ShowRewarded(std::string placement, std::string adName, float timeWaitToLoading,
                                          std::function<void(AdShowStatus, bool)> onAdShowDone) {
    PostShowRequest<AbstractRewarded>(std::move(placement), std::move(adName), timeWaitToLoading, 0.0f, std::move(onAdShowDone));
}
engine::Routine AbstractNetworkManager::PreloadRewarded() { return CoPreload<AbstractRewarded>(); }

void AbstractNetworkManager::LoadOpenAd(std::string_view adName) { LoadByName<AbstractOpenAd>(adName); }
void AbstractNetworkManager::LoadOpenAd(AbstractOpenAd& ad) { LoadUnit(ad); }
void AbstractNetworkManager::ShowOpenAd(std::string placement, std::string adName, float timeWaitToLoading,
                                        std::function<void(AdShowStatus)> onAdShowDone) {
    PostShowRequest<AbstractOpenAd>(std::move(placement), std::move(adName), timeWaitToLoading, 0.0f, std::move(onAdShowDone));
}
engine::Routine AbstractNetworkManager::PreloadOpenAd() { return CoPreload<AbstractOpenAd>(); }

// Defines the eight report methods of one format by pasting Word into their names: Interstitial
// gives OnInterstitialLoaded, OnInterstitialClosed and so on. They are ordinary members that
// forward to the templates above, so network code elsewhere can call them without seeing the
// template bodies.
#define OVIX_FULL_SCREEN_REPORTS(Word, Unit)                                                                                  \
    void AbstractNetworkManager::On##Word##Loaded(Unit& ad, long latencyMs) { ReportLoaded(ad, latencyMs); }                \
    void AbstractNetworkManager::On##Word##LoadFailed(Unit& ad, long latencyMs, std::string message) {                     \
        ReportLoadFailed(ad, latencyMs, std::move(message));                                                                 \
    }                                                                                                                        \
    void AbstractNetworkManager::On##Word##Opened(Unit& ad) { ReportOpened(ad); }                                           \
    void AbstractNetworkManager::On##Word##Clicked(Unit& ad) { ReportClicked(ad); }                                         \
    void AbstractNetworkManager::On##Word##ImpressionRecorded(Unit& ad) { ReportImpressionRecorded(ad); }                   \
    void AbstractNetworkManager::On##Word##Paid(Unit& ad, AdPaid adPaid) { ReportPaid(ad, std::move(adPaid)); }             \
    void AbstractNetworkManager::On##Word##Closed(Unit& ad) { ReportClosed(ad); }                                           \
    void AbstractNetworkManager::On##Word##ShowFailed(Unit& ad, std::string message) { ReportShowFailed(ad, std::move(message)); }

// The generated names and parameters must match the class's declarations. No semicolon follows,
// since each expansion ends with a complete function body.
OVIX_FULL_SCREEN_REPORTS(Interstitial, AbstractInterstitial)
OVIX_FULL_SCREEN_REPORTS(Rewarded, AbstractRewarded)
OVIX_FULL_SCREEN_REPORTS(OpenAd, AbstractOpenAd)

#undef OVIX_FULL_SCREEN_REPORTS

} // namespace Ovix
