/*
 * Gathers the strings by which the SDK's data is known outside the code, grouped by where each is
 * used: remote configuration, stored preferences, user properties and analytics events. Most are
 * compile-time views of string literals, which live as long as the program, so a view may be kept
 * freely. The stored keys that carry a prefix are put together at run time and returned as strings
 * of their own. DataSdkManager reads its format switches and user values through these names. A
 * constant can be renamed in code at will, but changing its text cuts the link to values already
 * stored or set up under it.
 */
#pragma once

#include <string>
#include <string_view>

namespace Ovix {

// The SDK's names: remote keys, stored keys, analytics user properties,
// events and parameters, spelled as the services and stored data know them.
struct Keys {
    // These are names only; the value used when a key is absent is chosen by the code that reads
    // it.
    struct RemoteConfig {
        // The four format switches are phrased as "active", while DataSdkManager's IsRemove
        // methods return the opposite: false under this key makes IsRemoveBanner() true.
        static constexpr std::string_view AdBannerActive = "ad_banner_active";
        static constexpr std::string_view AdIntersActive = "ad_inters_active";
        static constexpr std::string_view AdOpenadActive = "ad_openad_active";
        static constexpr std::string_view AdNativeActive = "ad_native_active";
        // The constants write both "Openad" and "OpenAd", and C++ tells them apart, but the key
        // texts all use "openad".
        static constexpr std::string_view AdOpenAdShowInFirstOpen = "ad_openad_show_in_first_open";
        static constexpr std::string_view AppUnloadUnusedAssetsOnLowMemory = "app_unload_unused_assets_on_low_memory";

        // The ad facade's rules: one interstitial switch per placement, then
        // the gaps, the step counter, the splash ad and the return-to-app ad.
        static constexpr std::string_view AdInterActivePrefix = "ad_inter_active_";
        // This key and the interval keys after it share the start "ad_inters_", with an s, while
        // the placement prefix above is "ad_inter_active_", without one.
        static constexpr std::string_view AdIntersStep = "ad_inters_step";
        static constexpr std::string_view AdIntersTimeInterval = "ad_inters_time_interval";
        static constexpr std::string_view AdIntersTimeReduceReward = "ad_inters_time_reduce_reward";
        static constexpr std::string_view AdIntersTimePlayToShow = "ad_inters_time_play_to_show";
        static constexpr std::string_view AdIntersTimeFirstOpenToShow = "ad_inters_time_first_open_to_show";
        static constexpr std::string_view AdSplashShowFromSession = "ad_splash_show_from_session";
        static constexpr std::string_view AdSplashType = "ad_splash_type";
        static constexpr std::string_view AdSplashLoadTimeOut = "ad_splash_load_time_out";
        static constexpr std::string_view AdOpenadTimeIntervalShow = "ad_openad_time_interval_show";

        // The SDK's widgets.
        static constexpr std::string_view AdBreakActive = "ad_break_active";
        static constexpr std::string_view AdBreakTimeShow = "ad_break_time_show";
        // This text spells out "collapsible", while the two time keys below shorten it to "coll",
        // so the three cannot be built from one common prefix.
        static constexpr std::string_view AdBannerCollapsibleActive = "ad_banner_collapsible_active";
        static constexpr std::string_view AdBannerCollTimeShow = "ad_banner_coll_time_show";
        static constexpr std::string_view AdBannerCollTimeHide = "ad_banner_coll_time_hide";
        static constexpr std::string_view InternetCheckerActive = "internet_checker_active";
        static constexpr std::string_view AppAgeConsentTimeShowSubmitBtn = "app_age_consent_time_show_submit_btn";
        static constexpr std::string_view CfOtherGames = "cf_other_games";
    };

    // Stored keys start with "ov_". Those with a fixed text are views; the ones derived from a
    // property name are functions, because their prefix is joined on at each call.
    struct Prefs {
        // Its mere presence marks an earlier open: DataSdkManager::Awake checks for this key
        // before storing an id. If the text changed, existing installs would count as first opens
        // again and get a new id.
        static constexpr std::string_view UserId = "ov_user_id";
        // Has no "prop_" part, so it stands apart from the user property counters below, though it
        // is an int that reads 0 when absent, as they do.
        static constexpr std::string_view StepInterstitial = "ov_step_interstitial";
        // Holds 1 or 0 as an int, and DataSdkManager takes only 1 as submitted.
        static constexpr std::string_view AgeConsentSubmited = "ov_age_consent_submited";

        // "ad_total" becomes "ov_prop_ad_total". The view is turned into a string first because a
        // literal and a view cannot be joined with + directly.
        static std::string ConvertKeyUserProp(std::string_view key) { return "ov_prop_" + std::string(key); }
        // "ad_banner_active" becomes "ov_rc_ad_banner_active". The separate prefix keeps a remote
        // key and a user property of the same name from sharing one stored entry.
        static std::string ConvertKeyRemote(std::string_view key) { return "ov_rc_" + std::string(key); }

        // The names passed in these four functions repeat the texts in UserProperty rather than
        // refer to them, so a change on one side has to be made on the other by hand.
        static std::string UserPropSessionCount() { return ConvertKeyUserProp("session_count"); }
        static std::string UserPropAdInterstitial() { return ConvertKeyUserProp("ad_interstitial"); }
        static std::string UserPropAdReward() { return ConvertKeyUserProp("ad_reward"); }
        static std::string UserPropAdTotal() { return ConvertKeyUserProp("ad_total"); }
    };

