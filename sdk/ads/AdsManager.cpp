/*
 * Picks a network manager per ad format, starts the networks behind a consent check, preloads
 * units and forwards static requests to the network of their format. Start-up is a coroutine whose
 * waits before the readiness flag each have a time budget, so a silent service delays the flag but
 * can't hold it back. Ad events return through the callback hub and set marks (full-screen ad
 * showing, last display times) that other rules read. The order is Awake, then Initialize: the
 * first fills the network references, the second starts the task that hooks the hub, so no event
 * reaches the marks before it.
 */
#include "sdk/ads/AdsManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "sdk/ads/AbstractNetworkManager.h"
#include "sdk/ads/AdSizeConst.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "sdk/ads/AdsManagerTrackingEvent.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/core/Readiness.h"
#include "sdk/core/ScreenUtils.h"
#include "sdk/core/TriState.h"
#include "sdk/services/AppTrackingManager.h"
#include "sdk/services/GoogleUmpManager.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/widgets/AdBreak.h"
#include "sdk/widgets/BannerBackground.h"
#include "sdk/widgets/BannerCollapsiable.h"

// Index
//   --- statics ---           readiness, the return-to-app switch, the reset
//   --- start-up ---          wake, Initialize, the start-up task, hooking
//   --- hub handlers ---      the full-screen marks
//   --- preload ---           the splash-ad preload and the regular preload
//   --- open ads ---, --- banners and MRECs ---, --- interstitials ---,
//   --- rewarded ads ---      the static operations, format by format
//   --- ad break and collapsible MREC ---
//   --- return to the app --- the pause handling and the open-ad sequence
//   (the interstitial rules and the splash choice: AdsManagerRules.cpp)

namespace Ovix {

namespace {

// This state lives outside the facade object, so readiness and the return switch can be read and
// written before a facade exists.
struct FacadeStatics {
    Readiness readiness;
    bool isCanShowBackOpenAd = false;

