#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/math/Color.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/core/AdUnitConfig.h"

namespace Ovix {

// The SDK's settings, field by field as the settings asset names them, with
// the values a fresh asset starts from. Keys and unit ids are data of the
// asset (assets/Ovix/SdkSettings.json) only. A plain value, so that a copy
// can be shared with other threads once read.
struct SdkSettingsValues {
    bool SDK_AUTO_INIT = true;
    bool SDK_AUTO_ATT = true;
    bool SDK_AUTO_UMP = true;
    bool SDK_AUTO_NOTIFICATION = true;
    bool NETWORK_CHECK_ENABLE = false;
    std::string NETWORK_CHECK_NOTIFY_TEMPLATE;
    bool NETWORK_CHECK_SERVER_ENABLE = true;
    float NETWORK_CHECK_INTERVAL_LOCAL = 1.0f;
    float NETWORK_CHECK_INTERVAL_REMOTE = 60.0f;
    // Base address of the connectivity endpoint (answers "/generate_204"
    // with 204), and the host of the app's store page; both over HTTPS.
    std::string NETWORK_CHECK_SERVER_URL = "https://connectivitycheck.gstatic.com";
    std::string STORE_HOST = "play.google.com";
    int SESSION_TIME_OUT = 0;
    bool ANALYTICS_LOW_MODE_ACTIVE = false;
    bool ANALYTICS_DEBUG_LOG_ENABLE = true;
    std::string APPSFLYER_DEV_KEY;
    std::string APPSFLYER_APP_ID;
    bool APPSFLYER_GET_CONVERSATION_DATA = false;
    bool APPSFLYER_DEBUG_LOG_ENABLE = true;
    bool UMP_DEBUG_GEO_ENABLE = false;
    std::vector<std::string> UMP_TEST_DEVICES;
    AdNetwork BANNER_NETWORK = AdNetwork::None;
    AdNetwork INTERS_NETWORK = AdNetwork::None;
    AdNetwork REWARD_NETWORK = AdNetwork::None;
    AdNetwork OPENAD_NETWORK = AdNetwork::None;
    AdNetwork NATIVE_NETWORK = AdNetwork::None;
    bool AD_AUTO_PRELOAD_ENABLE = false;
    std::string SPLASH_LOADING_LITE_TEMPLATE;
    std::string SPLASH_INTERS_NAME;
    std::string SPLASH_OPENAD_NAME;
    std::string SPLASH_MREC_NAME;
    float SPLASH_AD_LOAD_TIMEOUT = 0.0f;
    int OVERLAY_CANVAS_ORDER = 500;
    bool BANNER_COVER_ENABLE = true;
    engine::Color BANNER_COVER_COLOR{0, 0, 0, 1};
    int BANNER_COVER_CANVAS_ORDER = 499;
    bool BANNER_COLL_ENABLE = false;
    std::string BANNER_COLL_AD_NAME;
    float BANNER_COLL_TIME_SHOW = 30.0f;
    float BANNER_COLL_TIME_HIDE = 5.0f;
    engine::Color BANNER_COLL_BG_COLOR{1, 1, 1, 1};
    engine::Color BANNER_COLL_AD_IC_COLOR{0.2301886f, 0.2301886f, 0.2301886f, 1};
    engine::Color BANNER_COLL_CLOSE_IC_COLOR{0.2301886f, 0.2301886f, 0.2301886f, 1};
    bool ADBREAK_ENABLE = false;
    std::string ADBREAK_TEMPLATE;
    bool ADBREAK_AUTO_START = false;
    std::string ADBREAK_AD_INTER_NAME;
    float ADBREAK_TIME_SHOW = 0.0f;
    AdShowStatus INTERS_SHOW_EDITOR_STATUS = AdShowStatus::ShowOk;
    AdShowStatus REWARD_SHOW_EDITOR_STATUS = AdShowStatus::ShowOk;
    bool AD_TRACKING_DEFAULT = true;
    bool AD_DEBUG_LOG_ENABLE = true;
    std::vector<AdUnitConfig> ADMOB_AD_UNIT;
    std::vector<AdUnitConfig> APPLOVIN_AD_UNIT;
    bool FB_DEBUG_LOG_ENABLE = false;
    // The most bytes the downloader accepts in one reply.
    std::int64_t DOWNLOAD_MAX_BYTES = 10 * 1024 * 1024;

    void ReadFields(const engine::JsonFields& fields);
};

// The settings asset ("Ovix/SdkSettings").
class SdkSettings : public engine::ConfigAsset, public SdkSettingsValues {
    ENGINE_OBJECT(SdkSettings, engine::ConfigAsset, "Ovix", 0)

public:
    SdkSettings() = default;
    void Read(const engine::JsonFields& fields) override { ReadFields(fields); }
};

} // namespace Ovix
