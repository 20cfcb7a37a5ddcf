#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/screens/ResultScreen.h"

namespace Game {

// The result screen of a lost song; after a mini-game it also offers Replay,
// which goes back to the song list of the mode.
class LoseUI : public ResultScreen {
    ENGINE_OBJECT(LoseUI, ResultScreen, "Game", 0)

public:
    LoseUI() = default;
    LoseUI(const LoseUI& other) = default;

    engine::Ref<engine::Button> btnReplay;
    engine::Ref<engine::RectTransform> rectBtnNext;

    void Initialize(Kivo::RootUI* rootUI) override;

    void ClickReplace();
    // The button layout of a mini-game (isHome) or of a song after a makeover.
    void RefreshButton(bool isHome);

protected:
    bool IsWin() const override { return false; }
    void ResetButtons() override;
};

} // namespace Game
