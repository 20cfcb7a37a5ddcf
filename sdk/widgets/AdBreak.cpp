/*
 * Runs the ad break as one coroutine: wait an interval, check that an ad may be shown, count down
 * under a frozen clock, show it, then let the game go on. BeginBreak and EndBreak bracket each
 * break, and _isBreaking records that the pause hold is taken. Because the coroutine can be cut
 * off between the two, StopAutoAd and OnDisable look at that flag and give the hold back
 * themselves.
 */
#include "sdk/widgets/AdBreak.h"

#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/PauseHolds.h"
#include "engine/scenes/Instantiate.h"
#include "engine/text/Format.h"
#include "sdk/ads/AbstractInterstitial.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/Keys.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/widgets/AdBreakObject.h"

namespace Ovix {

namespace {

using RemoteKey = Keys::RemoteConfig;

// Used for both the eligibility check and the show call, so the two judge the same placement.
constexpr std::string_view kPlacement = "ad_break";

void DebugLog(std::string_view message) {
    if (DataSdkManager::IaaSettings::IsDebugLogEnabled()) OvixLogger::Log(message);
}

void SetOverlayVisible(AdBreakObject* overlay, bool visible) {
    if (overlay) overlay->gameObject()->SetActive(visible);
}

void SetCount(AdBreakObject* overlay, std::string_view text) {
    if (overlay) overlay->SetCountText(text);
}

} // namespace

bool AdBreak::IsActive() const {
    // The true applies when the key has no live, stored or asset value, so the remote side has to
    // switch the feature off explicitly.
    return DataSdkManager::IaaSettings::AdBreakEnable() && RemoteConfigManager::GetBoolean(RemoteKey::AdBreakActive, true) &&
           !DataSdkManager::IsRemoveInters();
}

void AdBreak::Start() {
    // Tested once, here. When it fails no overlay is made, and StartAutoAd does nothing without
    // one.
    if (!IsActive()) return;
    const std::string& path = DataSdkManager::IaaSettings::AdBreakTemplate();
    if (!path.empty()) {
        if (const AdBreakObject* prototype = engine::Resources::Load<AdBreakObject>(path)) {
            AdBreakObject* overlay = engine::Instantiate(prototype, transform());
            _adBreak = overlay;
            SetOverlayVisible(overlay, false);
        }
    }
    if (DataSdkManager::IaaSettings::AdBreakAutoStart()) StartAutoAd();
}

void AdBreak::OnDisable() {
    // Deactivation ends the loop; a countdown it cut short must not keep
    // the clock frozen.
    if (*_isBreaking) {
        _isBreaking = false;
        engine::PauseHolds::Release(*this);
        SetOverlayVisible(_adBreak.Get(), false);
    }
}

void AdBreak::StartAutoAd() {
    // The handle is cleared in StopAutoAd, so a second start in between is ignored and two loops
    // never run side by side.
    if (!_coMain->IsNull() || !_adBreak) return;
    IsPaused = false;
    _coMain = StartCoroutine(CoStartTask());
}

void AdBreak::StopAutoAd() {
    // The coroutine goes first, so it cannot reach its own EndBreak after the one below.
    StopAllCoroutines();
    _coMain = engine::RoutineHandle{};
    if (*_isBreaking) EndBreak();
    SetOverlayVisible(_adBreak.Get(), false);
    DebugLog("AdBreak: Stop");
}

float AdBreak::IntervalSeconds() {
    // The -1 marks a missing value. Anything under one second falls back to the settings: 0.5 is
    // replaced, 45 is used as it is.
    const float remote = static_cast<float>(RemoteConfigManager::GetDouble(RemoteKey::AdBreakTimeShow, -1.0));
    return remote < 1.0f ? DataSdkManager::IaaSettings::AdBreakTimeShow() : remote;
}

void AdBreak::BeginBreak() {
    AdsManager::BannerCollapsibleDeactive();
    _isBreaking = true;
    engine::PauseHolds::Take(*this);
    // Written before the overlay appears, so the "0" left by the previous break is not seen.
    SetCount(_adBreak.Get(), "3");
    SetOverlayVisible(_adBreak.Get(), true);
}

void AdBreak::EndBreak() {
    _isBreaking = false;
    engine::PauseHolds::Release(*this);
    SetOverlayVisible(_adBreak.Get(), false);
    AdsManager::BannerCollapsibleActive(DataSdkManager::IaaSettings::BannerCollTimeShow());
}

engine::Routine AdBreak::CoStartTask() {
    DebugLog("AdBreak: Start");
    const std::string unitName = DataSdkManager::IaaSettings::AdBreakAdInterName();
    const bool isUnitMissing = AdsManager::GetInterstitialByName(unitName) == nullptr;
    if (isUnitMissing || !_adBreak) {
        DebugLog(engine::Format("AdBreak: Stop [Inter {0}] [AdBreakObject {1}]", {isUnitMissing, !_adBreak}));
        co_return;
    }

    // Read once per run; a remote value that arrives later applies after the loop is stopped and
    // started again.
    const float interval = IntervalSeconds();
    engine::Ref<AdBreak> self = this;
    while (true) {
        // Waits in game time, so time spent with the clock frozen does not count towards the
        // interval.
        co_yield engine::WaitForSeconds(interval);
        if (IsPaused) continue;

        // The unit is looked up again each time: the network owns it.
        const auto eligibility = AdsManager::IsCanShowInterstitial(kPlacement);
        AbstractInterstitial* unit = AdsManager::GetInterstitialByName(unitName);
        const bool isReady = unit && unit->IsReadyToShow();
        // A refusal is not retried soon: the loop waits another full interval.
        if (!eligibility || !isReady) {
            DebugLog(engine::Format("AdBreak: [Loaded {0}] {1}", {isReady, eligibility.checkList}));
            continue;
        }

        BeginBreak();
        // Real time is needed here, since BeginBreak has stopped the game clock and a game-time
        // wait would not end.
        co_yield engine::WaitForSecondsRealtime(kCountdownStep);
        SetCount(_adBreak.Get(), "2");
        co_yield engine::WaitForSecondsRealtime(kCountdownStep);
        SetCount(_adBreak.Get(), "1");
        co_yield engine::WaitForSecondsRealtime(kCountdownStep);
        SetCount(_adBreak.Get(), "0");

        // Cleared before the call, so a callback that runs inside it is not overwritten.
        _isShowDone = false;
        AdsManager::ShowInterstitial(std::string(kPlacement), [self](AdShowStatus) {
            if (AdBreak* adBreak = self.Get()) adBreak->_isShowDone = true;
        });
        // At most 3.0 / 0.25 = 12 checks, so a callback that never comes holds the game for about
        // three seconds more. The status is not looked at: any report ends the wait.
        for (float remaining = kShowWait; !*_isShowDone && remaining > 0.0f; remaining -= kCheckStep) {
            co_yield engine::WaitForSecondsRealtime(kCheckStep);
        }
        EndBreak();
    }
}

} // namespace Ovix