    void Reset() {
        readiness.Reset();
        isCanShowBackOpenAd = false;
    }
};

FacadeStatics& Statics() { return ResettableStatic<FacadeStatics, AdsManager>(); }

// A mark far in the past makes the elapsed time read as very long: 10 seconds after start, Now()
// minus this is 100009, where a start value of 0 would look like an event 10 seconds ago.
constexpr float kNotSet = -99999.0f;
// The start-up task polls in steps of scaled time.
constexpr float kInitStep = 0.1f;
// Each wait of the start-up task has a budget of its own. With all of them used up, the flag is
// published after about 3 + 10 + 10 + 5 = 28 seconds of scaled time, or about 18 when consent is
// missing and the network wait is skipped.
constexpr float kTrackingBudget = 3.0f;
constexpr float kConsentBudget = 10.0f;
constexpr float kNetworkBudget = 10.0f;
constexpr float kRemoteConfigBudget = 5.0f;
constexpr float kSplashPreloadStep = 0.05f;
// A completed full-screen ad keeps its mark this long (scaled seconds), so
// the return to the app that ends it starts no app-open ad.
constexpr float kFullAdMarkHold = 0.5f;

constexpr std::string_view kRemoteSplashLoadTimeOut = "ad_splash_load_time_out";

// Real time, which runs on while the game's time scale is 0; the coroutine waits and the mark hold
// count scaled time, so the two clocks must not be mixed.
float Now() { return engine::Time::realtimeSinceStartup(); }

// The network chosen for a format, or null without a facade or network.
AbstractNetworkManager* NetworkFor(AdUnitType format) {
    // The facade is looked up on each call and not kept, so a static operation made before it
    // wakes or after it is gone gets null and not an old pointer.
    AdsManager* self = AdsManager::Instance();
    return self ? self->GetFormatNetwork(format) : nullptr;
}

} // namespace

// Invoke finds the method by its name as text, so a rename must change this line and both Invoke
// calls together.
ENGINE_METHOD(Ovix::AdsManager, ResetTimeShowFullAd);

// --- statics ---

std::optional<bool> AdsManager::IsInitialized() { return Statics().readiness.isInitialized.Get(); }
CallbackList& AdsManager::OnInitialized() { return Statics().readiness.onInitialized; }
bool AdsManager::IsCanShowBackOpenAd() { return Statics().isCanShowBackOpenAd; }
void AdsManager::SetIsCanShowBackOpenAd(bool value) { Statics().isCanShowBackOpenAd = value; }
void AdsManager::ResetStatics() { Statics().Reset(); }

// --- start-up ---

void AdsManager::Awake() {
    // An object that doesn't become the instance stops here, with its format networks still empty.
    if (!ClaimInstance()) return;
    _timeAppPaused = kNotSet;
    // The choice per format is made once, here. A later change of the settings doesn't move a
    // format to another network, and a format set to None, or to a manager that isn't wired, stays
    // null.
    _bannerNetwork = GetNetworkManager(DataSdkManager::IaaSettings::BannerNetwork());
    _intersNetwork = GetNetworkManager(DataSdkManager::IaaSettings::IntersNetwork());
    _rewardNetwork = GetNetworkManager(DataSdkManager::IaaSettings::RewardNetwork());
    _openAdNetwork = GetNetworkManager(DataSdkManager::IaaSettings::OpenAdNetwork());
    _nativeNetwork = GetNetworkManager(DataSdkManager::IaaSettings::NativeNetwork());
    _lastIntersDisplayedTime = kNotSet;
    _lastRewardDisplayedTime = kNotSet;
}

// None falls to the default and gives null, which callers read as "this format has no network".
AbstractNetworkManager* AdsManager::GetNetworkManager(AdNetwork network) const {
    switch (network) {
    case AdNetwork::Admob: return _admobManager.Get();
    case AdNetwork::IronSource: return _ironSourceManager.Get();
    case AdNetwork::AppLovin: return _maxManager.Get();
    default: return nullptr;
    }
}

// InterstitialReward and NativeCustom have no network of their own here and give null, so a caller
// must ask for one of the five formats listed.
AbstractNetworkManager* AdsManager::GetFormatNetwork(AdUnitType format) const {
    switch (format) {
    case AdUnitType::Banner: return _bannerNetwork.Get();
    case AdUnitType::Interstitial: return _intersNetwork.Get();
    case AdUnitType::Reward: return _rewardNetwork.Get();
    case AdUnitType::OpenAd: return _openAdNetwork.Get();
    case AdUnitType::Native: return _nativeNetwork.Get();
    default: return nullptr;
    }
}

// The callback joins the list before any test, so it is answered on each path: at once when the
// flag is already true, otherwise at the end of the running or newly started task. A start-up that
// ended with false doesn't count as done, so a later call starts the task again.
void AdsManager::Initialize(std::function<void()> onInitialized) {
    OnInitialized().Add(std::move(onInitialized));
    if (Statics().readiness.isInitialized.IsTrue()) {
        OnInitializeCompleted();
        return;
    }
    // A start-up already under way answers the new callback when it ends.
    if (_isInitializing) return;
    OvixLogger::Log("AdsManager: Initializing");
    _isInitializing = true;
    StartCoroutine(CoInitialize());
}

void AdsManager::OnInitializeCompleted() { OnInitialized().InvokeAndClear(); }

// The array keeps its three places even when a manager isn't wired, so each loop over it must test
// for null.
std::array<AbstractNetworkManager*, 3> AdsManager::ManagersInStartOrder() const {
    return {GetNetworkManager(AdNetwork::Admob), GetNetworkManager(AdNetwork::AppLovin),
            GetNetworkManager(AdNetwork::IronSource)};
}

// No callback is passed: the start-up task polls the managers' answers through
// IsAnyNetworkUnanswered instead.
void AdsManager::InitializeNetworks() {
    for (AbstractNetworkManager* manager : ManagersInStartOrder()) {
        if (manager) manager->Initialize(nullptr);
    }
}

// A manager that answered false has still answered; what counts is that a value is there. A
// manager that isn't wired never answers, so with one missing the network wait runs its full 10
// seconds and the published flag is false.
bool AdsManager::IsAnyNetworkUnanswered() const {
    for (AbstractNetworkManager* manager : ManagersInStartOrder()) {
        if (!manager || !manager->IsInitialized().has_value()) return true;
    }
    return false;
}

std::string AdsManager::NetworkFlagsText() const {
    std::string text;
    // The separator is empty for the first entry and a blank from then on, so the text has no
    // blank at either end.
    const char* separator = "";
    for (AbstractNetworkManager* manager : ManagersInStartOrder()) {
        text += separator;
        text += TriStateText(manager ? manager->IsInitialized() : std::nullopt);
        separator = " ";
    }
    return text;
}

// Consent can be missing only while the SDK itself asks for it. With the automatic request
// switched off this is false, and the networks start without a consent wait.
bool AdsManager::IsConsentMissing() {
    return DataSdkManager::IsSdkAutoUmp() && !GoogleUmpManager::CanRequestAds();
}

engine::Routine AdsManager::CoInitialize() {
    // The handlers go in before any network starts, so the first ad event already finds them.
    HookCallbacks();

    // The tracking answer only delays start-up. After about 30 polls of 0.1 seconds the task goes
    // on without it, unlike a missing consent, which holds the networks back.
    float budget = kTrackingBudget;
    while (DataSdkManager::IsSdkAutoAtt() && !AppTrackingManager::IsRequestAuthorized() && budget > 0.0f) {
        co_yield engine::WaitForSeconds(kInitStep);
        budget -= kInitStep;
    }
    budget = kConsentBudget;
    while (IsConsentMissing() && budget > 0.0f) {
        co_yield engine::WaitForSeconds(kInitStep);
        budget -= kInitStep;
    }
    // Without consent no network may start or load: the splash is told the
    // ads are not ready, and the networks start once consent is given.
    const bool isConsentMissing = IsConsentMissing();
    // The answer was taken once, above, so the flag and the late start below agree with this
    // branch. Consent that arrives during the remote configuration wait doesn't change the flag to
    // true, but it lets the late start go ahead without further delay.
    if (!isConsentMissing) {
        InitializeNetworks();
        budget = kNetworkBudget;
        while (IsAnyNetworkUnanswered() && budget > 0.0f) {
            co_yield engine::WaitForSeconds(kInitStep);
            budget -= kInitStep;
        }
    }
    budget = kRemoteConfigBudget;
    while (!RemoteConfigManager::IsInitialized().has_value() && budget > 0.0f) {
        co_yield engine::WaitForSeconds(kInitStep);
        budget -= kInitStep;
    }

    // The networks are asked again and not judged by how their wait ended, so one that answers
    // during the remote configuration wait still counts. The flag is set before the callbacks run
    // because they may read it.
    Statics().readiness.isInitialized.Set(!isConsentMissing && !IsAnyNetworkUnanswered());
    // Cleared before the callbacks run, so an Initialize call made from inside one isn't taken for
    // a call during start-up.
    _isInitializing = false;
    OnInitializeCompleted();
    OvixLogger::Log("AdsManager: Initialized - " + NetworkFlagsText());

    if (isConsentMissing) {
        // This wait has no budget: it lasts until consent is given, however long the player takes.
        // The callbacks have already been answered, so nothing in the start-up hangs on it.
        engine::WaitUntil consentGiven(&GoogleUmpManager::CanRequestAds);
        co_yield consentGiven;
        InitializeNetworks();
    }
    if (DataSdkManager::IaaSettings::IsAutoPreloadEnabled()) PreloadAllAds();
}

void AdsManager::HookCallbacks() {
    // The start-up task can run more than once on the same object. A second set of handlers would
    // handle each event twice, so the hooks go in once.
    if (_isCallbacksHooked) return;
    _isCallbacksHooked = true;
    using Settings = DataSdkManager::IaaSettings;
    // These tests read the settings and not the manager references, so a format set to a network
    // whose manager isn't wired still gets its handlers.
    const bool isBanner = Settings::BannerNetwork() != AdNetwork::None;
    const bool isInters = Settings::IntersNetwork() != AdNetwork::None;
    const bool isReward = Settings::RewardNetwork() != AdNetwork::None;
    const bool isOpenAd = Settings::OpenAdNetwork() != AdNetwork::None;
    const bool isNative = Settings::NativeNetwork() != AdNetwork::None;
    if (Settings::IsUseTrackingDefault()) {
        AdsManagerTrackingEvent::Initialize(isBanner, isInters, isReward, isOpenAd, isNative);
    }

    // The hub outlives this object in tests; each handler skips a dead facade.
    const engine::Ref<AdsManager> self(this);
    auto onDisplay = [self](const AdData& data) {
        if (self) self->OnFullAdDisplayEvent(data);
    };
    auto onCompleted = [self](const AdData& data, AdShowStatus status) {
        if (self) self->OnFullAdDisplayCompletedEvent(data, status);
    };
    if (isOpenAd) {
        AdsManagerCallbacks::OpenAd.OnDisplayEvent.Add(onDisplay);
        AdsManagerCallbacks::OpenAd.OnDisplayCompletedEvent.Add(onCompleted);
    }
    if (isInters) {
        AdsManagerCallbacks::Interstitial.OnDisplayEvent.Add(onDisplay);
        AdsManagerCallbacks::Interstitial.OnDisplayCompletedEvent.Add(onCompleted);
        // Interstitials have an extra handler because their time mark is taken when the ad is
        // displayed; the rewarded mark is taken on completion, when the outcome is known.
        AdsManagerCallbacks::Interstitial.OnDisplayedEvent.Add([self](const AdData& data) {
            if (self) self->OnIntersAdDisplayedEvent(data);
        });
    }
    if (isReward) {
        AdsManagerCallbacks::Rewarded.OnDisplayEvent.Add(onDisplay);
        AdsManagerCallbacks::Rewarded.OnDisplayCompletedEvent.Add(
            [self](const AdData& data, AdShowStatus status, bool isRewardEarned) {
                if (self) self->OnRewardDisplayCompletedEvent(data, status, isRewardEarned);
            });
    }
}

// --- hub handlers ---

void AdsManager::OnFullAdDisplayEvent(const AdData&) { _isShowingFullAd = true; }

void AdsManager::OnIntersAdDisplayedEvent(const AdData&) { _lastIntersDisplayedTime = Now(); }

// The mark isn't cleared at once: it must outlast the return to the app that comes with the end of
// the ad.
void AdsManager::OnFullAdDisplayCompletedEvent(const AdData&, AdShowStatus) {
    Invoke("ResetTimeShowFullAd", kFullAdMarkHold);
}

// The time mark moves only for a reward that was shown and earned. A rewarded ad that failed, or
// was closed without the reward, still releases the full-screen mark but leaves the time as it
// was.
void AdsManager::OnRewardDisplayCompletedEvent(const AdData&, AdShowStatus status, bool isRewardEarned) {
    Invoke("ResetTimeShowFullAd", kFullAdMarkHold);
    if (status == AdShowStatus::ShowOk && isRewardEarned) _lastRewardDisplayedTime = Now();
}

void AdsManager::ResetTimeShowFullAd() { _isShowingFullAd = false; }

// --- preload ---

void AdsManager::PreloadAds() {
    // PreloadAds and PreloadAllAds share this flag, and the first call wins. After a manual
    // PreloadAds, the automatic preload at the end of start-up does nothing, so the splash unit
    // gets no early load from it.
    if (_isPreloadAdsStarted) return;
    _isPreloadAdsStarted = true;
    StartCoroutine(CoPreloadAds());
}

void AdsManager::PreloadAllAds() {
    if (_isPreloadAdsStarted) return;
    _isPreloadAdsStarted = true;
    StartCoroutine(CoPreloadAllAds());
}

void AdsManager::PreloadAdsManually() {
    if (AdsManager* self = Instance()) self->PreloadAds();
}

engine::Routine AdsManager::CoPreloadAllAds() {
    // The splash unit loads first and the other formats wait behind it, until it is ready or its
    // time is up.
    co_yield CoPreloadSplashAd();
    co_yield CoPreloadAds();
}

engine::Routine AdsManager::CoPreloadSplashAd() {
    const SplashAdChoice choice = IsShowSplashAd();
    if (!choice) co_return;
    // Remote configuration can override the time limit; the value from the settings is passed as
    // the fallback.
    const double timeOut = RemoteConfigManager::GetDouble(kRemoteSplashLoadTimeOut,
                                                          DataSdkManager::IaaSettings::SplashAdLoadTimeout());
    if (choice.adType == AdUnitType::Interstitial) {
        co_yield CoPreloadSplashInterstitial(choice.adName, timeOut, kSplashPreloadStep);
    } else {
        co_yield CoPreloadSplashOpenAd(choice.adName, timeOut, kSplashPreloadStep);
    }
}

// The name is taken by value because the coroutine runs on after its caller has returned; a view
// could point at freed text by then. With a time limit of 0 the load still starts but nothing
// waits for it. A limit of 2 seconds at steps of 0.05 gives about 40 polls.
engine::Routine AdsManager::CoPreloadSplashOpenAd(std::string adName, double timeOutLoad, float delayTimeStep) {
    AbstractNetworkManager* network = _openAdNetwork.Get();
    AbstractOpenAd* ad = network ? network->GetOpenAdByName(adName) : nullptr;
    if (!ad) co_return;
    network->LoadOpenAd(*ad);
    // The unit belongs to the network: look it up again after every wait.
    while (ad && !ad->IsReadyToShow() && timeOutLoad > 0.0) {
        co_yield engine::WaitForSeconds(delayTimeStep);
        timeOutLoad -= delayTimeStep;
        network = _openAdNetwork.Get();
        ad = network ? network->GetOpenAdByName(adName) : nullptr;
    }
}

// Same course as the open-ad version, on the interstitial network. A unit or network that
// disappears during a wait ends the loop, since the pointers are fetched again after each step.
engine::Routine AdsManager::CoPreloadSplashInterstitial(std::string adName, double timeOutLoad, float delayTimeStep) {
    AbstractNetworkManager* network = _intersNetwork.Get();
    AbstractInterstitial* ad = network ? network->GetInterstitialByName(adName) : nullptr;
    if (!ad) co_return;
    network->LoadInterstitial(*ad);
    while (ad && !ad->IsReadyToShow() && timeOutLoad > 0.0) {
        co_yield engine::WaitForSeconds(delayTimeStep);
        timeOutLoad -= delayTimeStep;
        network = _intersNetwork.Get();
        ad = network ? network->GetInterstitialByName(adName) : nullptr;
    }
}

// The formats load one after another, each routine ending before the next starts. Each removal
// flag is read when its turn comes, so a removal made during the banner preload still stops the
// interstitials. Rewarded ads have no such flag.
engine::Routine AdsManager::CoPreloadAds() {
    if (_bannerNetwork && !DataSdkManager::IsRemoveBanner()) co_yield _bannerNetwork->PreloadBannerMRecs();
    if (_intersNetwork && !DataSdkManager::IsRemoveInters()) co_yield _intersNetwork->PreloadInterstitial();
    if (_rewardNetwork) co_yield _rewardNetwork->PreloadRewarded();
    if (_openAdNetwork && !DataSdkManager::IsRemoveOpenAd()) co_yield _openAdNetwork->PreloadOpenAd();
}

// --- open ads ---

void AdsManager::LoadOpenAd(std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::OpenAd)) network->LoadOpenAd(adName);
}

