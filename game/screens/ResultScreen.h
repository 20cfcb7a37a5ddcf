#pragma once

#include "engine/core/Ref.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"

namespace Game {

// What the win and the lose screen share: opened with [coins, isPlayInHome]
// (absent data keeps the previous values), they show the coins of the run,
// pay them once, show the character, log the end of the run and lead home or
// on to the next song or makeover.
class ResultScreen : public Kivo::View {
    ENGINE_OBJECT(ResultScreen, Kivo::View, "Game", 0)

public:
    ResultScreen() = default;
    ResultScreen(const ResultScreen& other) = default;

    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Text> txtReward;
    engine::Ref<engine::UISkeleton> skel;
    engine::Ref<engine::LayoutElement> _adsLayout;

    int rewardValue = 0;
    bool isGetReward = false;
    bool isPlayInHome = false;

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;
    // Also resumes the ad breaks paused when the song was set up.
    void Hide() override;

    void ClickBtnHome();
    void ClickNext();
    // Pays `multi` times the coins of the run, once per opening.
    void GetReward(int multi);
    void RefreshRig();
    void Tracking(bool isMiniGame);

protected:
    virtual bool IsWin() const { return true; }
    // The screen's own buttons at each opening.
    virtual void ResetButtons() {}
};

} // namespace Game
