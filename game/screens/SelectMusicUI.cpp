/*
 * Shows the song catalogue as a list of cards and keeps track of the selected one. Opening fills
 * the cards, scrolls to the top, stops the music channel and swaps the top MREC for the bottom
 * one. The card objects outlive an opening: they are instantiated once and given fresh song data
 * later. Selection goes through SelectItemSong, which keeps at most one card current, and Back
 * silences that card before home opens.
 */
#include "game/screens/SelectMusicUI.h"

#include <algorithm>

#include "engine/scenes/Instantiate.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameUtils.h"
#include "game/rhythm/SO_SongData.h"
#include "game/rhythm/SongInfor.h"
#include "game/screens/HomeUI.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"

namespace Game {

namespace {

constexpr const char* kMrecPlacement = "choose_music";

// The catalogue's songs in ascending SongIndex; songs of equal index keep their catalogue order.
std::vector<const SongInfor*> SongsInListOrder() {
    // The result points into the catalogue's own list, so it must not outlive that list or a
    // change to it. Without a DataManager or a catalogue it is empty, and the screen then makes no
    // cards.
    std::vector<const SongInfor*> songs;
    DataManager* data = DataManager::Instance();
    const SO_SongData* catalogue = data ? data->SongData.Get() : nullptr;
    if (!catalogue) return songs;
    for (const SongInfor& song : catalogue->ListSong) songs.push_back(&song);
    std::stable_sort(songs.begin(), songs.end(),
                     [](const SongInfor* a, const SongInfor* b) { return a->SongIndex < b->SongIndex; });
    return songs;
}

} // namespace

SelectMusicUI* SelectMusicUI::Find() {
    Kivo::UIManager* ui = Kivo::Main::UI();
    return ui ? ui->Get<SelectMusicUI>(true) : nullptr;
}

void SelectMusicUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    if (engine::Button* back = BtnBack.Get()) back->onClick().AddListener([this] { ClickBtnBack(); });
}

// The cards are filled before the scroll is reset, so the top position applies to the list as it
// will be shown.
void SelectMusicUI::Open(const engine::Args& data) {
    Kivo::View::Open(data);
    InitItemSong();
    ShowTopOfList();
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->Stop(Kivo::SoundType::MUSIC);
    if (engine::LayoutElement* spacer = _adsLayout.Get()) spacer->SetIgnoreLayout(Ovix::DataSdkManager::IsRemoveBanner());
    Ovix::AdsManager::HideBanner("");
    Ovix::AdsManager::HideMRec(GameUtils::AdMrecTopName);
    Ovix::AdsManager::ShowMRec(kMrecPlacement, GameUtils::AdMrecBottomName);
}

void SelectMusicUI::InitItemSong() {
    const std::vector<const SongInfor*> songs = SongsInListOrder();
    std::vector<engine::Ref<ItemSong>>& cards = *_listSong;
    if (!cards.empty()) {
        // Cards and songs are paired up to the shorter count, so neither vector is read past its
        // end.
        for (size_t i = 0; i < cards.size() && i < songs.size(); ++i)
            if (ItemSong* card = cards[i].Get()) card->InitItemSong(songs[i]);
    } else if (ItemSong* prototype = prefItemSong.Get()) {
        for (const SongInfor* song : songs) {
            ItemSong* card = engine::Instantiate(prototype, songContain.Get());
            // Switched on explicitly, so the copy shows even when the prototype itself is kept
            // inactive.
            card->gameObject()->SetActive(true);
            card->InitItemSong(song);
            cards.emplace_back(card);
        }
    }
    if (!cards.empty())
        if (ItemSong* first = cards.front().Get()) first->SelectSong();
}

void SelectMusicUI::ShowTopOfList() {
    engine::Transform* contain = songContain.Get();
    auto* scroll = contain ? contain->GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (!scroll) return;
    // Leftover scroll speed would carry the list away from the top again, so the movement is
    // stopped before the position is set.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1.0f);
}

// Selecting the current card again leaves it selected, because the old card is deselected just
// when it differs from the new one. A card destroyed in the meantime reads as null and is skipped.
void SelectMusicUI::SelectItemSong(ItemSong* itemSong) {
    ItemSong* previous = _curremtSong->Get();
    if (previous && previous != itemSong) previous->DeselectSong();
    *_curremtSong = engine::Ref<ItemSong>(itemSong);
}

void SelectMusicUI::ClickBtnBack() {
    if (ItemSong* selected = _curremtSong->Get()) selected->StopAudio(0.0f);
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<HomeUI>({}, true);
}

} // namespace Game
