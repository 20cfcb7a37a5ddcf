/*
 * Answers consent questions through the client held in one process-wide slot. The local client
 * reads a settings file on its worker for an Update or a required form, changes its status under a
 * mutex and then posts the answer to the main thread. Update has to come before the form, because
 * the form moves only a Required status to Obtained and Update is what sets Required. The fake
 * parks one callback per kind of call until the matching Answer method releases it, through a
 * worker and the same main-thread hand-off.
 */
#include "engine/outside/ConsentClient.h"

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/MainThread.h"
#include "engine/outside/ServiceSlot.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace engine::outside {

namespace {

ServiceSlot<ConsentClient, LocalConsentClient>& Slot() {
    static ServiceSlot<ConsentClient, LocalConsentClient> slot;
    return slot;
}

const RuntimeResetRegistrar kReset{[] { Slot().Use(nullptr); }};

// Hands an answer to the main thread.
void Deliver(ConsentCallback callback, ConsentError error) {
    // An empty callback posts nothing, so callers hand theirs over untested.
    if (!callback) return;
    MainThread::Post([callback = std::move(callback), error = std::move(error)] { callback(error); });
}

// The initial values double as the answer whenever the file, or a single key in it, cannot be
// used.
struct LocalSettings {
    bool inConsentArea = false;
    bool formConsents = true;
};

LocalSettings ReadLocalSettings(const std::string& path) {
    LocalSettings settings;
    if (!Files::Exists(path)) return settings;
    // The last argument makes a syntax error give a discarded value instead of an exception. Text
    // that cannot be read becomes empty, which is not valid JSON either and takes the same error
    // branch.
    const nlohmann::json document = nlohmann::json::parse(Files::ReadText(path).value_or(""), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Console::LogError("ConsentClient: " + path + " is not a JSON object; answering as outside the consent area");
        return settings;
    }
    // A key counts only when it is a boolean: "inConsentArea": 1 is passed over without an error
    // line and leaves false.
    if (auto it = document.find("inConsentArea"); it != document.end() && it->is_boolean()) settings.inConsentArea = *it;
    if (auto it = document.find("formConsents"); it != document.end() && it->is_boolean()) settings.formConsents = *it;
    return settings;
}

} // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

std::shared_ptr<ConsentClient> ConsentClient::Current() { return Slot().Get(); }
void ConsentClient::Use(std::shared_ptr<ConsentClient> client) { Slot().Use(std::move(client)); }

// --- local stand-in ---

std::string LocalConsentClient::FilePath() { return Files::Join(Application::persistentDataPath(), "consent.json"); }

void LocalConsentClient::Update(const ConsentRequestParameters& parameters, ConsentCallback onAnswered) {
    // Worked out before the job is posted, so the job does not depend on the caller's parameters
    // staying alive. The comparison is exact, upper case included.
    const bool debugInArea = parameters.debugSettings && parameters.debugSettings->debugGeography == "EEA";
    const std::string path = FilePath();
    // The job uses this object's members. The worker is declared last and is therefore destroyed
    // first, before the mutex and the status.
    _worker.Post([this, path, debugInArea, onAnswered = std::move(onAnswered)] {
        const LocalSettings settings = ReadLocalSettings(path);
        {
            std::lock_guard lock(_mutex);
            _inArea = settings.inConsentArea || debugInArea;
            // Inside the area an Obtained consent survives further updates. Leaving the area
            // forgets it: Obtained becomes NotRequired, and a later update inside the area gives
            // Required again.
            if (!_inArea)
                _status = ConsentStatus::NotRequired;
            else if (_status != ConsentStatus::Obtained)
                _status = ConsentStatus::Required;
        }
        // Posted after the new status is stored, so a callback that asks CanRequestAds sees the
        // result of this update.
        Deliver(onAnswered, std::nullopt);
    });
}

bool LocalConsentClient::CanRequestAds() const {
    std::lock_guard lock(_mutex);
    // Unknown counts as no, so the answer is false until a first Update has finished on the
    // worker.
    return _status == ConsentStatus::NotRequired || _status == ConsentStatus::Obtained;
}

ConsentStatus LocalConsentClient::consentStatus() const {
    std::lock_guard lock(_mutex);
    return _status;
}

