/*
 * Answers lookups of remote settings at once from the best source at hand, while a fetch cycle
 * runs on another thread. Awake turns the defaults asset into typed values; Initialize waits for
 * the analytics service, then passes those defaults on, fetches and activates in a chain of
 * continuations. A success or a failure sets the shared readiness flag first and then posts
 * CompletionStep to the main thread, which raises the event and stores the fetched texts. The
 * getters test the same flag to decide whether live texts count, and fall back to stored copies
 * and defaults until then.
 */
#include "sdk/services/RemoteConfigManager.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <limits>
#include <set>

#include "engine/platform/Prefs.h"
#include "engine/text/Format.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/Keys.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/NumberUtils.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/core/Readiness.h"
#include "sdk/services/FirebaseManager.h"
#include "sdk/services/RemoteConfigDefaultSettings.h"

namespace Ovix {

namespace outside = engine::outside;

namespace {

// Kept outside the instance, so the static IsInitialized and OnInitialized work even when no
// manager exists. The flag is atomic because the service's thread writes it while the main thread
// reads it; the event has no such protection and is raised from CompletionStep on the main thread.
struct RemoteReadiness {
    AtomicTriState isInitialized;
    engine::Event<> onInitialized;

    void Reset() {
        isInitialized.Reset();
        onInitialized.Clear();
    }
};

RemoteReadiness& State() { return ResettableStatic<RemoteReadiness, RemoteConfigManager>(); }

constexpr std::string_view kFailed = "RemoteConfig: Initialization failed. Reason: ";

// The casts to unsigned char matter: std::isspace is undefined for a negative char, which a byte
// of UTF-8 text can be. A text of blanks alone becomes empty.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// Turns the asset's text into the type the entry declares. A text that does not fit gives nullopt,
// and BuildDefaults then leaves the key without a default instead of inventing a zero or false.
std::optional<outside::RemoteDefault> ParseDefault(const RemoteParam& param) {
    switch (param.type) {
        case RemoteParamType::String: return param.value;
        case RemoteParamType::Long: {
            std::int64_t value = 0;
            if (engine::TryParseInt64(param.value, value)) return value;
            return std::nullopt;
        }
        case RemoteParamType::Double: {
            // NaN is passed as the fallback, so a failed conversion can be told apart from a real
            // 0. A text that itself reads as NaN is dropped as well.
            const double value = NumberUtils::ConvertStringToDouble(param.value, std::numeric_limits<double>::quiet_NaN());
            if (std::isnan(value)) return std::nullopt;
            return value;
        }
        case RemoteParamType::Boolean: {
            // Case and outer blanks do not count: " TRUE " becomes "true" and gives true. Other
            // spellings, such as "1" or "yes", give no default.
            std::string text = Trimmed(param.value);
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (text == "true") return true;
            if (text == "false") return false;
            return std::nullopt;
        }
    }
    // Reached when the type holds a value outside the four cases, which data loaded from an asset
    // could carry.
    return std::nullopt;
}

std::string DefaultText(const outside::RemoteDefault& value) {
    // The visitor takes each alternative by const reference, so decay_t strips that before the
    // comparison with std::string. A string passes through unchanged; the other alternatives are
    // formatted by ToText.
    return std::visit([](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            return v;
        else
            return engine::ToText(v);
    }, value);
}

// The stored copy of an earlier fetch, when there is one.
std::optional<std::string> StoredText(std::string_view key) {
    const std::string storedKey = Keys::Prefs::ConvertKeyRemote(key);
    // Asking for the key first keeps a stored empty text apart from a missing one: GetString
    // returns the former, ReadTyped skips both.
    if (!engine::Prefs::HasKey(storedKey)) return std::nullopt;
    return engine::Prefs::GetString(storedKey);
}

} // namespace

std::optional<bool> RemoteConfigManager::IsInitialized() { return State().isInitialized.Get(); }
engine::Event<>& RemoteConfigManager::OnInitialized() { return State().onInitialized; }

void RemoteConfigManager::Awake() {
    // An object that fails to claim the instance builds nothing; the getters go through
    // Instance().
    if (!ClaimInstance()) return;
    BuildDefaults();
}

// Rebuilds both containers from the asset. They are filled together, so each key in _defaultOrder
// is also in valDefaults; ContinueAfterAnalytics relies on that when it dereferences find without
// a test. With no asset both stay empty and lookups end at the caller's default.
void RemoteConfigManager::BuildDefaults() {
    valDefaults.clear();
    _defaultOrder.clear();
    const RemoteConfigDefaultSettings* settings = defaultValues.Get();
    if (!settings) return;
    std::set<std::string> seen;
    std::set<std::string> warned;
    for (const RemoteParam& param : settings->remoteDefaults) {
        // The key is marked as seen before its value is parsed, so the first entry claims the key
        // even when its text does not fit the type. With three entries of one key, the second logs
        // the warning and the third is skipped silently through the warned set.
        if (!seen.insert(param.key).second) {
            if (!warned.insert(param.key).second) continue;
            // A second entry of a key would make the defaults ambiguous: the first one stands.
            OvixLogger::LogWarning("RemoteConfig: the defaults list the key \"" + param.key + "\" more than once; the first entry is kept");
            continue;
        }
        if (auto value = ParseDefault(param)) {
            valDefaults.emplace(param.key, std::move(*value));
            _defaultOrder.push_back(param.key);
        }
    }
}

void RemoteConfigManager::Initialize(std::function<void()> onInitialized) {
    OvixLogger::Log("RemoteConfig: Initializing");
    // Registered before the work starts, so the callback is in place whichever path completes the
    // cycle.
    if (onInitialized) OnInitialized().Add(std::move(onInitialized));
    FirebaseManager* firebase = firebaseManager.Get();
    if (!firebase) {
        OvixLogger::LogError("RemoteConfig: the analytics service wrapper is missing");
        return;
    }
    if (firebase->IsInitialized()) {
        ContinueAfterAnalytics();
        return;
    }
    // The handler may run after this object is gone, so it captures a Ref and tests it instead of
    // capturing this.
    const engine::Ref<RemoteConfigManager> self(this);
    firebase->OnInitialized().Add([self] {
        if (RemoteConfigManager* manager = self.Get()) manager->ContinueAfterAnalytics();
    });
}

void RemoteConfigManager::ContinueAfterAnalytics() {
    const engine::Ref<RemoteConfigManager> self(this);
    FirebaseManager* firebase = firebaseManager.Get();
    // Initialize can arrive here by two routes, and neither proves that analytics succeeded, so
    // the flag is compared with true again. The failure path still posts the completion, so those
    // waiting on OnInitialized hear of it.
    if (!firebase || firebase->IsInitialized() != true) {
        OvixLogger::LogError(std::string(kFailed) + "Unable to initialize Firebase");
        State().isInitialized.Set(false);
        PostCompletion(self);
        return;
    }
    remoteConfig = outside::RemoteConfigService::Current();
    outside::RemoteDefaults defaults;
    // Walks the order list instead of the map, so the service receives the defaults in asset order
    // and not sorted by key.
    for (const std::string& key : _defaultOrder) defaults.emplace_back(key, valDefaults.find(key)->second);

    // The continuations run on the service's thread: they touch the service,
    // the atomic flag and the console only, and post the rest. They hold the
    // service weakly, so a service dropped meanwhile is not kept alive (nor
    // destroyed) by its own worker.
    std::weak_ptr<outside::RemoteConfigService> weak = remoteConfig;
    remoteConfig->SetDefaultsAsync(std::move(defaults), [weak, self] {
        std::shared_ptr<outside::RemoteConfigService> service = weak.lock();
        if (!service) return;
        service->FetchAsync(0.0, [weak, self] {
            std::shared_ptr<outside::RemoteConfigService> fetched = weak.lock();
            if (!fetched) return;
            std::optional<outside::ConfigInfo> info;
            // An exception from Info is turned into an empty info, so it ends in the failure
            // branch below rather than escaping on the service's thread.
            try {
                info = fetched->Info();
            } catch (const std::exception&) {
                info.reset();
            }
            if (!info || info->lastFetchStatus != outside::LastFetchStatus::Success) {
                const std::string reason = info ? outside::LastFetchStatusName(info->lastFetchStatus) : "ConfigInfo is null";
                OvixLogger::LogError(engine::Format("RemoteConfig: Initialization failed. Reason: Fetch {0}", reason));
                State().isInitialized.Set(false);
                PostCompletion(self);
                return;
            }
            fetched->ActivateAsync([self](bool) {
                // Set before the post, because CompletionStep reads the flag to tell success from
                // failure. From here on LiveText may answer, so a getter can return live values
                // shortly before OnInitialized is raised.
                State().isInitialized.Set(true);
                PostCompletion(self);
            });
        });
    });
}

// Static and given a Ref, so the service's thread never touches the manager itself: the Ref is
// resolved inside the posted task, on the main thread.
void RemoteConfigManager::PostCompletion(engine::Ref<RemoteConfigManager> self) {
    MainThreadExecutor::Execute([self] {
        if (RemoteConfigManager* manager = self.Get()) manager->CompletionStep();
    });
}

void RemoteConfigManager::CompletionStep() {
    // Repeated Initialize calls can post more than one completion; the first one wins and the rest
    // end here, which keeps the event to a single raise.
    if (_completed) return;
    _completed = true;
    const bool succeeded = IsInitialized() == true;
    if (DataSdkManager::Analytics::IsDebugLogEnabled())
        OvixLogger::Log(std::string("RemoteConfig: Initialization ") + (succeeded ? "succeeded" : "failed"));
    // Raised on failure too, so handlers that care must check IsInitialized. On success they
    // already read live texts, since the flag was set earlier; the stored copies are written after
    // them.
    OnInitialized().Invoke();
    // After a failed cycle the copies from an earlier launch stay untouched and go on serving the
    // getters.
    if (!succeeded || !remoteConfig) return;
    for (const auto& [key, text] : remoteConfig->AllValues()) engine::Prefs::SetString(Keys::Prefs::ConvertKeyRemote(key), text);
}

// The map's std::less<> allows the lookup by string_view without building a string. The pointer
// leads into valDefaults and is good until BuildDefaults clears it.
const outside::RemoteDefault* RemoteConfigManager::FindDefault(std::string_view key) const {
    auto it = valDefaults.find(key);
    return it == valDefaults.end() ? nullptr : &it->second;
}

std::optional<std::string> RemoteConfigManager::LiveText(std::string_view key) const {
    // Comparing with true rejects both the unset and the failed state.
    if (IsInitialized() != true || !remoteConfig) return std::nullopt;
    return remoteConfig->GetValue(std::string(key));
}

namespace {

// The shared precedence of the typed getters: a non-empty live text, else a
// non-empty stored copy, converted with the working default; else the
// working default. An empty text, live or stored, reads as the working
// default alike.
template <class T, class Convert>
T ReadTyped(std::optional<std::string> live, std::string_view key, T working, Convert convert) {
    // With a working default of 10, a live "25" gives 25 whatever is stored; a live "" with a
    // stored "30" gives 30; with both empty the result is 10. A non-empty live text that does not
    // convert is not retried with the stored copy, since the converter gets the working default as
    // its fallback.
    if (live && !live->empty()) return convert(*live, working);
    if (auto stored = StoredText(key); stored && !stored->empty()) return convert(*stored, working);
    return working;
}

} // namespace

// Unlike the typed getters, an empty live or stored text is a valid answer here and is returned.
// Without an instance the stored copy and the caller's default still serve. An asset default of
// another type is returned as text, so a Long 7 reads "7".
std::string RemoteConfigManager::GetString(std::string_view key, std::string_view defaultValue) {
    const RemoteConfigManager* instance = Instance();
    if (instance) {
        if (auto live = instance->LiveText(key)) return *live;
    }
    if (auto stored = StoredText(key)) return *stored;
    if (instance) {
        if (const auto* value = instance->FindDefault(key)) return DefaultText(*value);
    }
    return std::string(defaultValue);
}

std::int64_t RemoteConfigManager::GetLong(std::string_view key, std::optional<std::int64_t> defaultValue) {
    const RemoteConfigManager* instance = Instance();
    std::int64_t working = defaultValue.value_or(0);
    // A numeric asset default replaces the caller's; a string or boolean one is ignored and the
    // caller's stays.
    if (const auto* value = instance ? instance->FindDefault(key) : nullptr) {
        if (const auto* v = std::get_if<std::int64_t>(value)) working = *v;
        // nearbyint follows the current rounding mode; under the usual one halves go to the even
        // neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
        if (const auto* v = std::get_if<double>(value)) working = static_cast<std::int64_t>(std::nearbyint(*v));
    }
    return ReadTyped(instance ? instance->LiveText(key) : std::nullopt, key, working,
                     [](const std::string& text, std::int64_t def) { return NumberUtils::ConvertStringToLong(text, def); });
}

double RemoteConfigManager::GetDouble(std::string_view key, std::optional<double> defaultValue) {
    const RemoteConfigManager* instance = Instance();
    double working = defaultValue.value_or(0.0);
    if (const auto* value = instance ? instance->FindDefault(key) : nullptr) {
        if (const auto* v = std::get_if<double>(value)) working = *v;
        // Whole numbers up to 2^53 in size convert exactly; larger ones may be rounded.
        if (const auto* v = std::get_if<std::int64_t>(value)) working = static_cast<double>(*v);
    }
    return ReadTyped(instance ? instance->LiveText(key) : std::nullopt, key, working,
                     [](const std::string& text, double def) { return NumberUtils::ConvertStringToDouble(text, def); });
}

bool RemoteConfigManager::GetBoolean(std::string_view key, std::optional<bool> defaultValue) {
    const RemoteConfigManager* instance = Instance();
    bool working = defaultValue.value_or(false);
    if (const auto* value = instance ? instance->FindDefault(key) : nullptr) {
        // Only a boolean asset default counts here: a Long 1 does not stand for true.
        if (const auto* v = std::get_if<bool>(value)) working = *v;
    }
    return ReadTyped(instance ? instance->LiveText(key) : std::nullopt, key, working,
                     [](const std::string& text, bool def) { return NumberUtils::ConvertStringToBool(text, def); });
}

} // namespace Ovix
