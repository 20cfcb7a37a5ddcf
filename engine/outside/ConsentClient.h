#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/outside/ServiceWorker.h"

namespace engine::outside {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

const char* ConsentStatusName(ConsentStatus status);

struct ConsentDebugSettings {
    std::string debugGeography;  // "EEA" puts the device inside the consent area
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

// An answer's error, when there was one.
using ConsentError = std::optional<std::string>;
using ConsentCallback = std::function<void(const ConsentError&)>;

// The consent-management client: exactly the calls the SDK makes. The work
// runs on the client's thread; every answer is delivered on the main thread
// through the engine's hand-off, because the answers log analytics events.
class ConsentClient {
public:
    virtual ~ConsentClient() = default;

    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback onAnswered) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;
    virtual void ShowPrivacyOptionsForm(ConsentCallback onDismissed) = 0;
    virtual PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const = 0;

    static std::shared_ptr<ConsentClient> Current();
    static void Use(std::shared_ptr<ConsentClient> client);
};

// Answers from consent.json in the data folder, a settings file of the
// stand-in: {"inConsentArea": bool, "formConsents": bool}. No file: outside
// the consent area, no form required. A malformed file: an error line and
// the same answers as no file. The debug geography "EEA" puts the device
// inside the area whatever the file says.
class LocalConsentClient : public ConsentClient {
public:
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onAnswered) override;
    bool CanRequestAds() const override;
    ConsentStatus consentStatus() const override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;
    void ShowPrivacyOptionsForm(ConsentCallback onDismissed) override;
    PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override;

    static std::string FilePath();

private:
    mutable std::mutex _mutex;
    ConsentStatus _status = ConsentStatus::Unknown;
    bool _inArea = false;
    ServiceWorker _worker;
};

// A scriptable client for tests: it records the requests, holds each answer
// until the test gives it, computes it on a worker thread and delivers it on
// the main thread at the next hand-off drain.
class FakeConsentClient : public ConsentClient {
public:
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onAnswered) override;
    bool CanRequestAds() const override;
    ConsentStatus consentStatus() const override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;
    void ShowPrivacyOptionsForm(ConsentCallback onDismissed) override;
    PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override;

    // The answers of CanRequestAds, one per call; the last one repeats.
    void ScriptCanRequestAds(std::vector<bool> answers);
    void SetStatus(ConsentStatus status);
    void SetPrivacyOptionsRequirement(PrivacyOptionsRequirementStatus status);
    // Answer the waiting call; false when none waits.
    bool AnswerUpdate(const ConsentError& error = std::nullopt);
    bool AnswerForm(const ConsentError& error = std::nullopt);
    bool AnswerPrivacyForm(const ConsentError& error = std::nullopt);

    std::vector<ConsentRequestParameters> requests() const;
    int formsRequested() const;
    // The thread each answer was computed on.
    std::vector<std::thread::id> answerThreads() const;

private:
    bool Answer(ConsentCallback& pending, const ConsentError& error);

    mutable std::mutex _mutex;
    std::vector<ConsentRequestParameters> _requests;
    ConsentCallback _update;
    ConsentCallback _form;
    ConsentCallback _privacy;
    mutable std::vector<bool> _canRequest{false};
    ConsentStatus _status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus _privacyStatus = PrivacyOptionsRequirementStatus::NotRequired;
    int _forms = 0;
    std::vector<std::thread::id> _threads;
};

} // namespace engine::outside