void LocalConsentClient::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    const std::string path = FilePath();
    _worker.Post([this, path, onDismissed = std::move(onDismissed)] {
        const LocalSettings settings = ReadLocalSettings(path);
        {
            std::lock_guard lock(_mutex);
            // With formConsents false the status stays Required, yet the dismissal is still
            // reported without an error.
            if (_status == ConsentStatus::Required && settings.formConsents) _status = ConsentStatus::Obtained;
        }
        Deliver(onDismissed, std::nullopt);
    });
}

void LocalConsentClient::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
    // Changes no status and reads no settings; the form counts as dismissed as soon as the job
    // runs.
    _worker.Post([onDismissed = std::move(onDismissed)] { Deliver(onDismissed, std::nullopt); });
}

PrivacyOptionsRequirementStatus LocalConsentClient::privacyOptionsRequirementStatus() const {
    std::lock_guard lock(_mutex);
    // Depends on the area and not on the status, so it stays Required after consent was obtained.
    return _inArea ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
}

// --- scriptable fake ---

void FakeConsentClient::Update(const ConsentRequestParameters& parameters, ConsentCallback onAnswered) {
    std::lock_guard lock(_mutex);
    _requests.push_back(parameters);
    // Each kind of call has one waiting callback; a newer Update replaces the one not yet
    // answered.
    _update = std::move(onAnswered);
}

bool FakeConsentClient::CanRequestAds() const {
    std::lock_guard lock(_mutex);
    const bool answer = _canRequest.front();
    // Answers are used up until one is left: a script of false, true gives false, then true on
    // each later call. Keeping the last one also keeps front() valid.
    if (_canRequest.size() > 1) _canRequest.erase(_canRequest.begin());
    return answer;
}

ConsentStatus FakeConsentClient::consentStatus() const {
    std::lock_guard lock(_mutex);
    return _status;
}

void FakeConsentClient::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    std::lock_guard lock(_mutex);
    ++_forms;
    _form = std::move(onDismissed);
}

void FakeConsentClient::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
    std::lock_guard lock(_mutex);
    _privacy = std::move(onDismissed);
}

PrivacyOptionsRequirementStatus FakeConsentClient::privacyOptionsRequirementStatus() const {
    std::lock_guard lock(_mutex);
    return _privacyStatus;
}

void FakeConsentClient::ScriptCanRequestAds(std::vector<bool> answers) {
    std::lock_guard lock(_mutex);
    // An empty script is ignored, because CanRequestAds needs at least one element.
    if (!answers.empty()) _canRequest = std::move(answers);
}

void FakeConsentClient::SetStatus(ConsentStatus status) {
    std::lock_guard lock(_mutex);
    _status = status;
}

void FakeConsentClient::SetPrivacyOptionsRequirement(PrivacyOptionsRequirementStatus status) {
    std::lock_guard lock(_mutex);
    _privacyStatus = status;
}

bool FakeConsentClient::Answer(ConsentCallback& pending, const ConsentError& error) {
    ConsentCallback callback;
    {
        std::lock_guard lock(_mutex);
        // The reference names one of the members, so it is read and emptied under the lock. A
        // second answer to the same call then finds nothing and returns false.
        callback = std::exchange(pending, nullptr);
    }
    if (!callback) return false;
    // The mutex must be free here: this thread blocks while the worker takes it to note its thread
    // id.
    RunOnWorkerAndWait([&] {
        {
            std::lock_guard lock(_mutex);
            _threads.push_back(std::this_thread::get_id());
        }
        // This only posts, so a true result means that the answer is queued for the main thread,
        // not that the callback has run.
        Deliver(callback, error);
    });
    return true;
}

bool FakeConsentClient::AnswerUpdate(const ConsentError& error) { return Answer(_update, error); }
bool FakeConsentClient::AnswerForm(const ConsentError& error) { return Answer(_form, error); }
bool FakeConsentClient::AnswerPrivacyForm(const ConsentError& error) { return Answer(_privacy, error); }

std::vector<ConsentRequestParameters> FakeConsentClient::requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

int FakeConsentClient::formsRequested() const {
    std::lock_guard lock(_mutex);
    return _forms;
}

std::vector<std::thread::id> FakeConsentClient::answerThreads() const {
    std::lock_guard lock(_mutex);
    return _threads;
}

} // namespace engine::outside
