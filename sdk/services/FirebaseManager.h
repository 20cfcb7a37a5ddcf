#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/core/CallbackList.h"
#include "sdk/core/EventParams.h"
#include "sdk/core/TriState.h"

namespace engine::outside {
class AnalyticsService;
}

namespace Ovix {

// An event held until the analytics service is ready, with the numbers flag
// of its logging call, so held numbers go out as numbers.
struct QueuedEvent {
    std::string EventName;
    ParamDictionary Params;
    bool isParamHasNumber = false;
};

// The wrapper of the analytics service (with its crash reporter). It waits
// for the service's dependency check, holds events until the main thread
// has seen the service ready, and converts parameters.
class FirebaseManager : public engine::Behaviour {
    ENGINE_OBJECT(FirebaseManager, engine::Behaviour, "Ovix", 0)

public:
    static constexpr std::size_t LimitLengthParamValue = 65;
    static constexpr std::size_t LimitQueuedEvents = 100;

    FirebaseManager();
    FirebaseManager(const FirebaseManager& other);

    // Unset until the dependency check answered; written on the service's
    // thread.
    std::optional<bool> IsInitialized() const;
    CallbackList& OnInitialized();

    void Initialize(std::function<void()> onInitialized);
    // Main thread.
    void LogEvent(std::string_view eventName, const ParamDictionary& paramValues, bool isParamHasNumber);
    void LogEvent(std::string_view eventName, std::string paramName, ParamValue paramValue, bool isParamHasNumber);
    void LogAdRevenue(double revenue, std::string_view currency, AdNetwork adPlatform, std::string_view adSource,
                      std::string_view adUnit, std::string_view adFormat);
    void SetUserProperty(std::string_view name, std::string_view value);

    // A text longer than 65 characters loses its surrounding white space and
    // is cut to at most 64 characters; shorter texts stay as they are.
    static std::string TrimParamValue(const std::string& text);

private:
    struct Shared;

    static void PostCompletion(bool succeeded, engine::Ref<FirebaseManager> self);
    void SendQueuedEvents();

    std::shared_ptr<Shared> _shared;
    std::vector<QueuedEvent> _queuedEvents;
    // Set on the main thread inside the posted completion, before the held
    // events go: until then new events queue behind the held ones.
    bool _readyOnMainThread = false;
};

} // namespace Ovix