void AdsManager::ShowOpenAd(OpenAdRequest request) {
    // Without a facade the request ends here and the callback isn't run; NoMediation is kept for a
    // facade that has no open-ad network.
    if (!Instance()) return;
    AbstractNetworkManager* network = NetworkFor(AdUnitType::OpenAd);
    if (!network) {
        // Every show request gets its one answer, also without a network.
        if (request.onAdShowDone) request.onAdShowDone(AdShowStatus::NoMediation);
        return;
    }
    network->ShowOpenAd(std::move(request.placement), std::move(request.adName), request.timeWaitToLoading,
                        std::move(request.onAdShowDone));
}

void AdsManager::ShowOpenAd(std::string placement, std::string adName, AdShowDone onAdShowDone) {
    // The wait for a loading ad is left at its default of 0.
    ShowOpenAd({.placement = std::move(placement), .adName = std::move(adName), .onAdShowDone = std::move(onAdShowDone)});
}

AbstractOpenAd* AdsManager::GetOpenAdByName(std::string_view adName) {
    AbstractNetworkManager* network = NetworkFor(AdUnitType::OpenAd);
    return network ? network->GetOpenAdByName(adName) : nullptr;
}

// --- banners and MRECs ---

void AdsManager::LoadBanner(std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->LoadBanner(adName);
}

