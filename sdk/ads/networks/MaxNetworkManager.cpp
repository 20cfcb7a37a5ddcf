/*
 * Runs ad units through the mediation network and brings its answers back to the base's reports.
 * InitializeAdUnit turns configs into units; Initialize hands over the consent, registers for the
 * start answer and starts the network; SubscribeCallbacks then connects the formats that have
 * units. Loads and shows go out with a format and a unit id, and the network's callbacks come back
 * with an id, find the unit and call a report. Those callbacks pass one shared CallbackGate, which
 * OnDestroy closes. Units must be listed before the start answer, because formats are subscribed
 * at that moment.
 */
#include "sdk/ads/networks/MaxNetworkManager.h"

#include <mutex>

#include "engine/core/Time.h"
#include "engine/math/Rect.h"
#include "engine/outside/MediationNetwork.h"
#include "engine/platform/Screen.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/ScreenUtils.h"
#include "sdk/services/GoogleUmpManager.h"

namespace Ovix {

namespace outside = engine::outside;

namespace {

// No network is stored in this class: the current one is asked for at each use. The shared pointer
// keeps it alive for the statement, or for the whole function where it is held in a local.
std::shared_ptr<outside::MediationNetwork> Network() { return outside::MediationNetwork::Current(); }

// A full-screen unit is ready while the network holds its ad and the ad has
// not outlived the unit's expiry.
template <class Unit>
bool IsFullScreenReady(const Unit& ad, outside::MediationAdFormat format) {
    // The comparison is strict: with an ExpiredTime of 100, the ad is ready at 99.9 and no longer
    // at 100, even if the network still holds it.
    return Network()->IsAdReady(format, ad.Config.AdUnitIdAndroid) && engine::Time::realtimeSinceStartup() < ad.ExpiredTime;
}

// The network knows a view by format and id together, so refresh, show, hide and destroy take the
// format from here to reach the view that LoadNetworkBanner created.
outside::MediationViewFormat ViewFormatOf(const AbstractBanner& ad) {
    return ad.IsMRec() ? outside::MediationViewFormat::MRec : outside::MediationViewFormat::Banner;
}

// The network's anchors by AdUnitPosition (Top .. Custom); any other value
// is the bottom centre.
constexpr int kBannerPositions[] = {1, 7, 0, 2, 6, 8, 7, 7, 7, 7};
constexpr int kMRecPositions[] = {1, 7, 0, 2, 6, 8, 3, 4, 5, 7};
constexpr int kBottomCenter = 7;

// The cast to unsigned lets one comparison catch both ends of the range. In a table of 10, index 2
// gives the third entry, 0; index 12 is past the end and gives 7; a value of -1 becomes a huge
// number and gives 7 as well.
template <std::size_t N>
int MapPosition(const int (&table)[N], AdUnitPosition position) {
    const auto index = static_cast<unsigned>(position);
    return index < N ? table[index] : kBottomCenter;
}

// The cast checks nothing; the positions passed in come from MapPosition, whose results lie
// between 0 and 8.
outside::MediationViewPosition ViewPosition(int position) { return static_cast<outside::MediationViewPosition>(position); }

} // namespace

// --- units ---

bool MaxOpenAd::IsReadyToShow() { return IsFullScreenReady(*this, outside::MediationAdFormat::AppOpen); }
bool MaxInterstitial::IsReadyToShow() { return IsFullScreenReady(*this, outside::MediationAdFormat::Interstitial); }
bool MaxRewarded::IsReadyToShow() { return IsFullScreenReady(*this, outside::MediationAdFormat::Rewarded); }

void MaxBanner::SetAutoRefresh(bool isActive) {
    if (isActive)
        Network()->StopViewAutoRefresh(ViewFormatOf(*this), Config.AdUnitIdAndroid);
    else
        Network()->StartViewAutoRefresh(ViewFormatOf(*this), Config.AdUnitIdAndroid);
}

// Clearing the flag makes IsReadyToShow false until LoadNetworkBanner creates a view again. The
// full-screen units keep no such flag and ask the network each time.
void MaxBanner::DestroyAd() {
    IsInitialized = false;
    Network()->DestroyView(ViewFormatOf(*this), Config.AdUnitIdAndroid);
}

// The position is read from the options at the time of the call, so a changed position reaches the
// screen only when the next load creates a view with it.
int MaxBanner::GetBannerPosition() const { return MapPosition(kBannerPositions, CurrentAdViewOptions.Position); }
int MaxBanner::GetAdViewPosition() const { return MapPosition(kMRecPositions, CurrentAdViewOptions.Position); }

// --- the callback gate ---

// The network keeps the callbacks for as long as it lives; they reach the
// manager only while it is alive, and the manager cannot go while one runs.
struct MaxNetworkManager::CallbackGate {
    // Guards `manager` and is held for the whole action, not just for the null check. It is not
    // recursive: an action must not come back into With or OnDestroy on the same thread, or it
    // would lock a mutex it already holds.
    std::mutex mutex;
    MaxNetworkManager* manager = nullptr;

