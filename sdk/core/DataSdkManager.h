#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/math/Color.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/core/AdUnitConfig.h"
#include "sdk/core/PersistentSingleton.h"
#include "sdk/core/SdkSettings.h"

namespace Ovix {

class SplashLoadingLite;

// The SDK's settings reader and keeper of its small user data. It wakes
// before every other component, decides whether this run is the app's first
// open (and then stores the user id), and publishes the settings asset once,
// as an immutable copy that any thread may read: the ad and service threads
// read the settings, and only the main thread may resolve engine references.
class DataSdkManager : public PersistentSingleton<DataSdkManager> {
    ENGINE_OBJECT(DataSdkManager, PersistentSingleton<DataSdkManager>, "Ovix", -99999)

public:
    static constexpr float MinRealtimeFromStart = -99999.0f;

    engine::Ref<SdkSettings> sdkSettings;

    // The published settings (a fresh asset's values before the first wake).
    // Any thread.
    static const SdkSettingsValues& Settings();

    static bool IsFirstOpen();
    static bool IsSdkAutoInit() { return Settings().SDK_AUTO_INIT; }
    static bool IsSdkAutoAtt() { return Settings().SDK_AUTO_ATT; }
    static bool IsSdkAutoUmp() { return Settings().SDK_AUTO_UMP; }
    static bool IsSdkAutoNotification() { return Settings().SDK_AUTO_NOTIFICATION; }

    // Each format is on unless remote configuration switches it off.
    static bool IsRemoveBanner();
    static bool IsRemoveInters();
    static bool IsRemoveOpenAd();
    static bool IsRemoveNative();

    // Makes the lite loading overlay from its template, once: while the copy
    // lives, a second call keeps it.
    static void PreloadTemplateResources();

    struct IaaSettings {
        static AdNetwork BannerNetwork() { return Settings().BANNER_NETWORK; }
        static AdNetwork IntersNetwork() { return Settings().INTERS_NETWORK; }
        static AdNetwork RewardNetwork() { return Settings().REWARD_NETWORK; }
        static AdNetwork OpenAdNetwork() { return Settings().OPENAD_NETWORK; }
        static AdNetwork NativeNetwork() { return Settings().NATIVE_NETWORK; }
        static bool IsAutoPreloadEnabled() { return Settings().AD_AUTO_PRELOAD_ENABLE; }
        static bool IsUseTrackingDefault() { return Settings().AD_TRACKING_DEFAULT; }
        static bool IsDebugLogEnabled() { return Settings().AD_DEBUG_LOG_ENABLE; }
        // Main thread.
        static SplashLoadingLite* LiteSplashLoading();
        static int OverlayCanvasOrder() { return Settings().OVERLAY_CANVAS_ORDER; }
        static bool IsBannerCoverEnable() { return Settings().BANNER_COVER_ENABLE; }
        static engine::Color BannerCoverColor() { return Settings().BANNER_COVER_COLOR; }
        static int BannerCoverCanvasOrder() { return Settings().BANNER_COVER_CANVAS_ORDER; }
        static bool BannerCollEnable() { return Settings().BANNER_COLL_ENABLE; }
        static const std::string& BannerCollAdName() { return Settings().BANNER_COLL_AD_NAME; }
        static float BannerCollTimeShow() { return Settings().BANNER_COLL_TIME_SHOW; }
        static float BannerCollTimeHide() { return Settings().BANNER_COLL_TIME_HIDE; }
        static engine::Color BannerCollBgColor() { return Settings().BANNER_COLL_BG_COLOR; }
        static engine::Color BannerCollAdIcColor() { return Settings().BANNER_COLL_AD_IC_COLOR; }
        static engine::Color BannerCollCloseIcColor() { return Settings().BANNER_COLL_CLOSE_IC_COLOR; }
        static bool AdBreakEnable() { return Settings().ADBREAK_ENABLE; }
        static const std::string& AdBreakTemplate() { return Settings().ADBREAK_TEMPLATE; }
        static bool AdBreakAutoStart() { return Settings().ADBREAK_AUTO_START; }
        static const std::string& AdBreakAdInterName() { return Settings().ADBREAK_AD_INTER_NAME; }
        static float AdBreakTimeShow() { return Settings().ADBREAK_TIME_SHOW; }
        static AdShowStatus EditorIntersShowStatusDefault() { return Settings().INTERS_SHOW_EDITOR_STATUS; }
        static AdShowStatus EditorRewardShowStatusDefault() { return Settings().REWARD_SHOW_EDITOR_STATUS; }
        static const std::string& SplashIntersName() { return Settings().SPLASH_INTERS_NAME; }
        static const std::string& SplashOpenAdName() { return Settings().SPLASH_OPENAD_NAME; }
        static const std::string& SplashMRecAdName() { return Settings().SPLASH_MREC_NAME; }
        static float SplashAdLoadTimeout() { return Settings().SPLASH_AD_LOAD_TIMEOUT; }
    };

