#pragma once

#include <functional>
#include <optional>

#include "sdk/core/AdUnitConfig.h"
#include "sdk/core/CallbackList.h"
#include "sdk/core/PersistentSingleton.h"
#include "sdk/core/TriState.h"

namespace Ovix {

// The SDK's ad facade. Start-up calls Initialize; until the networks are
// wired in, initialising reports the ads as not ready.
class AdsManager : public PersistentSingleton<AdsManager> {
    ENGINE_OBJECT(AdsManager, PersistentSingleton<AdsManager>, "Ovix", 0)

public:
    static std::optional<bool> IsInitialized();
    static CallbackList& OnInitialized();

    void Initialize(std::function<void()> onInitialized);

    // The strip drawn behind a banner; nothing is drawn yet.
    static void ShowBannerBg(AdUnitSize size, AdUnitPosition position);
    static void HideBannerBg();
};

} // namespace Ovix
