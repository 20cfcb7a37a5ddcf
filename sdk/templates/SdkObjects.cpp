/*
 * Assembles the SDK's object graph in three passes: create the objects asleep, connect their
 * references, then activate them. The split exists because waking code already uses the
 * references; RemoteConfigManager, for one, builds its defaults from defaultValues in Awake. The
 * roots list carries the objects from the first pass to the last, and its order is the order of
 * waking. A new manager therefore has to be created through AddManager and wired before the final
 * loop.
 */
#include "sdk/templates/SdkObjects.h"

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/networks/AdmobNetworkManager.h"
#include "sdk/ads/networks/IronSourceNetworkManager.h"
#include "sdk/ads/networks/MaxNetworkManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/OvixSDK.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/AppTrackingManager.h"
#include "sdk/services/AppsflyerManager.h"
#include "sdk/services/FacebookManager.h"
#include "sdk/services/FirebaseManager.h"
#include "sdk/services/GoogleUmpManager.h"
#include "sdk/services/RemoteConfigDefaultSettings.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/widgets/AdBreak.h"
#include "sdk/widgets/BannerBackground.h"
#include "sdk/widgets/BannerCollapsiable.h"
#include "sdk/widgets/InternetChecker.h"

namespace Ovix {

namespace {

// A dormant root object: it wakes when the builder activates it, after
// every reference is wired.
template <class T>
T* AddManager(std::vector<engine::GameObject*>& roots) {
    engine::GameObject* object = engine::GameObject::Create(T::StaticType().shortName);
    // Must come before AddComponent: on an active object the component would wake at once, with
    // its references still empty.
    object->SetActive(false);
    roots.push_back(object);
    return object->AddComponent<T>();
}

} // namespace

SdkObjects BuildSdkObjects(const SdkObjectsOptions& options) {
    std::vector<engine::GameObject*> roots;
    SdkObjects sdk;
    // First in the list and so first awake, because others read their settings through it while
    // waking, as BannerBackground does for its colour and canvas order.
    sdk.dataSdkManager = AddManager<DataSdkManager>(roots);
    sdk.mainThreadExecutor = AddManager<MainThreadExecutor>(roots);
    sdk.ovixSdk = AddManager<OvixSDK>(roots);
    sdk.analyticsManager = AddManager<AnalyticsManager>(roots);
    // Added to the analytics manager's object, so these two get no root of their own and wake
    // together with it.
    sdk.firebaseManager = sdk.analyticsManager->gameObject()->AddComponent<FirebaseManager>();
    sdk.appsflyerManager = sdk.analyticsManager->gameObject()->AddComponent<AppsflyerManager>();
    sdk.remoteConfigManager = AddManager<RemoteConfigManager>(roots);
    sdk.googleUmpManager = AddManager<GoogleUmpManager>(roots);
    sdk.internetChecker = AddManager<InternetChecker>(roots);
    sdk.appTrackingManager = AddManager<AppTrackingManager>(roots);
    sdk.facebookManager = AddManager<FacebookManager>(roots);
    sdk.adsManager = AddManager<AdsManager>(roots);
    // The networks share the ads manager's object in the same way; it is still inactive, so they
    // too wait for the wiring.
    sdk.maxNetworkManager = sdk.adsManager->gameObject()->AddComponent<MaxNetworkManager>();
    sdk.admobNetworkManager = sdk.adsManager->gameObject()->AddComponent<AdmobNetworkManager>();
    sdk.ironSourceNetworkManager = sdk.adsManager->gameObject()->AddComponent<IronSourceNetworkManager>();

    sdk.dataSdkManager->sdkSettings = engine::Resources::Load<SdkSettings>(options.settingsPath);
    sdk.analyticsManager->firebaseManager = sdk.firebaseManager;
    sdk.analyticsManager->appsflyerManager = sdk.appsflyerManager;
    sdk.remoteConfigManager->firebaseManager = sdk.firebaseManager;
    // If nothing loads from this path, the remote config manager runs without asset defaults and
    // its getters use the callers' own.
    sdk.remoteConfigManager->defaultValues = engine::Resources::Load<RemoteConfigDefaultSettings>(options.remoteDefaultsPath);
    sdk.ovixSdk->_analyticsManager = sdk.analyticsManager;
    sdk.ovixSdk->_adsManager = sdk.adsManager;
    sdk.ovixSdk->_appTrackingManager = sdk.appTrackingManager;
    sdk.ovixSdk->_googleUmpManager = sdk.googleUmpManager;
    sdk.ovixSdk->_remoteConfigManager = sdk.remoteConfigManager;
    sdk.ovixSdk->_facebookManager = sdk.facebookManager;
    sdk.adsManager->_admobManager = sdk.admobNetworkManager;
    sdk.adsManager->_ironSourceManager = sdk.ironSourceNetworkManager;
    sdk.adsManager->_maxManager = sdk.maxNetworkManager;
    sdk.adsManager->_remoteConfigManager = sdk.remoteConfigManager;

    // Called before the activation loop, so a root it appends to the list is woken there as well,
    // after the managers above.
    sdk.adWidgets = BuildOverlayCanvasObjects(roots);
    sdk.adsManager->_adBreak = sdk.adWidgets.adBreak;
    sdk.adsManager->_bannerCollapsible = sdk.adWidgets.bannerCollapsible;
    sdk.adsManager->_bannerBackgroundCover = sdk.adWidgets.bannerBackground;

    // Everything is wired by now. Moving an assignment below this loop would let an Awake see an
    // empty reference.
    for (engine::GameObject* root : roots) root->SetActive(true);
    return sdk;
}

} // namespace Ovix
