#pragma once

#include <string>
#include <utility>

#include "engine/core/RoutineHandle.h"
#include "engine/math/Vector2.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdViewOptions.h"
#include "sdk/ads/FullScreenAdUnit.h"
#include "sdk/core/AdUnitConfig.h"
#include "sdk/core/AtomicText.h"

namespace Ovix {

// The state the SDK keeps for one banner or MREC unit (an MREC is a unit
// whose configured size is MREC). The view stays on screen until hidden.
class AbstractBanner {
public:
    explicit AbstractBanner(AdUnitConfig config)
        : Config(std::move(config)), CurrentAdViewOptions(AdViewOptionsDefault()) {}
    virtual ~AbstractBanner() = default;
    AbstractBanner(const AbstractBanner&) = delete;
    AbstractBanner& operator=(const AbstractBanner&) = delete;

    const AdUnitConfig Config;
    AdStatus LoadStatus = AdStatus::NotLoaded;
    float RequestTime = kAdTimeNotSet;
    std::string Placement;
    int LoadedRetryAttempts = 0;
    engine::RoutineHandle CoTryReloadAd;
    // The unit is wanted on screen.
    bool IsShowing = false;
    // The network's view is on screen now; adapters clear it when they create a view.
    bool IsBannerViewShowed = true;
    AdViewOptions CurrentAdViewOptions;
    bool IsNewAdViewRequired = true;
    AtomicText AdSourceName;

    virtual float TimeOutLoadSec() const { return 60.0f; }
    virtual bool IsReadyToShow() = 0;
    virtual void SetAutoRefresh(bool isActive) = 0;
    virtual void DestroyAd() = 0;

    // A view created with other options must be created anew before it shows.
    void UpdateAdView(const AdViewOptions& options) {
        IsNewAdViewRequired = !options.Equals(CurrentAdViewOptions);
        if (IsNewAdViewRequired) CurrentAdViewOptions = options;
    }
    void ResetAdView() { UpdateAdView(AdViewOptionsDefault()); }
    // A load unanswered past the time-out counts as lost (back to NotLoaded, true).
    bool UpdateStatusLoading();
    float GetLoadedDuration(float timeLoadAdNetwork) const;
    // The MREC view's top-left corner in pixels (origin top-left, y down),
    // kept inside the safe area when the unit asks for it.
    engine::Vector2 GetMRecCustomPosition() const;
    bool IsMRec() const { return Config.Size == AdUnitSize::MREC; }

    AdViewOptions AdViewOptionsDefault() const { return {Config.Position, Config.X, Config.Y, Config.IsCollapsible}; }
    Ovix::AdData AdData() const { return {Placement, Config.AdUnitIdAndroid, Config.Type, AdSourceName.load()}; }
};

} // namespace Ovix