void AdsManager::LoadMRec(std::string_view adName) {
    // MRECs have no network choice of their own: all MREC operations go to the banner network.
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->LoadMRec(adName);
}

void AdsManager::ShowBanner(std::string_view placement, std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) {
        // The banner network gets both the unit it found under the name and the name itself, while
        // an MREC request passes the name alone.
        network->ShowBanner(placement, network->GetBannerByName(adName), adName);
    }
}

void AdsManager::ShowMRec(std::string_view placement, std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->ShowMRec(placement, adName);
}

void AdsManager::HideBanner(std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->HideBanner(adName);
}

void AdsManager::HideMRec(std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->HideMRec(adName);
}

void AdsManager::UpdateAdViewBanner(const AdViewOptions& options) { UpdateAdViewBanner({}, options); }

void AdsManager::UpdateAdViewBanner(std::string_view adName, const AdViewOptions& options) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->UpdateAdViewBanner(adName, options);
}

void AdsManager::UpdateAdViewMRec(const AdViewOptions& options) { UpdateAdViewMRec({}, options); }

void AdsManager::UpdateAdViewMRec(std::string_view adName, const AdViewOptions& options) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->UpdateAdViewMRec(adName, options);
}

void AdsManager::ResetAdViewBanner(std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->ResetAdViewBanner(adName);
}

