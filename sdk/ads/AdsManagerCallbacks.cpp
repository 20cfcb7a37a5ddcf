/*
 * Empties the five static event groups on an engine runtime reset, so earlier subscribers are not
 * called again.
 */
#include "sdk/ads/AdsManagerCallbacks.h"

#include "engine/base/RuntimeReset.h"

namespace Ovix {

namespace {
const engine::RuntimeResetRegistrar kReset{[] { AdsManagerCallbacks::Reset(); }};
}

void AdsManagerCallbacks::Reset() {
    Banner = {};
    OpenAd = {};
    Interstitial = {};
    Rewarded = {};
    Native = {};
}

} // namespace Ovix
