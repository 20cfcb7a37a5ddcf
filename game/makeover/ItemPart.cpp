/*
 * Drives an item card from its first display to being chosen. InitItemPart stores the part and
 * derives icon, price, lock state and a possible preselection from it. A tap enters SelectPart,
 * which chooses an owned item directly, pays for a Gold item first, or asks for a rewarded ad
 * whose answer arrives later. These paths meet in SelectPartUnlock, which marks the card and tells
 * the makeover screen. The member soundID carries the sound of the next choice between the steps,
 * so the order in which they set it matters.
 */
#include "game/makeover/ItemPart.h"

#include <string>

#include "engine/core/EnumRegistry.h"
#include "engine/text/Format.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/Const.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/makeover/MakeOverUI.h"
#include "game/makeover/PartData.h"
#include "game/makeover/SO_PartData.h"
#include "game/screens/NotificationUI.h"
#include "sdk/ads/AdsManager.h"

namespace Game {

namespace {

constexpr const char* kItemAdsPlacement = "item_part";
constexpr float kNotGoldToastSeconds = 1.0f;
constexpr int kFlyingCoins = 20;

// Item() returns a reference to this when the part has no items, so it must outlive each call; a
// local object would leave the reference dangling.
const PartInfor kNoItem{};

void PlayOnce(SoundID id) {
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->Play(SoundName(id));
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

// Copies the keys as text, so a request stays valid after the card's part changes. The numeric
// base id is formatted, for example 3 becomes "3".
ItemPart::StoredItem::StoredItem(Game::PartType type, const PartInfor& item)
    : partType(engine::Enum<Game::PartType>::ToString(type)), idPart(item.IdPart),
      idBase(engine::Format("{0}", item.IdBase)) {}

bool ItemPart::StoredItem::IsUnlocked() const { return GameData::IsPartUnlock(partType, idPart, idBase); }

void ItemPart::StoredItem::Unlock() const { GameData::UnlockPart(partType, idPart, idBase); }

const PartInfor& ItemPart::Item() const {
    const std::vector<PartInfor>& items = part.Items();
    return items.empty() ? kNoItem : items.front();
}

bool ItemPart::IsUnlocked() const { return Stored().IsUnlocked(); }

void ItemPart::Start() {
    if (engine::Button* button = btnItem.Get()) button->onClick().AddListener([this] { SelectPart(); });
}

void ItemPart::InitItemPart(const Game::Part& shown) {
    // Assigned before anything else, because Item(), IsUnlocked() and Preselect() read this
    // member.
    part = shown;
    const PartInfor& item = Item();
    DataManager* data = DataManager::Instance();
    const SO_PartData* catalogue = data ? data->PartData.Get() : nullptr;
    if (engine::Image* bg = imgBG.Get()) bg->SetSprite(catalogue ? catalogue->GetSprBG(item.PartRarity) : nullptr);
    if (engine::Image* icon = imgIcon.Get()) icon->SetSprite(item.SprPart);
    const bool unlocked = IsUnlocked();
    unLockType = item.UnlockType;
    if (engine::Text* price = txtPrice.Get()) price->SetText(engine::Format("{0}", item.UnlockValue));
    UpdateItemStatus(unlocked, item.UnlockType);
    DeselectPart();
    // Has to come last: DeselectPart would take off the mark that Preselect may set.
    Preselect();
}

void ItemPart::Preselect() {
    IGamePLay* mode = GameManager::Instance()->CurrentGame();
    const PartData* worn = mode ? mode->GetPartData() : nullptr;
    if (!worn) return;
    for (const Game::Part& entry : worn->PartBase) {
        if (entry.partType != part.partType) continue;
        const std::vector<PartInfor>& items = entry.Items();
        // The first worn entry of the card's type decides. If it holds no item or a different one,
        // the card stays unmarked and later entries are not looked at.
        if (items.empty() || items.front().indexPart != Item().indexPart) return;
        // Only what the player already owns is marked; a locked match keeps
        // its lock and stays unchosen, so nothing is charged or asked for.
        if (unLockType == UnLockType::Free || IsUnlocked()) {
            soundID = SoundID::ui_click;
            // Goes through the same step as a tap, so the makeover screen also records the
            // preselected card as the current choice.
            SelectPartUnlock();
        }
        return;
    }
}

// Starts from the look of an owned item and returns there when unlocked. A locked Ads or Gold item
// then swaps the select label for the ad mark or the price; a locked item of another type keeps
// the label.
void ItemPart::UpdateItemStatus(bool isUnlock, UnLockType type) {
    SetShown(txtPrice.Get(), false);
    SetShown(objAds.Get(), false);
    SetShown(txtSelect.Get(), true);
    if (engine::Text* select = txtSelect.Get()) {
        select->SetText(Const::GameText::Select);
        select->SetColor(color2.Color_2);
    }
    soundID = SoundID::ui_click;
    if (isUnlock) return;
    if (type == UnLockType::Ads) {
        SetShown(txtSelect.Get(), false);
        SetShown(objAds.Get(), true);
    } else if (type == UnLockType::Gold) {
        SetShown(txtSelect.Get(), false);
        SetShown(txtPrice.Get(), true);
    }
}

void ItemPart::DeselectPart() {
    SetShown(objSelected.Get(), false);
    if (engine::Text* select = txtSelect.Get()) {
        select->SetText(Const::GameText::Select);
        select->SetColor(color2.Color_2);
    }
}

void ItemPart::SelectPart() {
    if (unLockType == UnLockType::Free || IsUnlocked()) {
        SelectPartUnlock();
        return;
    }
    if (unLockType == UnLockType::Gold) {
        // A balance equal to the price is enough: with 50 coins an item for 50 is bought and
        // leaves 0, while 49 coins bring the alert and change nothing.
        if (GameData::Coin() < Item().UnlockValue) {
            soundID = SoundID::ui_not_enough_gold;
            PlayOnce(soundID);
            if (Kivo::UIManager* ui = Kivo::Main::UI()) {
                Kivo::AlertSetup setup;
                setup.message = std::string(Const::GameText::NotGold);
                setup.timeHide = kNotGoldToastSeconds;
                ui->OpenAlert<NotificationUI>(setup);
            }
            return;
        }
        UnlockPartCoin();
        // Set after UnlockPartCoin, because a new unlock runs UpdateItemStatus, which puts the
        // sound back to the click.
        soundID = SoundID::ui_coin_receive;
        SelectPartUnlock();
        return;
    }
    if (unLockType == UnLockType::Ads) UnlockPartAds();
}

void ItemPart::UnlockPartCoin() {
    const int price = Item().UnlockValue;
    const int coins = GameData::Coin();
    // The event is published before the stored balance changes, so both ends are worked out here:
    // 120 coins and a price of 50 give preCoin 120 and targetCoin 70.
    if (Kivo::EventBusManager* bus = Kivo::Main::Event()) {
        AddCoinGameEvent event;
        event.preCoin = coins;
        event.targetCoin = coins - price;
        event.AddCoinEffect = false;
        event.numCoin = kFlyingCoins;
        bus->Publish(event);
    }
    GameData::AddCoin(-price);
    UnlockPart();
}

void ItemPart::UnlockPartAds() {
    // The card may be reused for another item before the ad reports: the
    // request remembers which item it was for.
    Ovix::AdsManager::ShowRewarded(
        kItemAdsPlacement,
        [card = engine::Ref<ItemPart>(this), asked = Stored()](Ovix::AdShowStatus status, bool earned) {
            // The handler is static and gets the card as a reference to check, so the answer can
            // be dealt with even when the card no longer exists.
            OnItemAdsAnswered(card, asked, status, earned);
        },
        true);
}

void ItemPart::OnItemAdsAnswered(const engine::Ref<ItemPart>& card, const StoredItem& asked,
                                 Ovix::AdShowStatus status, bool earned) {
    if (status != Ovix::AdShowStatus::ShowOk || !earned) {
        GameUtils::ShowNotiRewardAdFailed(status);
        return;
    }
    // The reward is stored before the card is looked at, so leaving the screen or reusing the card
    // during the ad does not lose it.
    if (!asked.IsUnlocked()) asked.Unlock();
    ItemPart* live = card.Get();
    const MakeOverUI* screen = MakeOverUI::Find();
    if (!live || !live->gameObject()->activeInHierarchy() || !screen || !screen->IsShowing()) return;
    if (!(live->Stored() == asked)) return;
    // Status first: it writes the plain select label and resets the sound, and SelectPartUnlock
    // then changes the label to selected. The other order would lose that label.
    live->UpdateItemStatus(true, live->Item().UnlockType);
    live->SelectPartUnlock();
}

void ItemPart::UnlockPart() {
    const StoredItem item = Stored();
    // An item already stored as unlocked is left alone, so a repeated call neither stores it twice
    // nor redraws the status.
    if (item.IsUnlocked()) return;
    item.Unlock();
    UpdateItemStatus(true, Item().UnlockType);
}

void ItemPart::SelectPartUnlock() {
    PlayOnce(soundID);
    // A special sound counts for one choice; the next tap on this card clicks again.
    soundID = SoundID::ui_click;
    SetShown(objSelected.Get(), true);
    if (engine::Text* select = txtSelect.Get()) {
        select->SetText(Const::GameText::Selected);
        select->SetColor(color2.Color_1);
    }
    if (MakeOverUI* screen = MakeOverUI::Find()) screen->SelectPart(this);
}

} // namespace Game
