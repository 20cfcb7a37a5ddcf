#pragma once

#include <string>

#include "sdk/widgets/templates/OverlayCanvasObjects.h"

namespace Ovix {

class AdmobNetworkManager;
class AdsManager;
class AnalyticsManager;
class AppTrackingManager;
class AppsflyerManager;
class DataSdkManager;
class FacebookManager;
class FirebaseManager;
class GoogleUmpManager;
class InternetChecker;
class IronSourceNetworkManager;
class MainThreadExecutor;
class MaxNetworkManager;
class OvixSDK;
class RemoteConfigManager;

// Where the SDK's objects take their configuration from.
struct SdkObjectsOptions {
    std::string settingsPath = "Ovix/SdkSettings";
    std::string remoteDefaultsPath = "Ovix/RemoteConfigDefaultSettings";
};

// The SDK's components, as built.
struct SdkObjects {
    DataSdkManager* dataSdkManager = nullptr;
    MainThreadExecutor* mainThreadExecutor = nullptr;
    OvixSDK* ovixSdk = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
    FirebaseManager* firebaseManager = nullptr;
    AppsflyerManager* appsflyerManager = nullptr;
    RemoteConfigManager* remoteConfigManager = nullptr;
    GoogleUmpManager* googleUmpManager = nullptr;
    InternetChecker* internetChecker = nullptr;
    AppTrackingManager* appTrackingManager = nullptr;
    FacebookManager* facebookManager = nullptr;
    AdsManager* adsManager = nullptr;
    // The ad networks, on the facade's object.
    MaxNetworkManager* maxNetworkManager = nullptr;
    AdmobNetworkManager* admobNetworkManager = nullptr;
    IronSourceNetworkManager* ironSourceNetworkManager = nullptr;
    OverlayCanvasObjects adWidgets;
};

// Creates the SDK's objects in the scene being built, one root object per
// persistent manager named after its class, every reference wired, and then
// wakes them (the settings reader first). The first scene calls it before
// anything else; the managers then survive every scene load.
SdkObjects BuildSdkObjects(const SdkObjectsOptions& options = {});

} // namespace Ovix
