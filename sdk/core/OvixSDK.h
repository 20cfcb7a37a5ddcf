#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/core/PersistentSingleton.h"

namespace Ovix {

class AdsManager;
class AnalyticsManager;
class AppTrackingManager;
class FacebookManager;
class GoogleUmpManager;
class RemoteConfigManager;

// Starts the SDK once per process: consent first (a status update, waited
// for at most 5 s of game time, then the form when ads may not be requested
// yet), then analytics, remote configuration, ads and the social wrapper,
// in that order, without waiting for any of them.
class OvixSDK : public PersistentSingleton<OvixSDK> {
    ENGINE_OBJECT(OvixSDK, PersistentSingleton<OvixSDK>, "Ovix", 0)

public:
    engine::Ref<AnalyticsManager> _analyticsManager;
    engine::Ref<AdsManager> _adsManager;
    engine::Ref<AppTrackingManager> _appTrackingManager;
    engine::Ref<GoogleUmpManager> _googleUmpManager;
    engine::Ref<RemoteConfigManager> _remoteConfigManager;
    engine::Ref<FacebookManager> _facebookManager;

    // Runs the start-up task on demand.
    void InitSDK();

    // Waits of 0.05 s that the consent wait may take (5 s in all).
    static constexpr int kMaxConsentWaits = 100;
    static constexpr float kConsentWaitStep = 0.05f;

protected:
    void Start() override;

private:
    engine::Routine InitializeTask();
    bool IsConsentWaitOver() const;
    void InitializeServices();

    bool _isConsentAnswered = false;
};

} // namespace Ovix
