#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/controls/Button.h"
#include "game/screens/ResultScreen.h"
#include "sdk/ads/AdTypes.h"

namespace Game {

// The result screen of a won song; a rewarded ad triples the payout.
class WinUI : public ResultScreen {
    ENGINE_OBJECT(WinUI, ResultScreen, "Game", 0)

public:
    WinUI() = default;
    WinUI(const WinUI& other) = default;

    engine::Ref<engine::Button> btnRewardAds;
    static constexpr int rewardMulti = 3;
    // Local x of btnNext as authored; btnHome sits at its opposite.
    float posInitButton = 0.0f;

    void Initialize(Kivo::RootUI* rootUI) override;

    void ClickBtnRewardAds();
    // The answer of the triple-reward ad.
    void OnRewardAdsDone(Ovix::AdShowStatus status, bool isEarned);
    // Home to -target and Next to +target over `duration` seconds with an
    // overshooting ease; 0 places them at once.
    void UpdateSideButton(float target, float duration);

protected:
    bool IsWin() const override { return true; }
    void ResetButtons() override;
};

} // namespace Game
