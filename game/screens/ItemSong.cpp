/*
 * Takes a song card from being filled, through preview, to play or unlock. InitItemSong stores the
 * song first, because the preview, play and coin handlers go no further while it is null. Both
 * unlock paths, coins and rewarded ad, end in UnlockSong, which shows Play and stores the unlock
 * under the current mode's name, the key InitItemSong looks up. Previews are started and stopped
 * by a name built from the song's SoundID, so a stop needs no handle from the start.
 */
#include "game/screens/ItemSong.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/TimeUtils.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/Const.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/rhythm/SongInfor.h"
#include "game/screens/NotificationUI.h"
#include "game/screens/SelectMusicUI.h"
#include "sdk/ads/AdsManager.h"

namespace Game {

namespace {

constexpr const char* kUnlockAdPlacement = "item_song";
constexpr float kNotGoldToastSeconds = 1.0f;
constexpr int kCoinsFlying = 20;

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* live = button.Get()) live->gameObject()->SetActive(shown);
}

void SetClickable(const engine::Ref<engine::Button>& button, bool clickable) {
    if (engine::Button* live = button.Get()) live->SetInteractable(clickable);
}

// An empty button reference is skipped, so a card that lacks one of the buttons still starts.
void OnClick(const engine::Ref<engine::Button>& button, ItemSong* card, void (ItemSong::*action)()) {
    if (engine::Button* live = button.Get()) live->onClick().AddListener([card, action] { (card->*action)(); });
}

std::string ModeName() { return engine::Enum<GameMode>::ToString(GameManager::Instance()->GameMode); }

} // namespace

void ItemSong::Start() {
    OnClick(btnPlay, this, &ItemSong::CLickPlay);
    OnClick(btnTry, this, &ItemSong::ClickTry);
    OnClick(btnUnlockCoin, this, &ItemSong::ClickUnlockCoin);
    OnClick(btnUnlockAds, this, &ItemSong::ClickUnlockAds);
}

// A null song is stored too, and then only the background changes.
void ItemSong::InitItemSong(const SongInfor* song) {
    *_songInfor = song;
    if (engine::Image* bg = imgBg.Get()) bg->SetSprite(sprSelect.Sprite_2);
    if (!song) return;
    if (engine::Image* icon = imgIcon.Get()) icon->SetSprite(song->SprSongIcon);
    if (engine::Text* name = txtName.Get()) name->SetText(song->SongName);
    if (engine::Text* price = txtPrice.Get()) price->SetText(std::to_string(song->SongPrice));
    // A Free song needs no stored unlock. For the others the mode name and the id as text form the
    // key, and UnlockSong must write it in the same form.
    const bool isUnlock =
        song->UnLockType == UnLockType::Free || GameData::IsSongUnlock(ModeName(), std::to_string(song->SongId));
    UpdateButton(isUnlock);
    for (size_t i = 0; i < imgStar.size(); ++i) {
        engine::Image* star = imgStar[i].Get();
        if (!star) continue;
        // A Star of 2 lights indices 0 and 1 and hides the rest.
        const bool lit = static_cast<int>(i) < song->Star;
        // With fewer sprites than images, a lit star past the end of sprStar keeps the sprite it
        // has.
        if (lit && i < sprStar.size()) star->SetSprite(sprStar[i]);
        star->gameObject()->SetActive(lit);
    }
    SetClickable(btnUnlockAds, true);
}

// Starts from the unlocked layout and swaps Play for one unlock button only if the song is locked,
// so the two unlock buttons never show together. A locked type other than Gold or Ads keeps Play.
void ItemSong::UpdateButton(bool isUnlock) {
    Show(btnPlay, true);
    Show(btnUnlockCoin, false);
    Show(btnUnlockAds, false);
    const SongInfor* song = *_songInfor;
    if (isUnlock || !song) return;
    if (song->UnLockType == UnLockType::Gold) {
        Show(btnUnlockCoin, true);
        Show(btnPlay, false);
    } else if (song->UnLockType == UnLockType::Ads) {
        Show(btnUnlockAds, true);
        Show(btnPlay, false);
    }
}

void ItemSong::SelectSong() {
    if (engine::Image* bg = imgBg.Get()) bg->SetSprite(sprSelect.Sprite_1);
    if (engine::Image* mark = imgSelected.Get()) mark->gameObject()->SetActive(true);
    if (SelectMusicUI* list = SelectMusicUI::Find()) list->SelectItemSong(this);
}

