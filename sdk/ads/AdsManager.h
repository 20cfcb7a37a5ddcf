#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdViewOptions.h"
#include "sdk/core/AdUnitConfig.h"
#include "sdk/core/CallbackList.h"
#include "sdk/core/PersistentSingleton.h"

namespace Ovix {

class AbstractBanner;
class AbstractInterstitial;
class AbstractNetworkManager;
class AbstractOpenAd;
class AbstractRewarded;
class AdBreak;
class BannerBackground;
class BannerCollapsiable;
class RemoteConfigManager;

using AdShowDone = std::function<void(AdShowStatus)>;
// The show status and whether the reward was earned.
using RewardShowDone = std::function<void(AdShowStatus, bool)>;

// Request structs: name only what differs from the defaults, for example
//   AdsManager::ShowRewarded({.placement = "revive", .onAdShowDone = done, .isUseInterBackup = true});
//
// An interstitial request. An empty adName asks for the format's first
// unit; the start callback runs when an ad is about to be shown, and the
// show follows it after delayAfterStartCallShow real seconds.
struct InterstitialRequest {
    std::string placement{};
    std::string adName{};
    float timeWaitToLoading = 0.0f;
    std::function<void()> onAdStartCallShow{};
    float delayAfterStartCallShow = 0.0f;
    AdShowDone onAdShowDone{};
};

// A rewarded request. With isUseInterBackup a failed rewarded ad is replaced
// by an interstitial shown at once, which then counts as earned.
struct RewardedRequest {
    std::string placement{};
    std::string adName{};
    float timeWaitToLoading = 0.0f;
    RewardShowDone onAdShowDone{};
    bool isUseInterBackup = false;
};

struct OpenAdRequest {
    std::string placement{};
    std::string adName{};
    float timeWaitToLoading = 0.0f;
    AdShowDone onAdShowDone{};
};

// The interstitial rules' answer: checkList names every rule that failed,
// in the order they are tested ("[NoMediation]" without a network).
struct InterstitialEligibility {
    bool isEligible = false;
    std::string checkList{};

    explicit operator bool() const { return isEligible; }
};

// Whether this run's splash gets an ad, of which format, and the unit's name.
struct SplashAdChoice {
    bool isShow = false;
    AdUnitType adType = AdUnitType::OpenAd;
    std::string adName{};

    explicit operator bool() const { return isShow; }
};

// The SDK's single entry point for advertisements. When it wakes it picks a
// network manager per format from the settings; its start-up task waits for
// consent, starts the three network managers, waits for their answers and for
// remote configuration and publishes IsInitialized. Consent is an access
// right: while it is asked for and not given, no network starts, the flag
// reads false (so the splash moves on) and the networks start, then preload,
// in the frame consent is given. The static operations
// forward to the network of their format and do nothing (lookups answer
// none) when there is no such network or no facade at all.
//
// Show requests answer through their callback exactly once: NotPassRequire
// (interstitial rules refused) and NoMediation (no network for the format)
// inside the call, every other status in a later main-thread pass. Banner and
// MREC requests take no callback. Main thread only.
class AdsManager : public PersistentSingleton<AdsManager> {
    ENGINE_OBJECT(AdsManager, PersistentSingleton<AdsManager>, "Ovix", 0)

public:
    // Scene references, wired by the SDK's builder before the object wakes.
    // The facade needs nothing of a network beyond its base, so the three
    // managers (AdMob, ironSource, MAX) are held as such.
    engine::Ref<AbstractNetworkManager> _admobManager;
    engine::Ref<AbstractNetworkManager> _ironSourceManager;
    engine::Ref<AbstractNetworkManager> _maxManager;
    engine::Ref<RemoteConfigManager> _remoteConfigManager;
    engine::Ref<BannerBackground> _bannerBackgroundCover;
    engine::Ref<BannerCollapsiable> _bannerCollapsible;
    engine::Ref<AdBreak> _adBreak;

    AdsManager() = default;
    AdsManager(const AdsManager& other) = default;

    // --- readiness (static) ---
    // Unset until the start-up task ends; then true when all three network
    // managers had answered, false otherwise.
    static std::optional<bool> IsInitialized();
    // Callbacks waiting for the end of the start-up task; run once, then cleared.
    static CallbackList& OnInitialized();
    // Allows the app-open ad on return to the app; only the game writes it.
    static bool IsCanShowBackOpenAd();
    static void SetIsCanShowBackOpenAd(bool value);
    // Puts every static flag back to its start value (the runtime reset calls it).
    static void ResetStatics();

    // --- start-up and preload (instance) ---
    void Initialize(std::function<void()> onInitialized);
    void OnInitializeCompleted();
    void PreloadAds();
    void PreloadAllAds();
    AbstractNetworkManager* GetNetworkManager(AdNetwork network) const;
    // The network chosen for a format when the object woke, or null.
    AbstractNetworkManager* GetFormatNetwork(AdUnitType format) const;

    // --- preload and splash choice ---
    static void PreloadAdsManually();
    static SplashAdChoice IsShowSplashAd();

    // --- app-open ads ---
    static void LoadOpenAd(std::string_view adName);
    static void ShowOpenAd(OpenAdRequest request);
    static void ShowOpenAd(std::string placement, std::string adName, AdShowDone onAdShowDone);
    static AbstractOpenAd* GetOpenAdByName(std::string_view adName);

