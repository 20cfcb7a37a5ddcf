/*
 * Presents the finished character with music and an ad, and starts the follow-up song on Play.
 * Initialize records where the layout put the button, and UpdateUI works from that position at
 * each opening. ClickBtnPlay derives both the mode and the song from the number of finished
 * makeovers, prepares the hub and then hides the screen.
 */
#include "game/makeover/CompleteUI.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/platform/Screen.h"
#include "engine/text/Format.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/sound/SoundManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SoundID.h"
#include "game/makeover/RigShow.h"
#include "game/rhythm/SO_SongData.h"
#include "game/rhythm/SongInfor.h"
#include "game/core/GameUtils.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"

namespace Game {

namespace {

constexpr const char* kMrecPlacement = "complete";
// Where Play sits clear of the banner: always this low without banners
// (none will appear), and low enough on short screens.
constexpr float kNoBannerPlayY = -400.0f;
constexpr float kShortScreenPlayY = -100.0f;
constexpr int kShortScreenHeight = 1400;

} // namespace

void CompleteUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    if (engine::Button* button = btnPlay.Get()) {
        button->onClick().AddListener([this] { ClickBtnPlay(); });
        _btnPlayRect = static_cast<engine::RectTransform*>(button->transform());
        // Recorded once, before UpdateUI moves the button, so the original height can be restored
        // at a later opening.
        _btnPlayPosOrg = _btnPlayRect->anchoredPosition();
    }
}

void CompleteUI::Open(const engine::Args& data) {
    Ovix::AdsManager::HideAllBanner();
    Ovix::AdsManager::ShowMRec(kMrecPlacement, GameUtils::AdMrecBottomName);
    Kivo::View::Open(data);
    RefreshRig();
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->Play(SoundName(SoundID::music_win));
    UpdateUI();
}

void CompleteUI::RefreshRig() { RigShow::DressDancing(skel.Get(), GameData::GetCurrentSkin()); }

void CompleteUI::UpdateUI() {
    engine::RectTransform* rect = _btnPlayRect.Get();
    if (!rect) return;
    float y = _btnPlayPosOrg.y;
    // Removed banners take precedence over the screen height: at height 1280 y is -400 without
    // banners and -100 with them. With banners, a height of exactly 1400 keeps the layout's own y.
    if (Ovix::DataSdkManager::IsRemoveBanner())
        y = kNoBannerPlayY;
    else if (engine::Screen::height() < kShortScreenHeight)
        y = kShortScreenPlayY;
    rect->SetAnchoredPosition(engine::Vector2(_btnPlayPosOrg.x, y));
}

const SongInfor* CompleteUI::FollowUpSong(int countMixDone) {
    DataManager* data = DataManager::Instance();
    const SO_SongData* songs = data ? data->SongData.Get() : nullptr;
    if (!songs) return nullptr;
    // Makeovers count from 1 and songs from 0: count 3 asks for song 2, and count 0 is raised to 1
    // and asks for song 0.
    const int count = std::max(countMixDone, 1);
    if (const SongInfor* song = songs->GetSongInfor(count - 1)) return song;
    engine::Console::LogError(
        engine::Format("[CompleteUI] No follow-up song for {0} finished makeovers; the first song plays.", count));
    // Points into the catalogue's own list, so the caller must not delete it.
    return songs->ListSong.empty() ? nullptr : &songs->ListSong.front();
}

void CompleteUI::ClickBtnPlay() {
    const int count = std::max(GameData::CountMixDone(), 1);
    GameManager* hub = GameManager::Instance();
    // Count 1 gives the dance, 2 the piano, 3 the dance again. The mode is set before SelectGame
    // and read again below to pick the matching Init call.
    hub->GameMode = count % 2 == 1 ? GameMode::MusicDance : GameMode::Piano;
    hub->SelectGame();
    const SongInfor* song = FollowUpSong(count);
    if (hub->GameMode == GameMode::MusicDance)
        hub->InitGameMusicDance(nullptr, song, false);
    else
        hub->InitGamePiano(nullptr, song, false);
    Hide();
}

} // namespace Game
