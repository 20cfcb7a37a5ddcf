#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"
#include "game/core/GameMode.h"

namespace Game {

// Chooses the dance or the piano mode and shows each mode's score.
class SelectMiniGameUI : public Kivo::View {
    ENGINE_OBJECT(SelectMiniGameUI, Kivo::View, "Game", 0)

public:
    SelectMiniGameUI() = default;
    SelectMiniGameUI(const SelectMiniGameUI& other) = default;

    engine::Ref<engine::Button> BtnClose;
    engine::Ref<engine::Button> BtnPlay1;  // dance
    engine::Ref<engine::Button> BtnPlay2;  // piano
    engine::Ref<engine::Text> txtScore1;
    engine::Ref<engine::Text> txtScore2;
    engine::Ref<engine::LayoutElement> _adsLayout;

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;

    void UpdateScore();
    void OnClickClose();
    void ClickPlay1();
    void ClickPlay2();

    // "SCORE:120", or "SCORE:???" for no score yet.
    static std::string ScoreText(int score);

private:
    void PlayMode(GameMode mode);
};

} // namespace Game