void AdsManager::ResetAdViewMRec(std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->ResetAdViewMRec(adName);
}

AbstractBanner* AdsManager::GetBannerByName(std::string_view adName) {
    AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner);
    return network ? network->GetBannerByName(adName) : nullptr;
}

AbstractBanner* AdsManager::GetMRecByName(std::string_view adName) {
    AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner);
    return network ? network->GetMRecByName(adName) : nullptr;
}

void AdsManager::HideAllBanner() {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->HideAllBanner();
}

void AdsManager::HideAllMrec() {
    AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner);
    // Without a banner network the return comes before StopCollapsible, so the widget is left as
    // it is.
    if (!network) return;
    StopCollapsible();
    network->HideAllMrec();
}

void AdsManager::HideAllBannerMrec() {
    AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner);
    if (!network) return;
    StopCollapsible();
    network->HideAllBanner();
    network->HideAllMrec();
}

void AdsManager::DismissBannerMRecs() {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->DismissBannerMRecs();
}

void AdsManager::RestoreBannerMRecs() {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->RestoreBannerMRecs();
}

void AdsManager::DismissInternetBannerMRecs() {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->DismissInternetBannerMRecs();
}

void AdsManager::RestoreInternetBannerMRecs() {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner)) network->RestoreInternetBannerMRecs();
}

