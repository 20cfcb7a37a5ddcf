#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transient.h"

namespace Ovix {

class AdBreakObject;

// Shows an interstitial at a fixed interval of game time, announced by a
// three-second countdown during which the game clock stands still. The
// facade drives it: start, stop, and a pause switch that skips the check at
// the end of each interval while a music mode runs.
//
// The countdown freezes the clock with a pause hold of this component, so
// it never restores a running clock behind another overlay and never
// unpauses a game that was paused meanwhile.
class AdBreak : public engine::Behaviour {
    ENGINE_OBJECT(AdBreak, engine::Behaviour, "Ovix", 0)

public:
    // The countdown overlay, made from ADBREAK_TEMPLATE when the component
    // starts; none when the feature is off or the template is missing.
    engine::Ref<AdBreakObject> _adBreak;
    // The running loop; null when none was started or after StopAutoAd.
    engine::Transient<engine::RoutineHandle> _coMain;
    // While set, the end of an interval tests nothing; the interval runs on.
    bool IsPaused = false;

    AdBreak() = default;
    AdBreak(const AdBreak& other) = default;

    // ADBREAK_ENABLE on, remote "ad_break_active" true and interstitials
    // not switched off.
    bool IsActive() const;

    // Starts the loop unless one was started already or there is no overlay.
    void StartAutoAd();
    // Stops the loop. A break in progress ends as it would after its ad:
    // the clock runs again and the collapsible MREC cycle restarts.
    void StopAutoAd();

    // Check step of the wait for the ad's end, and the longest wait.
    static constexpr float kCheckStep = 0.25f;
    static constexpr float kShowWait = 3.0f;
    static constexpr float kCountdownStep = 1.0f;

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine CoStartTask();
    // The interval from remote configuration, or the settings' fallback.
    static float IntervalSeconds();
    void BeginBreak();
    void EndBreak();

    engine::Transient<bool> _isBreaking;
    engine::Transient<bool> _isShowDone;
};

} // namespace Ovix