void ItemSong::DeselectSong() {
    if (engine::Image* bg = imgBg.Get()) bg->SetSprite(sprSelect.Sprite_2);
    if (engine::Image* mark = imgSelected.Get()) mark->gameObject()->SetActive(false);
    // Ends a preview of this card that may still be playing.
    StopAudio(0.0f);
}

void ItemSong::StopAudio(float delay) {
    const SongInfor* song = *_songInfor;
    if (!song) return;
    // The name is worked out now and copied into the delayed call, since the card may hold another
    // song by the time it runs.
    const std::string soundName = SoundName(song->SoundID);
    Kivo::TimeUtils::DoDelay(this, delay, [soundName] {
        if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->Stop(soundName);
    });
}

void ItemSong::ClickTry() {
    SelectSong();
    const SongInfor* song = *_songInfor;
    if (!song) return;
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) {
        // Current music is stopped first so that it does not play over the preview.
        sound->Stop(Kivo::SoundType::MUSIC);
        Kivo::SoundSetup setup;
        setup.id = SoundName(song->SoundID);
        setup.startTime = song->StartTry;
        sound->PlayID(setup);
    }
    // Counted from the click, not from the position in the song: a TryDuration of 15 stops the
    // sound 15 seconds from now, whatever StartTry is.
    StopAudio(song->TryDuration);
}

void ItemSong::CLickPlay() {
    const SongInfor* song = *_songInfor;
    if (!song) return;
    StopAudio(0.0f);
    GameManager* game = GameManager::Instance();
    game->SelectGame();
    // RunTracking::MusicName reads this stored id to name the song in the analytics events.
    GameData::MusicSelected(song->SongId);
    if (game->GameMode == GameMode::MusicDance)
        game->InitGameMusicDance(nullptr, song, true);
    else if (game->GameMode == GameMode::Piano)
        game->InitGamePiano(nullptr, song, true);
    if (SelectMusicUI* list = SelectMusicUI::Find()) list->Hide();
}

void ItemSong::ClickUnlockCoin() {
    const SongInfor* song = *_songInfor;
    if (!song) return;
    const int coins = GameData::Coin();
    // A price equal to the balance is affordable: 300 coins buy a song of 300 and leave 0.
    if (coins < song->SongPrice) {
        Kivo::AlertSetup toast;
        toast.message = std::string(Const::GameText::NotGold);
        toast.timeHide = kNotGoldToastSeconds;
        if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->OpenAlert<NotificationUI>(toast);
        return;
    }
    AddCoinGameEvent coinEvent;
    // The balance was read before the payment, so the event carries both ends of the change: 500
    // coins and a price of 300 give 500 and 200. AddCoin below then brings the stored balance to
    // the same 200.
    coinEvent.preCoin = coins;
    coinEvent.targetCoin = coins - song->SongPrice;
    coinEvent.AddCoinEffect = false;
    coinEvent.numCoin = kCoinsFlying;
    if (Kivo::EventBusManager* bus = Kivo::Main::Event()) bus->Publish(coinEvent);
    GameData::AddCoin(-song->SongPrice);
    UnlockSong();
}

void ItemSong::ClickUnlockAds() {
    // Disabled before the ad is requested, so a second press cannot ask for another, and an answer
    // arriving during the call would still leave the button enabled.
    SetClickable(btnUnlockAds, false);
    // The answer may come after the card is gone: it reaches the card only while it lives.
    const engine::Ref<ItemSong> card(this);
    Ovix::AdsManager::ShowRewarded(
        kUnlockAdPlacement,
        [card](Ovix::AdShowStatus status, bool isEarned) {
            if (ItemSong* live = card.Get()) live->OnUnlockAdsDone(status, isEarned);
        },
        true);
}

void ItemSong::OnUnlockAdsDone(Ovix::AdShowStatus status, bool isEarned) {
    SetClickable(btnUnlockAds, true);
    // A shown ad is not enough: the reward must have been earned as well.
    if (status != Ovix::AdShowStatus::ShowOk || !isEarned) {
        GameUtils::ShowNotiRewardAdFailed(status);
        return;
    }
    UnlockSong();
}

void ItemSong::UnlockSong() {
    UpdateButton(true);
    const SongInfor* song = *_songInfor;
    if (song) GameData::UnLockSong(ModeName(), std::to_string(song->SongId));
}

} // namespace Game