    // --- banners and MRECs ---
    static void LoadBanner(std::string_view adName);
    static void LoadMRec(std::string_view adName);
    static void ShowBanner(std::string_view placement, std::string_view adName);
    static void ShowMRec(std::string_view placement, std::string_view adName);
    static void HideBanner(std::string_view adName);
    static void HideMRec(std::string_view adName);
    static void UpdateAdViewBanner(const AdViewOptions& options);
    static void UpdateAdViewBanner(std::string_view adName, const AdViewOptions& options);
    static void UpdateAdViewMRec(const AdViewOptions& options);
    static void UpdateAdViewMRec(std::string_view adName, const AdViewOptions& options);
    static void ResetAdViewBanner(std::string_view adName);
    static void ResetAdViewMRec(std::string_view adName);
    static AbstractBanner* GetBannerByName(std::string_view adName);
    static AbstractBanner* GetMRecByName(std::string_view adName);
    static void HideAllBanner();
    // Both stop the collapsible MREC first.
    static void HideAllMrec();
    static void HideAllBannerMrec();
    static void DismissBannerMRecs();
    static void RestoreBannerMRecs();
    static void DismissInternetBannerMRecs();
    static void RestoreInternetBannerMRecs();
    // The strip drawn behind a banner of that size and position.
    static void ShowBannerBg(AdUnitSize adBannerSize, AdUnitPosition adPosition);
    static void HideBannerBg();
    // Screen pixels (width, height); (0, 0) without a banner network.
    static engine::Vector2 GetBannerSizeInPx(AdUnitSize adBannerSize);
    // The banner's height plus, unless ignored, the safe-area inset of its edge.
    static float GetBannerHeightInPx(AdUnitSize adBannerSize, AdUnitPosition adPosition, bool ignoreSafeArea);

    // --- interstitials ---
    static void LoadInterstitial(std::string_view adName);
    // The request under the interstitial rules.
    static void ShowInterstitial(InterstitialRequest request);
    static void ShowInterstitial(std::string placement, AdShowDone onAdShowDone = {});
    static InterstitialEligibility IsCanShowInterstitial(std::string_view placement);
    static void IncreaseStepInterstitial(int numStep);
    // The network's show with no wait, no delay and no rules.
    static void ShowInterstitialImmediately(std::string placement, std::string adName, AdShowDone onAdShowDone);
    static AbstractInterstitial* GetInterstitialByName(std::string_view adName);

    // --- rewarded ads ---
    static void LoadRewarded(std::string_view adName);
    static void ShowRewarded(RewardedRequest request);
    static void ShowRewarded(std::string placement, RewardShowDone onAdShowDone, bool isUseInterBackup);
    static AbstractRewarded* GetRewardedByName(std::string_view adName);

    // --- ad break and collapsible MREC ---
    static void AdBreakStart();
    static void AdBreakStop();
    static void AdBreakPause();
    static void AdBreakResume();
    static void BannerCollapsibleActive(float timeDelayShow);
    static void BannerCollapsibleDeactive();

    // --- return to the app ---
    void ShowReturnOpenAdIfReady();

    // Called by name, half a second after a full-screen ad completed.
    void ResetTimeShowFullAd();

    // The marks other rules read; real seconds since start, -99999 until set.
    bool IsShowingFullAd() const { return _isShowingFullAd; }
    bool IsReturnOpenAdShowing() const { return _isReturnOpenAdShowing; }
    float TimeAppPaused() const { return _timeAppPaused; }
    float LastIntersDisplayedTime() const { return _lastIntersDisplayedTime; }
    float LastRewardDisplayedTime() const { return _lastRewardDisplayedTime; }

protected:
    void Awake() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    engine::Routine CoInitialize();
    static bool IsConsentMissing();
    // The AdMob, MAX and ironSource managers, in their start order.
    std::array<AbstractNetworkManager*, 3> ManagersInStartOrder() const;
    void InitializeNetworks();
    bool IsAnyNetworkUnanswered() const;
    std::string NetworkFlagsText() const;
    void HookCallbacks();
    void OnFullAdDisplayEvent(const AdData& data);
    void OnIntersAdDisplayedEvent(const AdData& data);
    void OnFullAdDisplayCompletedEvent(const AdData& data, AdShowStatus status);
    void OnRewardDisplayCompletedEvent(const AdData& data, AdShowStatus status, bool isRewardEarned);

    engine::Routine CoPreloadAllAds();
    engine::Routine CoPreloadSplashAd();
    engine::Routine CoPreloadSplashOpenAd(std::string adName, double timeOutLoad, float delayTimeStep);
    engine::Routine CoPreloadSplashInterstitial(std::string adName, double timeOutLoad, float delayTimeStep);
    engine::Routine CoPreloadAds();
    engine::Routine LoadShowOpenAd();
    static void StopCollapsible();

    engine::Ref<AbstractNetworkManager> _bannerNetwork;
    engine::Ref<AbstractNetworkManager> _intersNetwork;
    engine::Ref<AbstractNetworkManager> _rewardNetwork;
    engine::Ref<AbstractNetworkManager> _openAdNetwork;
    engine::Ref<AbstractNetworkManager> _nativeNetwork;
    bool _isShowingFullAd = false;
    float _timeAppPaused = -99999.0f;
    bool _isReturnOpenAdShowing = false;
    bool _isPreloadAdsStarted = false;
    float _lastIntersDisplayedTime = -99999.0f;
    float _lastRewardDisplayedTime = -99999.0f;
    bool _isInitializing = false;
    bool _isCallbacksHooked = false;
};

} // namespace Ovix
