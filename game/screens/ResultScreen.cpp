/*
 * Runs the result screen from opening to exit, with IsWin choosing the sound, ad placement,
 * animation and logged outcome. Open takes in the run's data, re-arms the payment, and then
 * refreshes the buttons, character and tracking from it. Both exits here call GetReward before
 * they navigate, so the coins are paid whichever way the player leaves.
 */
#include "game/screens/ResultScreen.h"

#include <string>

#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/core/RigUtility.h"
#include "game/core/SoundID.h"
#include "game/makeover/SO_AnimData.h"
#include "game/screens/HomeUI.h"
#include "game/screens/RunTracking.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"

namespace Game {

namespace {

constexpr int kCoinsFlying = 20;
constexpr int kBaseForResults = 0;
constexpr int kWinAnim = 2;
constexpr int kLoseAnim = 3;

void PlayOnce(SoundID id) {
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->Play(SoundName(id));
}

} // namespace

void ResultScreen::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    if (engine::Button* home = btnHome.Get()) home->onClick().AddListener([this] { ClickBtnHome(); });
    if (engine::Button* next = btnNext.Get()) next->onClick().AddListener([this] { ClickNext(); });
}

void ResultScreen::Open(const engine::Args& data) {
    const char* placement = IsWin() ? "win" : "lose";
    Ovix::AdsManager::HideAllBanner();
    Ovix::AdsManager::ShowMRec(placement, GameUtils::AdMrecTopName);
    Kivo::View::Open(data);
    // Both values must be in place before the steps below: the reward text, ResetButtons,
    // RefreshRig and Tracking all read them.
    if (auto coins = data.Get<int>(0)) rewardValue = *coins;
    if (auto inHome = data.Get<bool>(1)) isPlayInHome = *inHome;
    PlayOnce(IsWin() ? SoundID::music_win : SoundID::music_lose);
    if (engine::Text* reward = txtReward.Get()) reward->SetText(std::to_string(rewardValue));
    // The screen object can be opened again, so each opening has to allow its own payment.
    isGetReward = false;
    ResetButtons();
    RefreshRig();
    Tracking(isPlayInHome);
    // With banners removed the spacer drops out of the layout and leaves no gap.
    if (engine::LayoutElement* spacer = _adsLayout.Get()) spacer->SetIgnoreLayout(Ovix::DataSdkManager::IsRemoveBanner());
    Ovix::AdsManager::ShowInterstitial(placement);
}

void ResultScreen::Hide() {
    Kivo::View::Hide();
    Ovix::AdsManager::AdBreakResume();
}

void ResultScreen::ClickBtnHome() {
    GetReward(1);
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<HomeUI>();
    Hide();
}

void ResultScreen::ClickNext() {
    GetReward(1);
    GameManager* game = GameManager::Instance();
    // Only a run started as a mini-game goes on to another one. In the other cases the mode is set
    // to MakeOver before SelectGame, so a song played after a makeover leads to the next makeover.
    if (game->GameMode != GameMode::MakeOver && isPlayInHome) {
        game->SelectMiniGame();
    } else {
        game->GameMode = GameMode::MakeOver;
        game->SelectGame();
    }
    Hide();
}

void ResultScreen::GetReward(int multi) {
    // The flag is set before anything is published, so a repeated press or a nested call finds the
    // reward already paid.
    if (isGetReward) return;
    isGetReward = true;
    const int coins = GameData::Coin();
    AddCoinGameEvent coinEvent;
    coinEvent.preCoin = coins;
    // With 100 coins, a reward of 30 and multi 1 the event runs from 100 to 130, and AddCoin below
    // adds the same 30 to the stored balance.
    coinEvent.targetCoin = coins + multi * rewardValue;
    coinEvent.AddCoinEffect = true;
    if (engine::Text* reward = txtReward.Get()) coinEvent.PointSpawm = engine::Ref<engine::Transform>(reward->transform());
    coinEvent.numCoin = kCoinsFlying;
    if (Kivo::EventBusManager* bus = Kivo::Main::Event()) bus->Publish(coinEvent);
    PlayOnce(SoundID::ui_coin_receive);
    GameData::AddCoin(multi * rewardValue);
}

void ResultScreen::RefreshRig() {
    engine::UISkeleton* character = skel.Get();
    if (!character) return;
    RigUtility::SetSkin(character, isPlayInHome ? GameData::GetSelectedSkins() : GameData::GetCurrentSkin());
    DataManager* data = DataManager::Instance();
    const SO_AnimData* anims = data ? data->AnimData.Get() : nullptr;
    if (anims)
        RigUtility::PlayAnim(character, anims->GetRandomAnim(kBaseForResults, IsWin() ? kWinAnim : kLoseAnim), true, 0,
                             1.0f);
}

void ResultScreen::Tracking(bool isMiniGame) { RunTracking::LogResult(isMiniGame, IsWin()); }

} // namespace Game