void AdsManager::ShowBannerBg(AdUnitSize adBannerSize, AdUnitPosition adPosition) {
    AdsManager* self = Instance();
    // The background is a widget of the facade and not of a network, so it can be shown and hidden
    // with no banner network chosen.
    if (self && self->_bannerBackgroundCover) self->_bannerBackgroundCover->Show(adBannerSize, adPosition);
}

void AdsManager::HideBannerBg() {
    AdsManager* self = Instance();
    if (self && self->_bannerBackgroundCover) self->_bannerBackgroundCover->Hide();
}

// The size is chosen in dp, then turned into pixels. A dp value of 0 or less means "take the
// screen's size" on that axis, and the height limit at the end corrects the result for all sizes
// but MREC.
engine::Vector2 AdsManager::GetBannerSizeInPx(AdUnitSize adBannerSize) {
    AbstractNetworkManager* network = NetworkFor(AdUnitType::Banner);
    if (!network) return {0.0f, 0.0f};
    engine::Vector2 sizeDp;
    switch (adBannerSize) {
    case AdUnitSize::None: sizeDp = {0.0f, 0.0f}; break;
    case AdUnitSize::Adaptive: sizeDp = {0.0f, network->GetAdaptiveBannerHeight(-1)}; break;
    case AdUnitSize::MREC: sizeDp = AdSizeConst::MediumRectangle; break;
    case AdUnitSize::IABBanner: sizeDp = AdSizeConst::IABBanner; break;
    case AdUnitSize::Leaderboard: sizeDp = AdSizeConst::Leaderboard; break;
    default: sizeDp = AdSizeConst::Banner; break;
    }
    const auto screenWidth = static_cast<float>(engine::Screen::width());
    const auto screenHeight = static_cast<float>(engine::Screen::height());
    // None and Adaptive span the screen; the other sizes use their own dp width.
    const bool isFullWidth = adBannerSize == AdUnitSize::None || adBannerSize == AdUnitSize::Adaptive;
    const float width = isFullWidth || sizeDp.x <= 0.0f ? screenWidth
                                                       : static_cast<float>(ScreenUtils::ConvertDpToPixel(sizeDp.x));
    // With no usable height the full screen height is the starting value and the limit below cuts
    // it: on a screen 2000 pixels high, None starts at 2000 and ends at 300. An MREC keeps its
    // converted height.
    float height = sizeDp.y <= 0.0f ? screenHeight : static_cast<float>(ScreenUtils::ConvertDpToPixel(sizeDp.y));
    // A banner never takes more than a strip of the screen; an MREC may.
    if (adBannerSize != AdUnitSize::MREC) height = std::min(height, screenHeight * 0.15f);
    return {width, height};
}

