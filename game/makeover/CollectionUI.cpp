/*
 * Shows the saved characters as pooled cards and tracks two roles among them, the focused card and
 * the selected one. Opening the screen rebuilds the cards from storage; ClickItem and SelectedItem
 * then move a role to another card and notify its former holder. Deletion passes through a
 * confirmation screen that calls back OnDeleteCharacter, which acts on whatever card holds the
 * focus at that moment.
 */
#include "game/makeover/CollectionUI.h"

#include <algorithm>

#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/Const.h"
#include "game/core/GameData.h"
#include "game/makeover/DeleteCharacterUI.h"
#include "game/makeover/ItemCollection.h"
#include "game/screens/HomeUI.h"
#include "sdk/ads/AdsManager.h"

namespace Game {

CollectionUI* CollectionUI::Find() {
    Kivo::UIManager* ui = Kivo::Main::UI();
    return ui ? ui->Get<CollectionUI>(true) : nullptr;
}

void CollectionUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    if (engine::Button* button = BtnBack.Get()) button->onClick().AddListener([this] { ClickBtnBack(); });
    if (engine::Button* button = BtnDelete.Get()) button->onClick().AddListener([this] { ClickDelete(); });
}

void CollectionUI::Open(const engine::Args& data) {
    Ovix::AdsManager::HideAllBanner();
    Ovix::AdsManager::HideAllMrec();
    Kivo::View::Open(data);
    InitCollection();
}

void CollectionUI::InitCollection() {
    _listItem.clear();
    if (Kivo::PoolManager* pool = Kivo::Main::Pool()) pool->DespawnAllInGroup(Const::KeyPool::ItemCollection);
    // The cards of the last build go back to the pool and may be handed out
    // again for other characters: a role is kept only when a card of this
    // build takes it again.
    clickItem = nullptr;
    selectedItem = nullptr;
    _data.clear();
    _keys.clear();
    for (const GameData::SavedSkin& saved : GameData::GetSkinSave()) {
        _data[saved.first] = saved.second;
        _keys.push_back(saved.first);
    }
    // Plain byte order, as the keys have always been listed ("skin_save10"
    // before "skin_save2").
    std::sort(_keys.begin(), _keys.end());
    for (const std::string& key : _keys) {
        ItemCollection* card = SpawnItemCollection();
        // A card that could not be spawned is skipped, but its key stays in _keys and _data, so
        // _listItem can be shorter than _keys and the two must not be matched by index.
        if (!card) continue;
        _listItem.emplace_back(card);
        card->gameObject()->SetActive(true);
        card->InitItemCollection(key, _data[key]);
    }
}

ItemCollection* CollectionUI::SpawnItemCollection() {
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    return pool ? pool->Spawn<ItemCollection>(Const::KeyPool::ItemCollection, prefItemCollection.Get(), itemContain.Get())
                : nullptr;
}

void CollectionUI::ClickItem(ItemCollection* itemCollection) {
    ItemCollection* focused = clickItem.Get();
    // The comparison keeps a second tap on the focused card from taking its focus away.
    if (focused && focused != itemCollection) focused->OnDeClick();
    clickItem = itemCollection;
}

void CollectionUI::SelectedItem(ItemCollection* itemCollection) {
    ItemCollection* selected = selectedItem.Get();
    if (selected && selected != itemCollection) selected->OnDeselect();
    selectedItem = itemCollection;
}

void CollectionUI::ClickBtnBack() {
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<HomeUI>();
    Hide();
}

void CollectionUI::ClickDelete() {
    ItemCollection* focused = clickItem.Get();
    if (!focused) return;
    // Only the skin list travels to the confirmation, for display; which card to delete is
    // remembered by clickItem alone.
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<DeleteCharacterUI>(engine::Args::Of(focused->Skins()));
}

void CollectionUI::OnDeleteCharacter() {
    ItemCollection* target = clickItem.Get();
    if (!target) return;
    const std::string key = target->SkinId();
    _keys.erase(std::remove(_keys.begin(), _keys.end(), key), _keys.end());
    _data.erase(key);
    // Taken out before a successor is chosen, so front() below cannot be the card being deleted.
    std::erase_if(_listItem, [target](const engine::Ref<ItemCollection>& card) { return card.Get() == target; });
    // Deleting a card that is not the selected one leaves the selection alone and returns the
    // focus to it. Deleting the selected card passes both roles on: with A, B and C listed and A
    // deleted, B gets OnClick and then OnSelect.
    if (target != selectedItem.Get()) {
        clickItem = selectedItem;
    } else if (!_listItem.empty() && _listItem.front()) {
        ItemCollection* next = _listItem.front().Get();
        next->OnClick();
        next->OnSelect();
    } else {
        clickItem = nullptr;
        selectedItem = nullptr;
    }
    // Comes last because the steps above still use the card.
    target->OnDelete();
}

} // namespace Game
