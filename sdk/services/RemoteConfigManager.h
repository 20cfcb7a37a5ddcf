#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/outside/RemoteConfigService.h"
#include "sdk/core/PersistentSingleton.h"
#include "sdk/core/TriState.h"

namespace Ovix {

class FirebaseManager;
class RemoteConfigDefaultSettings;

// Remote switches and numbers. Typed defaults come from the defaults asset;
// once the analytics service is ready the values are fetched and activated,
// and every value is copied to the stored preferences ("ov_rc_" + key) for
// the next launch. The getters answer at once, main thread only: the live
// value when the service knows the key, else the stored copy, else the
// asset default, else the caller's default.
class RemoteConfigManager : public PersistentSingleton<RemoteConfigManager> {
    ENGINE_OBJECT(RemoteConfigManager, PersistentSingleton<RemoteConfigManager>, "Ovix", 0)

public:
    engine::Ref<FirebaseManager> firebaseManager;
    engine::Ref<RemoteConfigDefaultSettings> defaultValues;

    // Unset until the first fetch cycle ended; then true after activation,
    // false on any failure. Written on the service's thread.
    static std::optional<bool> IsInitialized();
    // Raised once, on the main thread, when the first fetch cycle ended.
    static engine::Event<>& OnInitialized();

    void Initialize(std::function<void()> onInitialized);

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static std::int64_t GetLong(std::string_view key, std::optional<std::int64_t> defaultValue = std::nullopt);
    static double GetDouble(std::string_view key, std::optional<double> defaultValue = std::nullopt);
    static bool GetBoolean(std::string_view key, std::optional<bool> defaultValue = std::nullopt);

protected:
    void Awake() override;

private:
    void BuildDefaults();
    void ContinueAfterAnalytics();
    static void PostCompletion(engine::Ref<RemoteConfigManager> self);
    void CompletionStep();
    const engine::outside::RemoteDefault* FindDefault(std::string_view key) const;
    // The live text when ready and the service knows the key.
    std::optional<std::string> LiveText(std::string_view key) const;

    std::map<std::string, engine::outside::RemoteDefault, std::less<>> valDefaults;
    std::vector<std::string> _defaultOrder;  // keys in asset order
    std::shared_ptr<engine::outside::RemoteConfigService> remoteConfig;
    bool _completed = false;
};

} // namespace Ovix
