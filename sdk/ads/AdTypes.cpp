/*
 * Pairs the enumerators of four ad enums with text names for the engine's enum registry. Each text
 * is spelled like its enumerator, but the compiler does not compare the two, so a rename has to
 * change both.
 */
#include "sdk/ads/AdTypes.h"

#include "engine/core/EnumRegistry.h"

// WaitedToRetryLoad means a failed load has a retry scheduled; a unit configured without retries
// goes back to NotLoaded instead.
ENGINE_ENUM(Ovix::AdStatus, "AdStatus", "Ovix",
            {{"NotLoaded", Ovix::AdStatus::NotLoaded},
             {"Loading", Ovix::AdStatus::Loading},
             {"Loaded", Ovix::AdStatus::Loaded},
             {"WaitedToRetryLoad", Ovix::AdStatus::WaitedToRetryLoad},
             {"Showing", Ovix::AdStatus::Showing},
             {"Showed", Ovix::AdStatus::Showed}});

// Show callbacks receive one of these values; for rewarded units a separate bool comes with it.
ENGINE_ENUM(Ovix::AdShowStatus, "AdShowStatus", "Ovix",
            {{"ShowOk", Ovix::AdShowStatus::ShowOk},
             {"LoadFailed", Ovix::AdShowStatus::LoadFailed},
             {"ShowFailed", Ovix::AdShowStatus::ShowFailed},
             {"NoInternet", Ovix::AdShowStatus::NoInternet},
             {"AdExpired", Ovix::AdShowStatus::AdExpired},
             {"AdNotAvailable", Ovix::AdShowStatus::AdNotAvailable},
             {"RemoveAd", Ovix::AdShowStatus::RemoveAd},
             {"AdUnitNotInit", Ovix::AdShowStatus::AdUnitNotInit},
             {"AdUnitNotExists", Ovix::AdShowStatus::AdUnitNotExists},
             {"NoMediation", Ovix::AdShowStatus::NoMediation},
             {"AdBusyLoading", Ovix::AdShowStatus::AdBusyLoading},
             {"AdBusyShowing", Ovix::AdShowStatus::AdBusyShowing},
             {"LoadTimeOut", Ovix::AdShowStatus::LoadTimeOut},
             {"SdkNotInit", Ovix::AdShowStatus::SdkNotInit},
             {"NotPassRequire", Ovix::AdShowStatus::NotPassRequire}});

// MREC has no entry of its own: it is a banner unit told apart by its configured size, not by this
// type.
ENGINE_ENUM(Ovix::AdUnitType, "AdUnitType", "Ovix",
            {{"OpenAd", Ovix::AdUnitType::OpenAd},
             {"Banner", Ovix::AdUnitType::Banner},
             {"Interstitial", Ovix::AdUnitType::Interstitial},
             {"Reward", Ovix::AdUnitType::Reward},
             {"InterstitialReward", Ovix::AdUnitType::InterstitialReward},
             {"Native", Ovix::AdUnitType::Native},
             {"NativeCustom", Ovix::AdUnitType::NativeCustom}});

// None is registered like the networks, so code going through the names has to expect it.
ENGINE_ENUM(Ovix::AdNetwork, "AdNetwork", "Ovix",
            {{"None", Ovix::AdNetwork::None},
             {"Admob", Ovix::AdNetwork::Admob},
             {"IronSource", Ovix::AdNetwork::IronSource},
             {"AppLovin", Ovix::AdNetwork::AppLovin}});
