/*
 * Adds Replay and a two-way button layout to the shared result screen. ResultScreen::Open stores
 * isPlayInHome before it calls ResetButtons, so the layout follows the run just lost.
 */
#include "game/screens/LoseUI.h"

#include "framework/kernel/Main.h"
#include "framework/presentation/sound/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/rhythm/MusicDanceUI.h"

namespace Game {

namespace {

constexpr engine::Vector2 kNextSizeMiniGame{250.0f, 123.0f};
constexpr engine::Vector2 kNextSizeMakeOver{205.0f, 123.0f};

// x as given, y kept, z 0.
void PlaceX(const engine::Ref<engine::Button>& button, float x) {
    engine::Button* live = button.Get();
    if (!live) return;
    const engine::Vector3 position = live->transform()->localPosition();
    live->transform()->SetLocalPosition(engine::Vector3(x, position.y, 0.0f));
}

} // namespace

void LoseUI::Initialize(Kivo::RootUI* rootUI) {
    ResultScreen::Initialize(rootUI);
    if (engine::Button* replay = btnReplay.Get()) replay->onClick().AddListener([this] { ClickReplace(); });
}

void LoseUI::ResetButtons() {
    if (MusicDanceUI* hud = MusicDanceUI::Find()) hud->Hide();
    RefreshButton(isPlayInHome);
}

void LoseUI::ClickReplace() {
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->StopAll();
    // Pays before leaving; GetReward ignores the call if this opening has already paid.
    GetReward(1);
    GameManager* game = GameManager::Instance();
    if (game->GameMode != GameMode::MakeOver)
        game->SelectMiniGame();
    else
        game->SelectGame();
    Hide();
}

void LoseUI::RefreshButton(bool isHome) {
    if (engine::RectTransform* next = rectBtnNext.Get()) next->SetSizeDelta(isHome ? kNextSizeMiniGame : kNextSizeMakeOver);
    // With Replay shown, Home moves out to -272 and Next takes the middle at 0. Without it the two
    // stand evenly about the centre, at -125 and 125.
    PlaceX(btnHome, isHome ? -272.0f : -125.0f);
    PlaceX(btnNext, isHome ? 0.0f : 125.0f);
    if (engine::Button* replay = btnReplay.Get()) replay->gameObject()->SetActive(isHome);
}

} // namespace Game
