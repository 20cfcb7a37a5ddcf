/*
 * Lets the player pick the dance or the piano mode, then hands over to the song list. Opening
 * swaps the bottom MREC for the top one and refreshes both score labels; closing swaps the MRECs
 * back and returns to what lies beneath. Both play buttons end in PlayMode, which stores the mode
 * in GameManager before the song list opens.
 */
#include "game/screens/SelectMiniGameUI.h"

#include "engine/core/EnumRegistry.h"
#include "engine/text/Format.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/Const.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/core/TrackingData.h"
#include "game/screens/HomeUI.h"
#include "game/screens/SelectMusicUI.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/services/AnalyticsManager.h"

namespace Game {

namespace {

constexpr const char* kMrecPlacement = "select_minigame";
constexpr const char* kHomeMrecPlacement = "home";

// An unassigned button is skipped. The listener keeps the raw screen pointer, so the screen has to
// live as long as its buttons can be clicked.
void OnClick(const engine::Ref<engine::Button>& button, SelectMiniGameUI* screen, void (SelectMiniGameUI::*action)()) {
    if (engine::Button* live = button.Get()) live->onClick().AddListener([screen, action] { (screen->*action)(); });
}

} // namespace

void SelectMiniGameUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    OnClick(BtnClose, this, &SelectMiniGameUI::OnClickClose);
    OnClick(BtnPlay1, this, &SelectMiniGameUI::ClickPlay1);
    OnClick(BtnPlay2, this, &SelectMiniGameUI::ClickPlay2);
}

void SelectMiniGameUI::Open(const engine::Args& data) {
    Ovix::AdsManager::HideMRec(GameUtils::AdMrecBottomName);
    Ovix::AdsManager::ShowMRec(kMrecPlacement, GameUtils::AdMrecTopName);
    Kivo::View::Open(data);
    UpdateScore();
    // With banners removed the spacer drops out of the layout, so no gap is kept for an ad.
    if (engine::LayoutElement* spacer = _adsLayout.Get()) spacer->SetIgnoreLayout(Ovix::DataSdkManager::IsRemoveBanner());
}

std::string SelectMiniGameUI::ScoreText(int score) {
    // Zero stands for "never scored", so a run that really ended on 0 shows the question marks
    // too.
    if (score != 0) return engine::Format("{0}:{1}", Const::GameText::Score, score);
    return std::string(Const::GameText::Score) + ":???";
}

void SelectMiniGameUI::UpdateScore() {
    if (engine::Text* dance = txtScore1.Get()) dance->SetText(ScoreText(GameData::Score(GameMode::MusicDance)));
    if (engine::Text* piano = txtScore2.Get()) piano->SetText(ScoreText(GameData::Score(GameMode::Piano)));
}

void SelectMiniGameUI::OnClickClose() {
    Ovix::AdsManager::HideMRec(GameUtils::AdMrecTopName);
    Ovix::AdsManager::ShowMRec(kHomeMrecPlacement, GameUtils::AdMrecBottomName);
    Hide();
}

void SelectMiniGameUI::ClickPlay1() { PlayMode(GameMode::MusicDance); }
void SelectMiniGameUI::ClickPlay2() { PlayMode(GameMode::Piano); }

void SelectMiniGameUI::PlayMode(GameMode mode) {
    // The mode and its analytics event come before the song list opens, so whatever the list
    // starts already finds the chosen mode.
    GameManager::Instance()->SetGameMode(mode);
    Ovix::AnalyticsManager::LogEvent(TrackingData::MiniGame::mini_game_select,
                                     std::string(TrackingData::Params::Name), engine::Enum<GameMode>::ToString(mode));
    if (Kivo::UIManager* ui = Kivo::Main::UI()) {
        // Opening the song list also hides the top MREC, which is why this path does not do it as
        // OnClickClose does.
        ui->Open<SelectMusicUI>();
        if (HomeUI* home = ui->Get<HomeUI>(true)) home->Hide();
    }
    Hide();
}

} // namespace Game
