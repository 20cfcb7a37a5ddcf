#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transient.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"
#include "sdk/ads/AdTypes.h"

namespace Game {

// Offers to continue a lost run for a rewarded ad while a five-second
// countdown runs; declining or running out of time settles the run as lost,
// once per opening.
class ReviveUI : public Kivo::View {
    ENGINE_OBJECT(ReviveUI, Kivo::View, "Game", 0)

public:
    ReviveUI() = default;
    ReviveUI(const ReviveUI& other) = default;

    engine::Ref<engine::Button> btnReviveAds;
    engine::Ref<engine::Button> btnNoThanks;
    engine::Ref<engine::Text> txtCD;
    engine::Ref<engine::Image> imgFill;
    engine::Ref<engine::LayoutElement> _adsLayout;

    int rewardValue = 0;
    static constexpr int countDown = 5;
    float currentCD = 0.0f;
    engine::Transient<engine::RoutineHandle> cor_CD;
    bool isPlayInHome = false;

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;
    void Hide() override;

    void OnCountDown();
    void StopCor();
    void UpdateText(float value);
    void ClickBtnReviveAds();
    // The answer of the revive ad.
    void OnReviveAdsDone(Ovix::AdShowStatus status, bool isEarned);
    void ClickNoThanks();
    void OnRevive();
    void OnLose();

    // The run of this opening was settled as lost.
    bool IsSettled() const { return *_isSettled; }

private:
    engine::Routine CountDownRoutine();
    void Pulse();

    engine::Transient<bool> _isSettled;
    engine::Transient<bool> _isAdPending;
    engine::Transient<engine::Vector3> _textScale;
};

} // namespace Game
