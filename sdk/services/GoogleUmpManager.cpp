/*
 * Runs the consent calls against the current ConsentClient and turns their answers into analytics
 * events and the ConsentAnswered event. The update and the consent form each log a start event,
 * then an outcome event before ConsentAnswered is raised; the privacy form raises it without
 * logging. A process-wide flag remembers that ads may be requested.
 */
#include "sdk/services/GoogleUmpManager.h"

#include <atomic>

#include "engine/base/RuntimeReset.h"
#include "engine/outside/ConsentClient.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/Keys.h"
#include "sdk/services/AnalyticsManager.h"

namespace Ovix {

namespace outside = engine::outside;

namespace {

std::atomic<bool> cachedCanRequestAds{false};

engine::Event<>& ConsentAnswered() {
    static engine::Event<> event;
    return event;
}

// Both statics outlive the component, so a runtime reset has to clear the flag and the listeners
// here.
const engine::RuntimeResetRegistrar kReset{[] {
    cachedCanRequestAds.store(false);
    ConsentAnswered().Clear();
}};

std::string StatusName() { return outside::ConsentStatusName(outside::ConsentClient::Current()->consentStatus()); }

// The outcome event of a step: "<step>_failed" with the status and the
// message, or "<step>_success" with the status.
void LogOutcome(std::string_view success, std::string_view failed, const outside::ConsentError& error) {
    ParamDictionary params{{std::string(Keys::Event::ParamStatus), StatusName()}};
    if (error) {
        params.emplace_back(std::string(Keys::Event::ParamMessage), *error);
        AnalyticsManager::LogFirebaseEvent(failed, params);
    } else {
        AnalyticsManager::LogFirebaseEvent(success, params);
    }
}

} // namespace

bool GoogleUmpManager::CanRequestAds() {
    if (cachedCanRequestAds.load()) return true;
    const bool answer = outside::ConsentClient::Current()->CanRequestAds();
    // Only a yes is remembered; after a no, the next call asks the client again.
    if (answer) cachedCanRequestAds.store(true);
    return answer;
}

void GoogleUmpManager::SetCanRequestAds(bool value) { cachedCanRequestAds.store(value); }

bool GoogleUmpManager::ClientCanRequestAds() { return outside::ConsentClient::Current()->CanRequestAds(); }

engine::Event<>& GoogleUmpManager::OnConsentAnswered() { return ConsentAnswered(); }

void GoogleUmpManager::UpdateConsentStatus(std::function<void()> onUpdateCompleted) {
    AnalyticsManager::LogFirebaseEvent(Keys::Event::UmpUpdate, {});
    outside::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    if (DataSdkManager::UmpSettings::IsEnableDebugGeo())
        parameters.debugSettings = outside::ConsentDebugSettings{"EEA", DataSdkManager::UmpSettings::TestDevices()};
    outside::ConsentClient::Current()->Update(parameters, [onUpdateCompleted](const outside::ConsentError& error) {
        // The caller's callback runs first, on success and on error alike, before the outcome is
        // logged and listeners are told.
        if (onUpdateCompleted) onUpdateCompleted();
        LogOutcome(Keys::Event::UmpUpdateSuccess, Keys::Event::UmpUpdateFailed, error);
        ConsentAnswered().Invoke();
    });
}

void GoogleUmpManager::LoadShowConsent() {
    AnalyticsManager::LogFirebaseEvent(Keys::Event::UmpLoadShow, {});
    outside::ConsentClient::Current()->LoadAndShowConsentFormIfRequired([](const outside::ConsentError& error) {
        // Set even when the form reports an error, and before the event is raised, so a listener
        // that calls CanRequestAds() already gets true.
        cachedCanRequestAds.store(true);
        LogOutcome(Keys::Event::UmpLoadShowSuccess, Keys::Event::UmpLoadShowFailed, error);
        ConsentAnswered().Invoke();
    });
}

void GoogleUmpManager::ShowPrivacyOptionsForm(std::function<void(const std::optional<std::string>&)> onComplete) {
    outside::ConsentClient::Current()->ShowPrivacyOptionsForm([onComplete](const outside::ConsentError& error) {
        // The error is passed on as it came, and listeners hear of the answer even without a
        // callback.
        if (onComplete) onComplete(error);
        ConsentAnswered().Invoke();
    });
}

bool GoogleUmpManager::IsNeedEnablePrivacyButton() const {
    return outside::ConsentClient::Current()->privacyOptionsRequirementStatus() ==
           outside::PrivacyOptionsRequirementStatus::Required;
}

} // namespace Ovix
