/*
 * Sets up the home screen on each opening and leads from it to the other screens. Initialize binds
 * the buttons and records where the Play button was laid out, which UpdateUI needs on every later
 * opening. Open drops the current game, silences old sounds, refreshes the character and the
 * first-run hint, starts the menu music, shows ads if allowed and schedules ShowRate. The hint and
 * the rating check both depend on the makeover play count in GameData.
 */
#include "game/screens/HomeUI.h"

#include <cstdint>
#include <limits>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/platform/Screen.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/core/RigUtility.h"
#include "game/core/SoundID.h"
#include "game/core/TrackingData.h"
#include "game/makeover/CollectionUI.h"
#include "game/makeover/SO_AnimData.h"
#include "game/screens/BindClick.h"
#include "game/screens/CoinUI.h"
#include "game/screens/RateUI.h"
#include "game/screens/SelectMiniGameUI.h"
#include "game/screens/SettingUI.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/RemoteConfigManager.h"

// Open passes the method to Invoke as the string kShowRate, so this registration, the method's
// name and that constant have to agree.
ENGINE_METHOD(Game::HomeUI, ShowRate);

namespace Game {

namespace {

constexpr const char* kShowRate = "ShowRate";
constexpr float kShowRateDelay = 1.0f;
constexpr const char* kInterstitialPlacement = "back_home";
constexpr const char* kMrecPlacement = "home";
constexpr const char* kRemoteLevelShowRating = "level_show_ratting";
constexpr std::int64_t kRemoteLevelDefault = 1;
constexpr float kMenuVolume = 0.8f;
constexpr float kPlayYWithoutBanner = -400.0f;
constexpr float kPlayYOnShortScreen = -100.0f;
constexpr int kShortScreenHeight = 1400;
constexpr int kBaseForHome = 0;
constexpr int kWinAnim = 2;

void LogHomeButton(std::string_view eventName) { Ovix::AnalyticsManager::LogEvent(eventName, Ovix::ParamDictionary{}); }

} // namespace

void HomeUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    BindClick(_btnPlay, this, &HomeUI::OnClickPlay);
    BindClick(_btnSetting, this, &HomeUI::OnClickSetting);
    BindClick(_btnMiniGame, this, &HomeUI::OnClickMiniGame);
    BindClick(_btnCollection, this, &HomeUI::OnClickCollection);
    if (engine::Button* play = _btnPlay.Get()) {
        // The cast gives null if the button has no RectTransform; the stored reference is then
        // empty and UpdateUI leaves the button alone.
        auto* rect = dynamic_cast<engine::RectTransform*>(play->transform());
        *_btnPlayRect = engine::Ref<engine::RectTransform>(rect);
        // Taken once, before UpdateUI first moves the button; a later reading would record the
        // moved position as the authored one.
        if (rect) *_btnPlayPosOrg = rect->anchoredPosition();
    }
}

void HomeUI::Open(const engine::Args& data) {
    Kivo::View::Open(data);
    GameManager::Instance()->DestroyCurrentGame();
    Kivo::UIManager* ui = Kivo::Main::UI();
    if (ui) ui->Open<CoinUI>();
    Kivo::SoundManager* sound = Kivo::Main::Sound();
    // Has to come before the menu music is played below, or it would stop that too.
    if (sound) sound->StopAll();
    RefreshAnim();
    ShowTuttorial();
    if (sound) {
        const SoundID menu = engine::Random::Value() > 0.5f ? SoundID::music_menu_2 : SoundID::music_menu_1;
        const Kivo::VolumeFade volume(0.0f, kMenuVolume, 0.0f);
        sound->Play(SoundName(menu), &volume, 0.0f, true);
    }
    UpdateUI();
    if (IsCanShowAd) {
        Ovix::AdsManager::ShowInterstitial(kInterstitialPlacement);
        Ovix::AdsManager::HideAllBanner();
        Ovix::AdsManager::HideMRec(GameUtils::AdMrecTopName);
        Ovix::AdsManager::ShowMRec(kMrecPlacement, GameUtils::AdMrecBottomName);
    }
    Invoke(kShowRate, kShowRateDelay);
}

