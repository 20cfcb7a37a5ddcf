/*
 * Runs start-up as a coroutine that suspends only while waiting for consent. The status callback
 * and the waiting loop meet in _isConsentAnswered, which the task clears before it asks.
 */
#include "sdk/core/OvixSDK.h"

#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/AppTrackingManager.h"
#include "sdk/services/FacebookManager.h"
#include "sdk/services/GoogleUmpManager.h"
#include "sdk/services/RemoteConfigManager.h"

namespace Ovix {

void OvixSDK::Start() {
    // A duplicate's object is destroyed only at the end of the frame, so its Start could otherwise
    // begin a second start-up.
    if (Instance() != this) return;
    if (DataSdkManager::IsSdkAutoInit()) InitSDK();
}

void OvixSDK::InitSDK() { StartCoroutine(InitializeTask()); }

bool OvixSDK::IsConsentWaitOver() const { return _isConsentAnswered && AppTrackingManager::IsRequestAuthorized(); }

engine::Routine OvixSDK::InitializeTask() {
    _isConsentAnswered = false;
    const bool autoUmp = DataSdkManager::IsSdkAutoUmp();
    // The callback may arrive after this component is gone, so it holds a Ref and checks it before
    // writing the flag.
    const engine::Ref<OvixSDK> self(this);
    if (autoUmp) {
        if (GoogleUmpManager* ump = _googleUmpManager.Get()) {
            ump->UpdateConsentStatus([self] {
                if (OvixSDK* sdk = self.Get()) sdk->_isConsentAnswered = true;
            });
        }
    }
    if (DataSdkManager::IsSdkAutoAtt() && !AppTrackingManager::IsRequestAuthorized()) {
        if (AppTrackingManager* tracking = _appTrackingManager.Get()) tracking->RequestAuthorization();
    }
    // Without a consent manager the flag stays false, and the loop uses all 100 waits before going
    // on.
    if (autoUmp) {
        // One check before the first wait, then one after each wait; the
        // budget is counted in whole waits so no rounding can add or lose one.
        for (int waits = 0; waits < kMaxConsentWaits && !IsConsentWaitOver(); ++waits) {
            co_yield engine::WaitForSeconds(kConsentWaitStep);
        }
        if (!AppTrackingManager::IsAttAccepted()) GoogleUmpManager::SetCanRequestAds(true);
        if (!GoogleUmpManager::CanRequestAds()) {
            if (GoogleUmpManager* ump = _googleUmpManager.Get()) ump->LoadShowConsent();
        }
    }
    InitializeServices();
}

// A manager whose reference is empty is skipped, and the others still start.
void OvixSDK::InitializeServices() {
    if (AnalyticsManager* analytics = _analyticsManager.Get()) analytics->Initialize(nullptr);
    if (RemoteConfigManager* remote = _remoteConfigManager.Get()) remote->Initialize(nullptr);
    if (AdsManager* ads = _adsManager.Get()) ads->Initialize(nullptr);
    if (FacebookManager* facebook = _facebookManager.Get()) facebook->Initialize(nullptr);
}

} // namespace Ovix
