#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transient.h"
#include "sdk/core/PersistentSingleton.h"

namespace Ovix {

class InternetCheckerObject;

// Watches whether the device is online: the device's reachability at every
// tick and, now and then, a HEAD probe of the connectivity endpoint. While it
// is offline a popup holds the game clock still (a pause hold) and puts the
// banners and MRECs aside. Reached through the static entry points, which do
// nothing without an instance. Registered as "Ovix.InternetChecker", beside
// the framework's own checker of the same short name.
class InternetChecker : public PersistentSingleton<InternetChecker> {
    ENGINE_OBJECT(InternetChecker, PersistentSingleton<InternetChecker>, "Ovix", 0)

public:
    // Seconds of real time between ticks while the device has no network.
    static constexpr float kIntervalNoNetwork = 0.15f;
    // Seconds a probe may take before it counts as failed.
    static constexpr float kProbeTimeout = 5.0f;

    InternetChecker() = default;
    InternetChecker(const InternetChecker& other) : PersistentSingleton<InternetChecker>(other) {}

    static void StartCheck(float timeDelay = 0.0f);
    static void StopCheck();
    static void ClosePopup();

    // The check is switched on in the settings and not off remotely.
    static bool IsActive();
    bool IsNetworkReachable() const { return _isReachable && _isServerReachable; }

    void Initialize();
    // Starts the loop unless it runs already; switched off, stops it.
    void StartInternetCheck(float timeDelay);
    void StopInternetCheck();
    void OpenNoInternetPopup();
    void HideNoInternetPopup();
    void UpdatePopupStatus();

    bool IsChecking() const;
    InternetCheckerObject* Popup() const { return _popupNoInternet.get().Get(); }

    // The probe's address: the endpoint's base address (a setting) and
    // "/generate_204"; empty when the setting is not a usable address.
    static std::string ProbeUrl();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine InternetCheckLoop(float timeDelay);
    engine::Routine Probe(std::string url);
    bool IsProbeDue() const;

    engine::Transient<engine::Ref<InternetCheckerObject>> _popupNoInternet;
    engine::Transient<bool> _isReachable;
    engine::Transient<bool> _isServerReachable{true};
    // Whether the previous tick saw a network: a network that comes back is probed at once.
    engine::Transient<bool> _wasReachable{true};
    engine::Transient<float> _timeCheckServer;
    engine::Transient<bool> _isInitialized;
    engine::Transient<engine::RoutineHandle> _coInternetCheck;
};

} // namespace Ovix