    struct Analytics {
        // Seconds; a setting below 10 reads as 1800.
        static int SessionTimeOut();
        static bool IsDebugLogEnabled() { return Settings().ANALYTICS_DEBUG_LOG_ENABLE; }
    };

    struct NetworkChecker {
        static bool IS_ENABLE() { return Settings().NETWORK_CHECK_ENABLE; }
        static const std::string& NOTIFY_TEMPLATE() { return Settings().NETWORK_CHECK_NOTIFY_TEMPLATE; }
        static bool SERVER_ENABLE() { return Settings().NETWORK_CHECK_SERVER_ENABLE; }
        static float INTERVAL_LOCAL() { return Settings().NETWORK_CHECK_INTERVAL_LOCAL; }
        static float INTERVAL_REMOTE() { return Settings().NETWORK_CHECK_INTERVAL_REMOTE; }
        static const std::string& SERVER_URL() { return Settings().NETWORK_CHECK_SERVER_URL; }
    };

    // The attribution service's key and app id: settings only, never logged.
    struct Appsflyer {
        static const std::string& DevKey() { return Settings().APPSFLYER_DEV_KEY; }
        static const std::string& AppId() { return Settings().APPSFLYER_APP_ID; }
        static bool IsDebug() { return Settings().APPSFLYER_DEBUG_LOG_ENABLE; }
        static bool IsGetConversationData() { return Settings().APPSFLYER_GET_CONVERSATION_DATA; }
    };

    struct UmpSettings {
        static bool IsEnableDebugGeo() { return Settings().UMP_DEBUG_GEO_ENABLE; }
        static std::vector<std::string> TestDevices() { return Settings().UMP_TEST_DEVICES; }
    };

    struct Admob {
        static constexpr double AdValueDivide = 1000000.0;
        static std::vector<AdUnitConfig> AdUnits() { return Settings().ADMOB_AD_UNIT; }
    };

    struct Applovin {
        static std::vector<AdUnitConfig> AdUnits() { return Settings().APPLOVIN_AD_UNIT; }
    };

    struct Facebook {
        static bool IsDebugLogEnabled() { return Settings().FB_DEBUG_LOG_ENABLE; }
    };

    // Stored counters and marks; main thread. Absent keys read 0.
    struct UserData {
        static int AdInterstitial();
        static void SetAdInterstitial(int value);
        static int AdReward();
        static void SetAdReward(int value);
        static int AdTotal();
        static void SetAdTotal(int value);
        static int SessionCount();
        static void SetSessionCount(int value);
        static int StepInterstitial();
        static void SetStepInterstitial(int value);
        // The stored int equals 1.
        static bool IsAgeConsentSubmited();
        static void SetIsAgeConsentSubmited(bool value);
    };

    // The user id of a first open: SHA-256 of the device id, the UTC time in
    // ticks and a random number, upper-case hex, 32 characters; "user_id" if
    // any step fails.
    static std::string GenerateUserId();

protected:
    void Awake() override;

private:
    engine::Transient<engine::Ref<SplashLoadingLite>> _splashLoadingLite;
    bool isFirstOpen = false;
};

} // namespace Ovix
