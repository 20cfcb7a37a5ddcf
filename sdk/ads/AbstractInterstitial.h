#pragma once

#include <functional>

#include "sdk/ads/FullScreenAdUnit.h"

namespace Ovix {

// The base of every network's interstitial unit.
class AbstractInterstitial : public FullScreenAdUnit<std::function<void(AdShowStatus)>> {
public:
    using FullScreenAdUnit::FullScreenAdUnit;

protected:
    float TimeExpiredSec() const override { return 3600.0f; }
};

} // namespace Ovix
