#pragma once

#include <string>
#include <utility>

#include "engine/core/RoutineHandle.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/core/AdUnitConfig.h"
#include "sdk/core/AtomicText.h"

namespace Ovix {

// Marks a unit time that is not set.
inline constexpr float kAdTimeNotSet = -99999.0f;

// The load timing rules every kind of unit shares.
namespace AdUnitTiming {
// Seconds since the load started, or the network's own figure when no start
// is known or the clock says none has passed.
inline float LoadedDuration(float requestTime, float timeLoadAdNetwork) {
    if (requestTime == kAdTimeNotSet) return timeLoadAdNetwork;
    const float elapsed = engine::Time::realtimeSinceStartup() - requestTime;
    return elapsed > 0.0f ? elapsed : timeLoadAdNetwork;
}
// A load in flight strictly longer than the time-out counts as lost.
inline bool IsLoadLost(float requestTime, float timeOutSec) {
    return engine::Time::realtimeSinceStartup() - requestTime > timeOutSec;
}
} // namespace AdUnitTiming

// The state the SDK keeps for one configured full-screen ad unit: its load
// status, its request, expiry and show times, the placement of the latest
// show and the caller's callback waiting for the show's end. Times are
// seconds of the real-time clock since start-up. Units live on the main
// thread; only AdSourceName (and a rewarded unit's reward mark) is written
// from the network's thread.
//
// ShowDone is the caller's callback type of a show: (AdShowStatus), or for
// rewarded ads (AdShowStatus, bool reward earned).
template <class ShowDone>
class FullScreenAdUnit {
public:
    // The fields start as Reset leaves them, without calling DestroyAd: a
    // new unit holds no network ad, and the concrete class is not built yet.
    explicit FullScreenAdUnit(AdUnitConfig config) : Config(std::move(config)) {}
    virtual ~FullScreenAdUnit() = default;
    FullScreenAdUnit(const FullScreenAdUnit&) = delete;
    FullScreenAdUnit& operator=(const FullScreenAdUnit&) = delete;

    const AdUnitConfig Config;
    AdStatus Status = AdStatus::NotLoaded;
    float RequestTime = kAdTimeNotSet;
    float ExpiredTime = kAdTimeNotSet;
    float ShowingTime = kAdTimeNotSet;
    std::string Placement;
    int LoadedRetryAttempts = 0;
    engine::RoutineHandle CoTryReloadAd;
    ShowDone OnAdShowDone;
    bool IsWaitingLoadToShow = false;
    AtomicText AdSourceName;

    // Whether the unit holds an ad the network can show now.
    virtual bool IsReadyToShow() = 0;
    // Releases the network's ad object of this unit, if the network keeps one.
    virtual void DestroyAd() = 0;

    // Back to "no ad": placement, retry count, the scheduled retry and the
    // wait-to-show mark survive.
    virtual void Reset() {
        Status = AdStatus::NotLoaded;
        ShowingTime = kAdTimeNotSet;
        RequestTime = kAdTimeNotSet;
        ExpiredTime = kAdTimeNotSet;
        OnAdShowDone = nullptr;
        DestroyAd();
    }

    // A load that stayed unanswered past the time-out counts as lost: the
    // unit goes back to NotLoaded and the answer is true.
    bool UpdateStatusLoading() {
        if (Status != AdStatus::Loading) return false;
        if (!AdUnitTiming::IsLoadLost(RequestTime, TimeOutLoadSec())) return false;
        Status = AdStatus::NotLoaded;
        return true;
    }

    void SetExpiredTime() { ExpiredTime = engine::Time::realtimeSinceStartup() + TimeExpiredSec(); }

    // Seconds since the load started, or the network's own figure when no
    // start is known or the clock says none has passed.
    float GetLoadedDuration(float timeLoadAdNetwork) const {
        if (RequestTime == kAdTimeNotSet) return timeLoadAdNetwork;
        const float elapsed = engine::Time::realtimeSinceStartup() - RequestTime;
        return elapsed > 0.0f ? elapsed : timeLoadAdNetwork;
    }

    Ovix::AdData AdData() const { return {Placement, Config.AdUnitIdAndroid, Config.Type, AdSourceName.load()}; }

protected:
    // How long a loaded ad counts as ready.
    virtual float TimeExpiredSec() const = 0;
    // After how long a load in flight counts as stuck.
    virtual float TimeOutLoadSec() const { return 120.0f; }
};

} // namespace Ovix