void HomeUI::OnClickPlay() {
    LogHomeButton(TrackingData::UIHome::btn_play_home);
    GameManager* game = GameManager::Instance();
    // The mode is set before SelectGame, which is given no mode of its own.
    game->GameMode = GameMode::MakeOver;
    game->SelectGame();
    Hide();
}

void HomeUI::OnClickSetting() {
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<SettingUI>(engine::Args::Of(true));
}

void HomeUI::OnClickMiniGame() {
    LogHomeButton(TrackingData::UIHome::btn_minigame_home);
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<SelectMiniGameUI>();
}

void HomeUI::OnClickCollection() {
    LogHomeButton(TrackingData::UIHome::btn_collection_home);
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<CollectionUI>();
    Hide();
}

void HomeUI::RefreshAnim() {
    engine::UISkeleton* character = skel.Get();
    if (!character) return;
    // The skin is applied even when no animation data is found; only the dance is then left out.
    RigUtility::SetSkin(character, GameData::GetSelectedSkins());
    DataManager* data = DataManager::Instance();
    const SO_AnimData* anims = data ? data->AnimData.Get() : nullptr;
    if (anims) RigUtility::PlayAnim(character, anims->GetRandomAnim(kBaseForHome, kWinAnim), true, 0, 1.0f);
}

void HomeUI::ShowTuttorial() {
    // True until a makeover play has been counted. The hint and the blocking object follow the
    // same flag, so they appear and vanish together.
    const bool firstRun = GameData::CountPlay(GameMode::MakeOver) <= 0;
    if (Game::BaseTutorial* tutorial = BaseTutorial.Get()) {
        if (firstRun)
            tutorial->InitTut();
        else
            tutorial->Hide(0.0f);
    }
    if (engine::GameObject* block = objBlock.Get()) block->SetActive(firstRun);
}

// For example, 3000000000 becomes 2147483647, while 5 passes through unchanged.
int HomeUI::ClampLevel(std::int64_t remoteLevel) {
    // A plain narrowing would wrap a large value into a small or negative level.
    if (remoteLevel > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (remoteLevel < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(remoteLevel);
}

// Banner removal wins over the screen height: the result is then -400 on any screen. Otherwise a
// height of 1280 gives -100, and 1400 or more keeps the authored y.
float HomeUI::PlayButtonY(bool isRemoveBanner, int screenHeight, float authoredY) {
    if (isRemoveBanner) return kPlayYWithoutBanner;
    return screenHeight < kShortScreenHeight ? kPlayYOnShortScreen : authoredY;
}

void HomeUI::UpdateUI() {
    engine::RectTransform* rect = _btnPlayRect->Get();
    if (!rect) return;
    // Computed from the authored position each time, so repeated openings do not add up and x
    // stays as laid out.
    const engine::Vector2 authored = *_btnPlayPosOrg;
    const float y = PlayButtonY(Ovix::DataSdkManager::IsRemoveBanner(), engine::Screen::height(), authored.y);
    rect->SetAnchoredPosition(engine::Vector2(authored.x, y));
}

bool HomeUI::IsRateDue() {
    // Counts of 0 and 1 still allow the prompt; from 2 on it is never due.
    if (GameData::ShowRateCount() > 1) return false;
    // A stored level of 0 or less means none has been set. Once a positive one is stored, later
    // changes of the remote value have no effect: with level 3, two makeovers are too few and the
    // third makes the prompt due.
    if (GameData::ShowRateLevel() <= 0)
        GameData::ShowRateLevel(
            ClampLevel(Ovix::RemoteConfigManager::GetLong(kRemoteLevelShowRating, kRemoteLevelDefault)));
    return GameData::CountPlay(GameMode::MakeOver) >= GameData::ShowRateLevel();
}

void HomeUI::ShowRate() {
    // A check that comes due after home was left would open the prompt over
    // another screen; the next opening checks again.
    if (!IsShowing()) return;
    if (IsRateDue()) OpenRatingHost();
}

void HomeUI::OpenRatingHost() {
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<RateUI>();
}

} // namespace Game
