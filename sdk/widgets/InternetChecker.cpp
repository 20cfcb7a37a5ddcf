/*
 * Watches connectivity in a coroutine and keeps a popup in step with it. Each tick reads the
 * device's network state, sends a probe to the configured server when one is due, and then opens
 * or hides the popup on a change. Opening the popup also puts banners aside and takes a pause
 * hold; hiding it undoes both. StartCheck, StopCheck and ClosePopup forward to the singleton
 * instance and do nothing without one. A start builds the popup first, since the loop is launched
 * only when there is one.
 */
#include "sdk/widgets/InternetChecker.h"

#include <memory>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/PauseHolds.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/scenes/Instantiate.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/Keys.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/widgets/InternetCheckerObject.h"

namespace Ovix {

namespace {

using RemoteKey = Keys::RemoteConfig;

constexpr std::string_view kProbePath = "/generate_204";
constexpr std::string_view kPopupMissing = "InternetCheck: popupNoInternet is null";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Plain http is accepted for a server on this machine only; anything else
// goes over https, whose certificate the HTTP client always verifies.
bool IsLoopbackHttp(std::string_view url) {
    for (std::string_view host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (!url.starts_with(host)) continue;
        const std::string_view rest = url.substr(host.size());
        // The host must end here: ":8080" or "/x" may follow, while a longer name that only begins
        // with localhost is refused.
        if (rest.empty() || rest.front() == ':' || rest.front() == '/') return true;
    }
    return false;
}

} // namespace

// --- static entry points ---

void InternetChecker::StartCheck(float timeDelay) {
    if (InternetChecker* instance = Instance()) instance->StartInternetCheck(timeDelay);
}

void InternetChecker::StopCheck() {
    if (InternetChecker* instance = Instance()) instance->StopInternetCheck();
}

// Hides the popup without stopping the loop, so while the check still finds no network the next
// tick opens it again.
void InternetChecker::ClosePopup() {
    if (InternetChecker* instance = Instance()) instance->HideNoInternetPopup();
}

bool InternetChecker::IsActive() {
    return DataSdkManager::NetworkChecker::IS_ENABLE() && RemoteConfigManager::GetBoolean(RemoteKey::InternetCheckerActive, true);
}

std::string InternetChecker::ProbeUrl() {
    std::string base = DataSdkManager::NetworkChecker::SERVER_URL();
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (!StartsWith(base, "https://") && !IsLoopbackHttp(base)) return {};
    return base + std::string(kProbePath);
}

// --- lifecycle ---

void InternetChecker::Start() {
    if (Instance() == this) Initialize();
}

// The popup may be open at this moment; without the release its pause hold would outlive the
// checker.
void InternetChecker::OnDestroy() { engine::PauseHolds::Release(*this); }

void InternetChecker::Initialize() {
    if (!IsActive() || _popupNoInternet->Get() || *_isInitialized) return;
    // Set before the load, so a missing template is tried once and not at every start. While the
    // check is inactive the flag stays clear, and a later start can still build the popup.
    _isInitialized = true;
    const std::string& path = DataSdkManager::NetworkChecker::NOTIFY_TEMPLATE();
    const InternetCheckerObject* original = path.empty() ? nullptr : engine::Resources::Load<InternetCheckerObject>(path);
    if (original) {
        InternetCheckerObject* popup = engine::Instantiate(original, transform());
        _popupNoInternet = engine::Ref<InternetCheckerObject>(popup);
        popup->gameObject()->SetActive(false);
    }
    HideNoInternetPopup();
}

// --- the check ---

bool InternetChecker::IsChecking() const { return !_coInternetCheck->IsNull() && IsCoroutineRunning(*_coInternetCheck); }

void InternetChecker::StartInternetCheck(float timeDelay) {
    Initialize();
    if (!_popupNoInternet->Get()) {
        // An inactive check may have no popup simply because Initialize skipped it, so its absence
        // is an error only when active.
        if (IsActive()) OvixLogger::LogError(kPopupMissing);
        return;
    }
    if (!IsActive()) {
        if (IsChecking()) StopInternetCheck();
        return;
    }
    // A start request while the loop runs leaves it running.
    if (!IsChecking()) _coInternetCheck = StartCoroutine(InternetCheckLoop(timeDelay));
}

void InternetChecker::StopInternetCheck() {
    if (!_coInternetCheck->IsNull()) StopCoroutine(*_coInternetCheck);
    _coInternetCheck = engine::RoutineHandle{};
    HideNoInternetPopup();
}

void InternetChecker::OpenNoInternetPopup() {
    InternetCheckerObject* popup = _popupNoInternet->Get();
    if (!popup) return;
    AdsManager::DismissInternetBannerMRecs();
    engine::PauseHolds::Take(*this);
    popup->gameObject()->SetActive(true);
}

void InternetChecker::HideNoInternetPopup() {
    InternetCheckerObject* popup = _popupNoInternet->Get();
    if (!popup) return;
    AdsManager::RestoreInternetBannerMRecs();
    engine::PauseHolds::Release(*this);
    popup->gameObject()->SetActive(false);
}

void InternetChecker::UpdatePopupStatus() {
    InternetCheckerObject* popup = _popupNoInternet->Get();
    if (!popup) return;
    const bool online = IsNetworkReachable();
    // Read from the popup itself, so a close from outside is noticed; acting only on a change
    // keeps the dismissal and the pause hold from being repeated at each tick.
    const bool showing = popup->gameObject()->activeSelf();
    if (online && showing) {
        HideNoInternetPopup();
    } else if (!online && !showing) {
        OpenNoInternetPopup();
    }
}

// A probe is due once a probe interval has been counted, when the network
// has just come back (what the server said before it left is stale), and at
// every tick while the last probe failed, so that recovery is seen at once.
bool InternetChecker::IsProbeDue() const {
    if (!*_isReachable) return false;
    return *_timeCheckServer >= DataSdkManager::NetworkChecker::INTERVAL_REMOTE() || !*_wasReachable ||
           !*_isServerReachable;
}

engine::Routine InternetChecker::InternetCheckLoop(float timeDelay) {
    if (timeDelay > 0.0f) co_yield engine::WaitForSeconds(timeDelay);
    const bool checkServer = DataSdkManager::NetworkChecker::SERVER_ENABLE();
    const std::string probeUrl = checkServer ? ProbeUrl() : std::string();
    if (checkServer && probeUrl.empty()) {
        OvixLogger::LogError("InternetCheck: the connectivity endpoint is not an https address; no probe is sent");
    }
    // Starting at a full interval makes the first tick probe at once if there is a network. With 5
    // s local and 30 s remote the count goes from 30 to 35, the probe resets it to 0, and after a
    // good answer the next one falls six ticks later.
    _timeCheckServer = DataSdkManager::NetworkChecker::INTERVAL_REMOTE();
    _isServerReachable = true;
    _wasReachable = true;
    while (true) {
        _isReachable = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
        if (!probeUrl.empty()) {
            // The last probe's answer holds until the next probe.
            *_timeCheckServer += DataSdkManager::NetworkChecker::INTERVAL_LOCAL();
            if (IsProbeDue()) {
                _timeCheckServer = 0.0f;
                // The loop waits for the answer, so _isServerReachable is fresh when the popup is
                // updated below.
                co_yield Probe(probeUrl);
            }
        }
        // Updated after IsProbeDue, which needs the previous tick's value to see the network come
        // back.
        _wasReachable = *_isReachable;
        UpdatePopupStatus();
        const float wait = *_isReachable ? DataSdkManager::NetworkChecker::INTERVAL_LOCAL() : kIntervalNoNetwork;
        // Real time, because opening the popup takes a pause hold: a wait in scaled time could
        // stall and never see the network return.
        co_yield engine::WaitForSecondsRealtime(wait);
    }
}

// One HEAD request; only its status is read. Any status but 204, a time-out
// or a failed transfer counts as offline.
engine::Routine InternetChecker::Probe(std::string url) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Head(std::move(url));
    // Bounds the probe; the loop is suspended on it and no tick runs meanwhile.
    request->timeout = kProbeTimeout;
    std::shared_ptr<engine::AsyncOperation> operation = request->SendWebRequest();
    co_yield operation;
    _isServerReachable = request->responseCode() == 204;
}

} // namespace Ovix
