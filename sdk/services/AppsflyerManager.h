#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/core/CallbackList.h"
#include "sdk/core/EventParams.h"

namespace Ovix {

// The attribution wrapper. It calls no outside service: its start reports
// failure at once and its events go nowhere.
class AppsflyerManager : public engine::Behaviour {
    ENGINE_OBJECT(AppsflyerManager, engine::Behaviour, "Ovix", 0)

public:
    AppsflyerManager() = default;
    AppsflyerManager(const AppsflyerManager& other) : engine::Behaviour(other) {}

    std::optional<bool> IsInitialized;
    std::optional<bool> IsStarted;
    CallbackList OnInitialized;
    CallbackList OnStartSuccess;

    void Initialize(std::function<void()> onInitialized, std::function<void()> onStartSuccess);
    void LogEvent(std::string_view, const ParamDictionary&) {}
    void LogEvent(std::string_view, std::string_view, const ParamValue&) {}
    void LogAdRevenue(std::string_view, AdNetwork, double, std::string_view, std::string_view, std::string_view,
                      std::string_view, std::string_view) {}
};

} // namespace Ovix
