/*
 * Keeps the load state of one native ad unit and leaves readiness and destruction to the derived
 * class. Status and RequestTime belong together: the time counts only while Status is Loading, and
 * Reset puts both back before it calls DestroyAd.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/core/RoutineHandle.h"
#include "sdk/ads/FullScreenAdUnit.h"

namespace Ovix {

// The base of a native ad unit. No network creates one yet.
class AbstractNativeAd {
public:
    // Starts as Reset leaves it, without reaching the derived DestroyAd.
    explicit AbstractNativeAd(AdUnitConfig config) : Config(std::move(config)) {}
    virtual ~AbstractNativeAd() = default;
    AbstractNativeAd(const AbstractNativeAd&) = delete;
    AbstractNativeAd& operator=(const AbstractNativeAd&) = delete;

    const AdUnitConfig Config;
    AdStatus Status = AdStatus::NotLoaded;
    float RequestTime = kAdTimeNotSet;
    std::string Placement;
    int LoadedRetryAttempts = 0;
    engine::RoutineHandle CoTryReloadAd;
    std::string AdSourceName;

    virtual float TimeOutLoadSec() const { return 120.0f; }
    virtual bool IsReadyToShow() = 0;
    virtual void DestroyAd() = 0;

    // Placement, the retry count and the retry handle stay as they are. DestroyAd runs last, so a
    // derived class already sees NotLoaded there.
    void Reset() {
        Status = AdStatus::NotLoaded;
        RequestTime = kAdTimeNotSet;
        DestroyAd();
    }
    // True only on the call that turns Loading into NotLoaded, so one lost load is reported once.
    bool UpdateStatusLoading() {
        if (Status != AdStatus::Loading) return false;
        if (!AdUnitTiming::IsLoadLost(RequestTime, TimeOutLoadSec())) return false;
        Status = AdStatus::NotLoaded;
        return true;
    }
    float GetLoadedDuration(float timeLoadAdNetwork) const { return AdUnitTiming::LoadedDuration(RequestTime, timeLoadAdNetwork); }
    Ovix::AdData AdData() const { return {Placement, Config.AdUnitIdAndroid, Config.Type, std::string()}; }
};

} // namespace Ovix
