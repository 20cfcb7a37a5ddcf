#pragma once

#include <functional>

#include "sdk/ads/FullScreenAdUnit.h"

namespace Ovix {

// The base of every network's app-open unit.
class AbstractOpenAd : public FullScreenAdUnit<std::function<void(AdShowStatus)>> {
public:
    using FullScreenAdUnit::FullScreenAdUnit;

protected:
    float TimeExpiredSec() const override { return 14400.0f; }
};

} // namespace Ovix
