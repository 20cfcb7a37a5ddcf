#pragma once

#include <atomic>
#include <functional>

#include "sdk/ads/FullScreenAdUnit.h"

namespace Ovix {

// The base of every network's rewarded unit. The network reports the reward
// on its own thread, hence the atomic mark.
class AbstractRewarded : public FullScreenAdUnit<std::function<void(AdShowStatus, bool)>> {
public:
    using FullScreenAdUnit::FullScreenAdUnit;

    std::atomic<bool> IsCanClaimReward{false};

    // A rewarded unit also forgets the reward mark and the ad's source.
    void Reset() override {
        IsCanClaimReward.store(false);
        AdSourceName.store({});
        FullScreenAdUnit::Reset();
    }

protected:
    float TimeExpiredSec() const override { return 3600.0f; }
};

} // namespace Ovix