    template <class Action>
    void With(Action&& action) {
        std::lock_guard lock(mutex);
        if (manager) action(*manager);
    }
};

// The reports of one format and how its units are found by id.
template <class Unit>
struct MaxNetworkManager::FormatReports {
    // These point to members of the base class, so one set of callback bodies can serve every
    // format; the unit type ties the finder and the reports together at compile time.
    Unit* (AbstractNetworkManager::*find)(std::string_view) const;
    void (AbstractNetworkManager::*loaded)(Unit&, long);
    void (AbstractNetworkManager::*loadFailed)(Unit&, long, std::string);
    void (AbstractNetworkManager::*clicked)(Unit&);
    void (AbstractNetworkManager::*paid)(Unit&, AdPaid);
};

// The lookup runs under the gate's lock too, so the unit found stays in use only while the manager
// is held in place. A closed gate skips both the lookup and the action.
template <class Unit>
void MaxNetworkManager::OnUnit(const std::shared_ptr<CallbackGate>& gate, Unit* (AbstractNetworkManager::*find)(std::string_view) const,
                               const std::string& unitId, const std::function<void(MaxNetworkManager&, Unit&)>& action) {
    gate->With([&](MaxNetworkManager& manager) {
        // A unit id that no unit of the format has is ignored.
        if (Unit* ad = (manager.*find)(unitId)) action(manager, *ad);
    });
}

// Works for full-screen and view callbacks alike, as both structs name these four members the
// same. The lambdas copy `reports`, because the caller's is a local that ends long before the
// network calls, and they hold the gate instead of `this`, because the gate may outlive the
// manager.
template <class Unit, class Callbacks>
void MaxNetworkManager::BindCommonCallbacks(Callbacks& callbacks, const FormatReports<Unit>& reports) {
    const std::shared_ptr<CallbackGate> gate = _gate.get();
    callbacks.onLoaded = [gate, reports](const std::string& unitId, const outside::MediationAdInfo& info) {
        OnUnit<Unit>(gate, reports.find, unitId, [&](MaxNetworkManager& manager, Unit& ad) {
            // The source is written before the report, even when the network names none.
            ad.AdSourceName.store(info.networkName);
            (manager.*reports.loaded)(ad, info.latencyMillis);
        });
    };
    callbacks.onLoadFailed = [gate, reports](const std::string& unitId, const outside::MediationErrorInfo& error) {
        OnUnit<Unit>(gate, reports.find, unitId, [&](MaxNetworkManager& manager, Unit& ad) {
            (manager.*reports.loadFailed)(ad, error.latencyMillis, error.message);
        });
    };
    callbacks.onClicked = [gate, reports](const std::string& unitId, const outside::MediationAdInfo&) {
        OnUnit<Unit>(gate, reports.find, unitId, [&](MaxNetworkManager& manager, Unit& ad) { (manager.*reports.clicked)(ad); });
    };
    callbacks.onRevenuePaid = [gate, reports](const std::string& unitId, const outside::MediationAdInfo& info) {
        OnUnit<Unit>(gate, reports.find, unitId, [&](MaxNetworkManager& manager, Unit& ad) {
            // Unlike a load, a payment without a network name keeps the source already stored:
            // after a load from "A", a payment with an empty name is still reported with "A" on
            // the unit.
            if (!info.networkName.empty()) ad.AdSourceName.store(info.networkName);
            (manager.*reports.paid)(ad, MakeAdPaid(info));
        });
    };
}

// Adds the show's three outcomes to the common callbacks. The member pointers are captured by
// value for the same reason as the reports, and the finder is copied out so that the lambdas need
// not carry the whole set.
template <class Unit>
outside::MediationFullScreenCallbacks MaxNetworkManager::FullScreenCallbacks(
    const FormatReports<Unit>& reports, void (AbstractNetworkManager::*opened)(Unit&),
    void (AbstractNetworkManager::*showFailed)(Unit&, std::string), void (AbstractNetworkManager::*closed)(Unit&)) {
    outside::MediationFullScreenCallbacks callbacks;
    BindCommonCallbacks(callbacks, reports);
    const std::shared_ptr<CallbackGate> gate = _gate.get();
    const auto find = reports.find;
    callbacks.onDisplayed = [gate, find, opened](const std::string& unitId, const outside::MediationAdInfo&) {
        OnUnit<Unit>(gate, find, unitId, [&](MaxNetworkManager& manager, Unit& ad) { (manager.*opened)(ad); });
    };
    callbacks.onDisplayFailed = [gate, find, showFailed](const std::string& unitId, const outside::MediationErrorInfo& error,
                                                         const outside::MediationAdInfo&) {
        OnUnit<Unit>(gate, find, unitId, [&](MaxNetworkManager& manager, Unit& ad) { (manager.*showFailed)(ad, error.message); });
    };
    callbacks.onHidden = [gate, find, closed](const std::string& unitId, const outside::MediationAdInfo&) {
        OnUnit<Unit>(gate, find, unitId, [&](MaxNetworkManager& manager, Unit& ad) { (manager.*closed)(ad); });
    };
    return callbacks;
}

// Banner and MREC views share their reports and differ only in the finder, so an MREC id is never
// looked up among the banners. A view counts as opened when it expands and as closed when it
// collapses.
outside::MediationViewCallbacks MaxNetworkManager::ViewCallbacks(AbstractBanner* (AbstractNetworkManager::*find)(std::string_view) const) {
    const FormatReports<AbstractBanner> reports{find, &MaxNetworkManager::OnBannerLoaded, &MaxNetworkManager::OnBannerLoadFailed,
                                                &MaxNetworkManager::OnBannerClicked, &MaxNetworkManager::OnBannerPaid};
    outside::MediationViewCallbacks callbacks;
    BindCommonCallbacks(callbacks, reports);
    const std::shared_ptr<CallbackGate> gate = _gate.get();
    callbacks.onExpanded = [gate, find](const std::string& unitId, const outside::MediationAdInfo&) {
        OnUnit<AbstractBanner>(gate, find, unitId, [](MaxNetworkManager& manager, AbstractBanner& ad) { manager.OnBannerOpened(ad); });
    };
    callbacks.onCollapsed = [gate, find](const std::string& unitId, const outside::MediationAdInfo&) {
        OnUnit<AbstractBanner>(gate, find, unitId, [](MaxNetworkManager& manager, AbstractBanner& ad) { manager.OnBannerClosed(ad); });
    };
    return callbacks;
}

AdPaid MaxNetworkManager::MakeAdPaid(const outside::MediationAdInfo& info) {
    // The country is the network's at the time of the payment.
    return {info.revenuePrecision, info.revenue, "USD", AdNetwork::AppLovin, Network()->CountryCode()};
}

// --- start ---

void MaxNetworkManager::InitializeAdUnit() {
    AbstractNetworkManager::InitializeAdUnit();
    for (const AdUnitConfig& config : DataSdkManager::Applovin::AdUnits()) {
        switch (config.Type) {
        case AdUnitType::OpenAd: _openAdList->push_back(std::make_unique<MaxOpenAd>(config)); break;
        // The size decides the list, and with it the format subscribed and the finder used later:
        // MREC goes to the MREC list, while every other size, None included, goes to the banner
        // list.
        case AdUnitType::Banner:
            (config.Size == AdUnitSize::MREC ? _mrecAdList : _bannerAdList)->push_back(std::make_unique<MaxBanner>(config));
            break;
        case AdUnitType::Interstitial: _interAdList->push_back(std::make_unique<MaxInterstitial>(config)); break;
        case AdUnitType::Reward: _rewardAdList->push_back(std::make_unique<MaxRewarded>(config)); break;
        // The network serves no other kind of unit here.
        case AdUnitType::InterstitialReward:
        case AdUnitType::Native:
        case AdUnitType::NativeCustom: break;
        }
    }
}

void MaxNetworkManager::Initialize(std::function<void()> onInitialized) {
    AbstractNetworkManager::Initialize(std::move(onInitialized));
    if (!BeginNetworkStart()) return;
    // The gate is made once and kept for later starts. Handlers given to the network hold the
    // first one, so a replacement would leave them with a gate that OnDestroy no longer closes.
    if (!_gate.get()) {
        _gate = std::make_shared<CallbackGate>();
        _gate.get()->manager = this;
    }
    // The network learns the user's answer before it starts, and again
    // whenever the consent client answers anew.
    HandConsentToNetwork();
    // The flag keeps a second start from adding a second handler. The handler holds a Ref and
    // tests it, since this event does not pass the gate.
    if (!_consentWatched) {
        _consentWatched = true;
        _consentToken = GoogleUmpManager::OnConsentAnswered().Add([self = engine::Ref<MaxNetworkManager>(this)] {
            if (MaxNetworkManager* manager = self.Get()) manager->HandConsentToNetwork();
        });
    }
    const std::shared_ptr<CallbackGate> gate = _gate.get();
    // Registered before Start, so that an answer given quickly still finds the handler. Inside it,
    // the callbacks are subscribed before completion is reported, so a load begun in response
    // already has its listeners.
    Network()->AddSdkInitializedHandler([gate](const outside::MediationSdkConfiguration&) {
        // Any answer of the network counts as success.
        gate->With([](MaxNetworkManager& manager) {
            manager.SubscribeCallbacks();
            manager.OnInitializeCompleted(true);
        });
    });
    Network()->Start();
}

void MaxNetworkManager::HandConsentToNetwork() {
    const bool canRequestAds = GoogleUmpManager::ClientCanRequestAds();
    // An empty optional equals neither true nor false, so the first answer is handed over even
    // when it is false. After that only changes pass: the answers true, true, false reach the
    // network as true, false.
    if (_consentHanded == canRequestAds) return;
    _consentHanded = canRequestAds;
    Network()->SetHasUserConsent(canRequestAds);
}

// On the network's thread, once it started: only the formats that have units listen.
void MaxNetworkManager::SubscribeCallbacks() {
    const auto network = Network();
    if (!_openAdList->empty()) {
        const FormatReports<AbstractOpenAd> reports{&MaxNetworkManager::GetOpenAdById, &MaxNetworkManager::OnOpenAdLoaded,
                                                    &MaxNetworkManager::OnOpenAdLoadFailed, &MaxNetworkManager::OnOpenAdClicked,
                                                    &MaxNetworkManager::OnOpenAdPaid};
        network->Subscribe(outside::MediationAdFormat::AppOpen,
                           FullScreenCallbacks(reports, &MaxNetworkManager::OnOpenAdOpened, &MaxNetworkManager::OnOpenAdShowFailed,
                                               &MaxNetworkManager::OnOpenAdClosed));
    }
    if (!_bannerAdList->empty()) network->Subscribe(outside::MediationViewFormat::Banner, ViewCallbacks(&MaxNetworkManager::GetBannerById));
    if (!_mrecAdList->empty()) network->Subscribe(outside::MediationViewFormat::MRec, ViewCallbacks(&MaxNetworkManager::GetMRecById));
    if (!_interAdList->empty()) {
        const FormatReports<AbstractInterstitial> reports{
            &MaxNetworkManager::GetInterstitialById, &MaxNetworkManager::OnInterstitialLoaded, &MaxNetworkManager::OnInterstitialLoadFailed,
            &MaxNetworkManager::OnInterstitialClicked, &MaxNetworkManager::OnInterstitialPaid};
        network->Subscribe(outside::MediationAdFormat::Interstitial,
                           FullScreenCallbacks(reports, &MaxNetworkManager::OnInterstitialOpened,
                                               &MaxNetworkManager::OnInterstitialShowFailed, &MaxNetworkManager::OnInterstitialClosed));
    }
    if (!_rewardAdList->empty()) {
        const FormatReports<AbstractRewarded> reports{&MaxNetworkManager::GetRewardedById, &MaxNetworkManager::OnRewardedLoaded,
                                                      &MaxNetworkManager::OnRewardedLoadFailed, &MaxNetworkManager::OnRewardedClicked,
                                                      &MaxNetworkManager::OnRewardedPaid};
        // Held in a local because the reward callback has to be added before the set is moved into
        // Subscribe.
        outside::MediationFullScreenCallbacks callbacks = FullScreenCallbacks(
            reports, &MaxNetworkManager::OnRewardedOpened, &MaxNetworkManager::OnRewardedShowFailed, &MaxNetworkManager::OnRewardedClosed);
        const std::shared_ptr<CallbackGate> gate = _gate.get();
        // The reward only marks the unit, even after the close; the label and amount are not used.
        callbacks.onReceivedReward = [gate](const std::string& unitId, const outside::MediationReward&, const outside::MediationAdInfo&) {
            OnUnit<AbstractRewarded>(gate, &MaxNetworkManager::GetRewardedById, unitId,
                                     [](MaxNetworkManager&, AbstractRewarded& ad) { ad.IsCanClaimReward.store(true); });
        };
        network->Subscribe(outside::MediationAdFormat::Rewarded, std::move(callbacks));
    }
}

void MaxNetworkManager::OnDestroy() {
    // Taking the lock waits for a callback that is still running; later ones find null. This comes
    // before the base's OnDestroy, so no network callback works on the manager during that
    // teardown. Without a start there is no gate and nothing to close.
    if (_gate.get()) {
        std::lock_guard lock(_gate.get()->mutex);
        _gate.get()->manager = nullptr;
    }
    if (_consentWatched) GoogleUmpManager::OnConsentAnswered().Remove(_consentToken);
    AbstractNetworkManager::OnDestroy();
}

// --- operations ---

void MaxNetworkManager::OpenDebuggerMenu() { Network()->ShowMediationDebugger(); }

float MaxNetworkManager::GetAdaptiveBannerHeight(int width) { return Network()->AdaptiveBannerHeight(static_cast<float>(width)); }

// Loads and shows of full-screen ads only pass the request on. The outcome arrives through the
// callbacks from SubscribeCallbacks, so nothing here reports success or failure.
void MaxNetworkManager::LoadNetworkOpenAd(AbstractOpenAd& ad) {
    Network()->LoadAd(outside::MediationAdFormat::AppOpen, ad.Config.AdUnitIdAndroid);
}
void MaxNetworkManager::ShowNetworkOpenAd(AbstractOpenAd& ad) {
    Network()->ShowAd(outside::MediationAdFormat::AppOpen, ad.Config.AdUnitIdAndroid);
}
void MaxNetworkManager::LoadNetworkInterstitial(AbstractInterstitial& ad) {
    Network()->LoadAd(outside::MediationAdFormat::Interstitial, ad.Config.AdUnitIdAndroid);
}
void MaxNetworkManager::ShowNetworkInterstitial(AbstractInterstitial& ad) {
    Network()->ShowAd(outside::MediationAdFormat::Interstitial, ad.Config.AdUnitIdAndroid);
}
void MaxNetworkManager::LoadNetworkRewarded(AbstractRewarded& ad) {
    Network()->LoadAd(outside::MediationAdFormat::Rewarded, ad.Config.AdUnitIdAndroid);
}
void MaxNetworkManager::ShowNetworkRewarded(AbstractRewarded& ad) {
    Network()->ShowAd(outside::MediationAdFormat::Rewarded, ad.Config.AdUnitIdAndroid);
}

// Every load destroys the view and creates it anew; the new view is ready
// at once and not shown yet. Creating a view starts its load on the network.
void MaxNetworkManager::LoadNetworkBanner(AbstractBanner& ad) {
    // The cast relies on InitializeAdUnit, which puts nothing but MaxBanner into the banner and
    // MREC lists.
    auto& banner = static_cast<MaxBanner&>(ad);
    banner.IsInitialized = true;
    // The new view starts hidden. Were the flag left true, ShowNetworkBanner would return early
    // and the view would never appear.
    banner.IsBannerViewShowed = false;
    banner.IsNewAdViewRequired = false;
    const auto network = Network();
    const std::string& unitId = banner.Config.AdUnitIdAndroid;
    const AdViewOptions& options = banner.CurrentAdViewOptions;

    if (!banner.IsMRec()) {
        network->DestroyView(outside::MediationViewFormat::Banner, unitId);
        network->CreateView(outside::MediationViewFormat::Banner, unitId, ViewPosition(banner.GetBannerPosition()));
        if (banner.Config.Size == AdUnitSize::Adaptive) network->SetBannerExtraParameter(unitId, "adaptive_banner", "True");
        return;
    }
    network->DestroyView(outside::MediationViewFormat::MRec, unitId);
    // A custom corner is used only if X or Y is not zero, so exactly (0, 0) means the anchor. On a
    // small screen, a unit with IsAutoOptimizePos goes to its anchor whatever its X and Y are.
    const bool atAnchor = (options.X == 0.0f && options.Y == 0.0f) || (banner.Config.IsAutoOptimizePos && ScreenUtils::IsSmallScreen());
    if (atAnchor) {
        network->CreateView(outside::MediationViewFormat::MRec, unitId, ViewPosition(banner.GetAdViewPosition()));
        return;
    }
    float density = network->ScreenDensity();
    // Used when the network gives no density: 320 dpi becomes 2 pixels per unit.
    if (density <= 0.0f) density = ScreenUtils::ScreenDpi() / 160.0f;
    // The corner in pixels from the screen's top-left, made relative to the
    // safe area's top-left (the engine's safe area starts at the bottom-left).
    const engine::Vector2 corner = banner.GetMRecCustomPosition();
    // Example: on a screen 2150 high with a safe area at x 0, y 50 and height 2000, the top inset
    // is 2150 - 2050 = 100. A corner at (100, 300) with density 2 then lands at (50, 100).
    const engine::Rect safe = engine::Screen::safeArea();
    const float screenHeight = static_cast<float>(engine::Screen::height());
    network->CreateMRecAt(unitId, (corner.x - safe.x) / density, (corner.y - (screenHeight - (safe.y + safe.height))) / density);
}

void MaxNetworkManager::ShowNetworkBanner(AbstractBanner& ad) {
    // A repeated show sends nothing to the network until a hide or a load has cleared the flag. A
    // hide, in contrast, is passed on each time.
    if (ad.IsBannerViewShowed) return;
    ad.IsBannerViewShowed = true;
    Network()->ShowView(ViewFormatOf(ad), ad.Config.AdUnitIdAndroid);
}

void MaxNetworkManager::HideNetworkBanner(AbstractBanner& ad) {
    ad.IsBannerViewShowed = false;
    Network()->HideView(ViewFormatOf(ad), ad.Config.AdUnitIdAndroid);
}

} // namespace Ovix
