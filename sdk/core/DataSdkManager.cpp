/*
 * Publishes the settings asset as one immutable copy, decides whether this run is the first open,
 * and reads and writes the small stored user values. Awake has to run first: until then Settings()
 * hands out default values and IsFirstOpen() is false. After it, readers on any thread reach the
 * copy through an atomic pointer and take no lock. The four ad format switches do not come from
 * the settings but from remote configuration, and the user values go straight to the stored
 * preferences under the names in Keys.
 */
#include "sdk/core/DataSdkManager.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <exception>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/base/RuntimeReset.h"
#include "engine/math/SystemRandom.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scenes/Instantiate.h"
#include "sdk/core/Keys.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/widgets/SplashLoadingLite.h"

namespace Ovix {

namespace {

// The published settings: written once on the main thread at wake, before
// any service thread starts, and read by any thread after that.
std::atomic<const SdkSettingsValues*> g_published{nullptr};
// Owns the copy that g_published points to; readers go through the atomic pointer and never touch
// this one.
std::unique_ptr<const SdkSettingsValues> g_owned;

// The pointer is cleared before the copy is freed, so a later Settings() call falls back to the
// defaults. A reference taken from Settings() must not be kept across a reset.
const engine::RuntimeResetRegistrar kReset{[] {
    g_published.store(nullptr);
    g_owned.reset();
}};

void Publish(const SdkSettingsValues& values) {
    auto copy = std::make_unique<const SdkSettingsValues>(values);
    // This release store pairs with the acquire load in Settings(): a thread that sees the pointer
    // also sees the finished copy. Moving the unique_ptr afterwards does not change the object's
    // address, so the published pointer stays valid.
    g_published.store(copy.get(), std::memory_order_release);
    g_owned = std::move(copy);
}

// 100-nanosecond units from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;

// One second after the Unix epoch gives 621355968000000000 + 10000000 = 621355968010000000.
std::int64_t UtcTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kTicksAtUnixEpoch + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

} // namespace

const SdkSettingsValues& DataSdkManager::Settings() {
    // Built on the first call and alive until the program ends, so a reference to it can be
    // returned; the language makes this first construction safe between threads.
    static const SdkSettingsValues kFresh;
    const SdkSettingsValues* published = g_published.load(std::memory_order_acquire);
    return published ? *published : kFresh;
}

void DataSdkManager::Awake() {
    // An object that does not get the claim leaves here, so it neither publishes settings nor
    // stores an id.
    if (!ClaimInstance()) return;
    if (const SdkSettings* settings = sdkSettings.Get())
        Publish(*settings);
    else
        OvixLogger::LogError("DataSdkManager: the settings asset is missing; the defaults apply");

    // Has to be read before the id is stored, since the stored id is itself the mark of an earlier
    // open. The flag then stays true for the rest of this run.
    isFirstOpen = !engine::Prefs::HasKey(Keys::Prefs::UserId);
    if (isFirstOpen) {
        engine::Prefs::SetString(Keys::Prefs::UserId, GenerateUserId());
        engine::Prefs::Save();
    }
}

bool DataSdkManager::IsFirstOpen() {
    const DataSdkManager* instance = Instance();
    return instance && instance->isFirstOpen;
}

std::string DataSdkManager::GenerateUserId() {
    try {
        engine::SystemRandom random;
        const std::string seed = engine::SystemInfo::deviceUniqueIdentifier() + std::to_string(UtcTicks()) +
                                 std::to_string(random.Next(0, 999999));
        std::string hex = engine::Crypto::Sha256Hex(engine::Crypto::AsBytes(seed));
        // SHA-256 gives 64 hex digits, so a shorter text means that the hash failed.
        if (hex.size() < 32) return "user_id";
        // The unsigned char parameter matters: std::toupper is undefined for negative char values.
        std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return hex.substr(0, 32);
    } catch (const std::exception&) {
        // A fixed text that does not tell users apart. Awake still stores it, so the next run is
        // not taken for a first open.
        return "user_id";
    }
}

void DataSdkManager::PreloadTemplateResources() {
    DataSdkManager* instance = Instance();
    const std::string& path = Settings().SPLASH_LOADING_LITE_TEMPLATE;
    if (!instance || path.empty()) return;
    if (instance->_splashLoadingLite->Get()) return;  // the copy we made is still alive
    const SplashLoadingLite* original = engine::Resources::Load<SplashLoadingLite>(path);
    // Without a template no copy is made, and LiteSplashLoading() goes on returning null.
    if (!original) return;
    instance->_splashLoadingLite = engine::Ref<SplashLoadingLite>(engine::Instantiate(original, instance->transform()));
}

// Null without an instance, before a successful preload, or once the copy is gone, so callers have
// to check.
SplashLoadingLite* DataSdkManager::IaaSettings::LiteSplashLoading() {
    const DataSdkManager* instance = Instance();
    return instance ? instance->_splashLoadingLite->Get() : nullptr;
}

// The true passed here is the default for a missing remote value, and it is negated: no value
// gives false (keep the format), a remote false gives true (remove it).
bool DataSdkManager::IsRemoveBanner() { return !RemoteConfigManager::GetBoolean(Keys::RemoteConfig::AdBannerActive, true); }
bool DataSdkManager::IsRemoveInters() { return !RemoteConfigManager::GetBoolean(Keys::RemoteConfig::AdIntersActive, true); }
bool DataSdkManager::IsRemoveOpenAd() { return !RemoteConfigManager::GetBoolean(Keys::RemoteConfig::AdOpenadActive, true); }
bool DataSdkManager::IsRemoveNative() { return !RemoteConfigManager::GetBoolean(Keys::RemoteConfig::AdNativeActive, true); }

int DataSdkManager::Analytics::SessionTimeOut() {
    const int timeOut = Settings().SESSION_TIME_OUT;
    // 9, 0 and negative settings give 1800, while 10 stays 10.
    return timeOut < 10 ? 1800 : timeOut;
}

int DataSdkManager::UserData::AdInterstitial() { return engine::Prefs::GetInt(Keys::Prefs::UserPropAdInterstitial(), 0); }
// The setters replace the stored value and do not add to it; a caller that counts has to read, add
// and write back.
void DataSdkManager::UserData::SetAdInterstitial(int value) { engine::Prefs::SetInt(Keys::Prefs::UserPropAdInterstitial(), value); }
int DataSdkManager::UserData::AdReward() { return engine::Prefs::GetInt(Keys::Prefs::UserPropAdReward(), 0); }
void DataSdkManager::UserData::SetAdReward(int value) { engine::Prefs::SetInt(Keys::Prefs::UserPropAdReward(), value); }
int DataSdkManager::UserData::AdTotal() { return engine::Prefs::GetInt(Keys::Prefs::UserPropAdTotal(), 0); }
void DataSdkManager::UserData::SetAdTotal(int value) { engine::Prefs::SetInt(Keys::Prefs::UserPropAdTotal(), value); }
int DataSdkManager::UserData::SessionCount() { return engine::Prefs::GetInt(Keys::Prefs::UserPropSessionCount(), 0); }
void DataSdkManager::UserData::SetSessionCount(int value) { engine::Prefs::SetInt(Keys::Prefs::UserPropSessionCount(), value); }
int DataSdkManager::UserData::StepInterstitial() { return engine::Prefs::GetInt(Keys::Prefs::StepInterstitial, 0); }
void DataSdkManager::UserData::SetStepInterstitial(int value) { engine::Prefs::SetInt(Keys::Prefs::StepInterstitial, value); }
bool DataSdkManager::UserData::IsAgeConsentSubmited() { return engine::Prefs::GetInt(Keys::Prefs::AgeConsentSubmited, 0) == 1; }
void DataSdkManager::UserData::SetIsAgeConsentSubmited(bool value) {
    engine::Prefs::SetInt(Keys::Prefs::AgeConsentSubmited, value ? 1 : 0);
}

} // namespace Ovix