    // Bare names without the storage prefix. The two counters of ads by format, the total and the
    // session count also have a stored key in Prefs; the two first-open names have none there.
    struct UserProperty {
        static constexpr std::string_view FirstOpenDate = "first_open_date";
        static constexpr std::string_view FirstOpenVersion = "first_open_version";
        static constexpr std::string_view AdInterstitial = "ad_interstitial";
        static constexpr std::string_view AdReward = "ad_reward";
        static constexpr std::string_view AdTotal = "ad_total";
        static constexpr std::string_view SessionCount = "session_count";
    };

    // Event names and parameter names share this struct; the parameters are the constants that
    // start with Param. Ad events are built as "ad_", the format, then the step: load or show
    // alone, or followed by success or failed, as in "ad_banner_load_failed".
    struct Event {
        static constexpr std::string_view AdOpenAdLoad = "ad_openad_load";
        static constexpr std::string_view AdOpenAdLoadSuccess = "ad_openad_load_success";
        static constexpr std::string_view AdOpenAdLoadFailed = "ad_openad_load_failed";
        static constexpr std::string_view AdOpenAdShow = "ad_openad_show";
        static constexpr std::string_view AdOpenAdShowSuccess = "ad_openad_show_success";
        static constexpr std::string_view AdOpenAdShowFailed = "ad_openad_show_failed";
        static constexpr std::string_view AdOpenAdShowCompleted = "ad_openad_show_completed";
        static constexpr std::string_view AdBannerLoad = "ad_banner_load";
        static constexpr std::string_view AdBannerLoadSuccess = "ad_banner_load_success";
        static constexpr std::string_view AdBannerLoadFailed = "ad_banner_load_failed";
        static constexpr std::string_view AdBannerShow = "ad_banner_show";
        static constexpr std::string_view AdBannerShowSuccess = "ad_banner_show_success";
        static constexpr std::string_view AdBannerShowFailed = "ad_banner_show_failed";
        static constexpr std::string_view AdBannerShowCompleted = "ad_banner_show_completed";
        static constexpr std::string_view AdIntersLoad = "ad_inters_load";
        static constexpr std::string_view AdIntersLoadSuccess = "ad_inters_load_success";
        static constexpr std::string_view AdIntersLoadFailed = "ad_inters_load_failed";
        static constexpr std::string_view AdIntersShow = "ad_inters_show";
        static constexpr std::string_view AdIntersShowSuccess = "ad_inters_show_success";
        static constexpr std::string_view AdIntersShowFailed = "ad_inters_show_failed";
        static constexpr std::string_view AdIntersShowCompleted = "ad_inters_show_completed";
        static constexpr std::string_view AdRewardLoad = "ad_reward_load";
        static constexpr std::string_view AdRewardLoadSuccess = "ad_reward_load_success";
        static constexpr std::string_view AdRewardLoadFailed = "ad_reward_load_failed";
        static constexpr std::string_view AdRewardShow = "ad_reward_show";
        static constexpr std::string_view AdRewardShowSuccess = "ad_reward_show_success";
        static constexpr std::string_view AdRewardShowFailed = "ad_reward_show_failed";
        static constexpr std::string_view AdRewardShowCompleted = "ad_reward_show_completed";
        // Native ads have no "show_completed" event, unlike the four formats above, so code that
        // handles all formats alike needs a case for it.
        static constexpr std::string_view AdNativeLoad = "ad_native_load";
        static constexpr std::string_view AdNativeLoadSuccess = "ad_native_load_success";
        static constexpr std::string_view AdNativeLoadFailed = "ad_native_load_failed";
        static constexpr std::string_view AdNativeShow = "ad_native_show";
        static constexpr std::string_view AdNativeShowSuccess = "ad_native_show_success";
        static constexpr std::string_view AdNativeShowFailed = "ad_native_show_failed";
        // Names no format, unlike the load and show events above.
        static constexpr std::string_view AdImpression = "ad_impression";
        static constexpr std::string_view UmpUpdate = "ump_update";
        static constexpr std::string_view UmpUpdateFailed = "ump_update_failed";
        static constexpr std::string_view UmpUpdateSuccess = "ump_update_success";
        // Loading and showing share one group of events here, where the ad formats have a group
        // for each.
        static constexpr std::string_view UmpLoadShow = "ump_loadshow";
        static constexpr std::string_view UmpLoadShowFailed = "ump_loadshow_failed";
        static constexpr std::string_view UmpLoadShowSuccess = "ump_loadshow_success";
        static constexpr std::string_view AppLowMemory = "app_low_memory";
        static constexpr std::string_view AppSessionStart = "app_sesion_start";
        static constexpr std::string_view AppReviewShow = "app_review_show";
        static constexpr std::string_view AppReviewSubmit = "app_review_submit";
        static constexpr std::string_view AppReviewSuccess = "app_review_success";
        static constexpr std::string_view EventOtherGameClick = "other_game_click";
        // Parameter names start here; they go inside an event and are not sent as events
        // themselves.
        static constexpr std::string_view ParamName = "name";
        static constexpr std::string_view ParamMessage = "message";
        static constexpr std::string_view ParamDuration = "duration";
        static constexpr std::string_view ParamStatus = "status";
        static constexpr std::string_view ParamCount = "count";
        static constexpr std::string_view ParamAdPlacement = "ad_placement";
        static constexpr std::string_view ParamAdPlatform = "ad_platform";
        static constexpr std::string_view ParamAdSource = "ad_source";
        static constexpr std::string_view ParamAdUnitName = "ad_unit_name";
        static constexpr std::string_view ParamAdFormat = "ad_format";
        static constexpr std::string_view ParamCurrency = "currency";
        // Not the ParamValue type of EventParams.h: inside this struct the plain name means this
        // text, and outside it the constant has to be written as Keys::Event::ParamValue.
        static constexpr std::string_view ParamValue = "value";
    };
};

} // namespace Ovix