// The inset is added after the 15 percent limit, so the result can be larger than that. On a
// screen 2400 pixels high with a safe area from y = 60 and 2240 high, a top banner gains 2400 -
// 2300 = 100 and other positions gain 60. Without a network the size is 0 and the inset alone
// remains.
float AdsManager::GetBannerHeightInPx(AdUnitSize adBannerSize, AdUnitPosition adPosition, bool ignoreSafeArea) {
    float height = GetBannerSizeInPx(adBannerSize).y;
    if (ignoreSafeArea) return height;
    const engine::Rect safeArea = engine::Screen::safeArea();
    switch (adPosition) {
    case AdUnitPosition::Top:
    case AdUnitPosition::TopLeft:
    case AdUnitPosition::TopRight:
        height += static_cast<float>(engine::Screen::height()) - (safeArea.y + safeArea.height);
        break;
    default: height += safeArea.y; break;
    }
    return height;
}

// --- interstitials ---

void AdsManager::LoadInterstitial(std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Interstitial)) network->LoadInterstitial(adName);
}

// Also the backup path of ShowRewarded, which relies on this call answering its callback when
// there is no interstitial network.
void AdsManager::ShowInterstitialImmediately(std::string placement, std::string adName, AdShowDone onAdShowDone) {
    if (!Instance()) return;
    AbstractNetworkManager* network = NetworkFor(AdUnitType::Interstitial);
    if (!network) {
        if (onAdShowDone) onAdShowDone(AdShowStatus::NoMediation);
        return;
    }
    network->ShowInterstitial(std::move(placement), std::move(adName), 0.0f, 0.0f, std::move(onAdShowDone));
}

AbstractInterstitial* AdsManager::GetInterstitialByName(std::string_view adName) {
    AbstractNetworkManager* network = NetworkFor(AdUnitType::Interstitial);
    return network ? network->GetInterstitialByName(adName) : nullptr;
}

// --- rewarded ads ---

void AdsManager::LoadRewarded(std::string_view adName) {
    if (AbstractNetworkManager* network = NetworkFor(AdUnitType::Reward)) network->LoadRewarded(adName);
}

void AdsManager::ShowRewarded(RewardedRequest request) {
    if (!Instance()) return;
    AbstractNetworkManager* network = NetworkFor(AdUnitType::Reward);
    if (!network) {
        // The interstitial backup isn't tried here, even when it was asked for: it belongs to the
        // relay, which a missing rewarded network never receives.
        if (request.onAdShowDone) request.onAdShowDone(AdShowStatus::NoMediation, false);
        return;
    }
    // A failed rewarded ad may be replaced by an interstitial shown at once;
    // the player then earns the reward as if the rewarded ad had shown.
    auto relay = [placement = request.placement, onAdShowDone = request.onAdShowDone,
                  isUseInterBackup = request.isUseInterBackup](AdShowStatus status, bool isRewardEarned) {
        // An ad that was shown but not earned has status ShowOk, so it goes straight to the caller
        // with false and isn't replaced. If the rewarded ad fails with AdNotAvailable and the
        // backup shows, the caller gets ShowOk and true; if the backup fails with NoInternet, the
        // caller gets NoInternet and false, and the first status isn't passed on.
        if (status != AdShowStatus::ShowOk && isUseInterBackup) {
            ShowInterstitialImmediately(placement, {}, [onAdShowDone](AdShowStatus backupStatus) {
                if (onAdShowDone) onAdShowDone(backupStatus, backupStatus == AdShowStatus::ShowOk);
            });
            return;
        }
        if (onAdShowDone) onAdShowDone(status, isRewardEarned);
    };
    // The relay holds its own copies of the placement and the callback, so moving the request's
    // fields out here doesn't empty what the relay needs later.
    network->ShowRewarded(std::move(request.placement), std::move(request.adName), request.timeWaitToLoading,
                          std::move(relay));
}

void AdsManager::ShowRewarded(std::string placement, RewardShowDone onAdShowDone, bool isUseInterBackup) {
    ShowRewarded({.placement = std::move(placement),
                  .onAdShowDone = std::move(onAdShowDone),
                  .isUseInterBackup = isUseInterBackup});
}

AbstractRewarded* AdsManager::GetRewardedByName(std::string_view adName) {
    AbstractNetworkManager* network = NetworkFor(AdUnitType::Reward);
    return network ? network->GetRewardedByName(adName) : nullptr;
}

// --- ad break and collapsible MREC ---

// Each needs its widget, and the start and stop also its format's network.
namespace {

// Both lookups give null for a missing facade as well as a missing widget, so callers need one
// test for the two cases.
AdBreak* AdBreakOf(AdsManager* self) { return self ? self->_adBreak.Get() : nullptr; }
BannerCollapsiable* CollapsibleOf(AdsManager* self) { return self ? self->_bannerCollapsible.Get() : nullptr; }

} // namespace

void AdsManager::AdBreakStart() {
    AdBreak* adBreak = AdBreakOf(Instance());
    if (adBreak && NetworkFor(AdUnitType::Interstitial)) adBreak->StartAutoAd();
}

void AdsManager::AdBreakStop() {
    AdBreak* adBreak = AdBreakOf(Instance());
    if (adBreak && NetworkFor(AdUnitType::Interstitial)) adBreak->StopAutoAd();
}

void AdsManager::AdBreakPause() {
    // Pausing sets a mark on the widget and doesn't stop it, so it needs no network test and no
    // new start on resume.
    if (AdBreak* adBreak = AdBreakOf(Instance())) adBreak->IsPaused = true;
}

void AdsManager::AdBreakResume() {
    if (AdBreak* adBreak = AdBreakOf(Instance())) adBreak->IsPaused = false;
}

void AdsManager::BannerCollapsibleActive(float timeDelayShow) {
    BannerCollapsiable* collapsible = CollapsibleOf(Instance());
    if (collapsible && NetworkFor(AdUnitType::Banner)) collapsible->StartAd(timeDelayShow);
}

void AdsManager::BannerCollapsibleDeactive() {
    if (NetworkFor(AdUnitType::Banner)) StopCollapsible();
}

// Makes no network test of its own: HideAllMrec, HideAllBannerMrec and BannerCollapsibleDeactive
// have made it before they call this.
void AdsManager::StopCollapsible() {
    if (BannerCollapsiable* collapsible = CollapsibleOf(Instance())) collapsible->StopAd();
}

// --- return to the app ---

void AdsManager::OnApplicationPause(bool pauseStatus) {
    if (DataSdkManager::IaaSettings::IsDebugLogEnabled()) OvixLogger::Log(pauseStatus ? "Game Pause" : "Game Resume");
    if (pauseStatus) {
        // Leaving the app only records the time; the decision about an open ad is made on return.
        _timeAppPaused = Now();
        return;
    }
    // The test runs while the mark of a just-closed full-screen ad still
    // stands, so the return that ends an ad never starts an app-open ad.
    ShowReturnOpenAdIfReady();
    // The return clears the mark itself, without waiting for the delayed reset, so an ad whose
    // completion event never came can't keep the mark beyond this point.
    _isShowingFullAd = false;
}

} // namespace Ovix
