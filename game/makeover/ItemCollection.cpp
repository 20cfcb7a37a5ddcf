/*
 * Shows a saved character as a card with two separate states: focused by a tap, and selected as
 * the stored skin. InitItemCollection dresses the character, then RefreshUI compares the card's id
 * with the stored selection. Later taps run OnClick or OnSelect, which also report the card to the
 * collection screen, while OnDeClick and OnDeselect take the two states back.
 */
#include "game/makeover/ItemCollection.h"

#include "framework/kernel/Main.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/GameData.h"
#include "game/makeover/CollectionUI.h"
#include "game/makeover/RigShow.h"

namespace Game {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

} // namespace

void ItemCollection::Start() {
    if (engine::Button* button = btnClick.Get()) button->onClick().AddListener([this] { OnClick(); });
    if (engine::Button* button = btnSelect.Get()) button->onClick().AddListener([this] { OnSelect(); });
}

void ItemCollection::InitItemCollection(const std::string& id, const std::string& skins) {
    _skinId = id;
    _skins = skins;
    RigShow::DressDancing(skel.Get(), RigShow::SplitSkins(skins));
    RefreshUI();
}

// The select button shows just for a focused card that is not selected yet: (true, false) offers
// it, (true, true) shows the selected button instead.
void ItemCollection::ShowState(bool focused, bool selected) {
    SetShown(objClick.Get(), focused);
    SetShown(objSelected.Get(), selected);
    SetShown(btnSelect.Get(), focused && !selected);
    SetShown(btnSelected.Get(), selected);
}

void ItemCollection::RefreshUI() {
    // Worked out anew on each init, so a card reused from the pool drops the flag of the character
    // it showed before.
    isSelected = _skinId == GameData::GetIDSelectedSkin();
    if (!isSelected) {
        ShowState(false, false);
        return;
    }
    if (CollectionUI* screen = CollectionUI::Find()) {
        screen->ClickItem(this);
        screen->SelectedItem(this);
    }
    OnClick();
    OnSelect();
}

void ItemCollection::OnClick() {
    if (CollectionUI* screen = CollectionUI::Find()) screen->ClickItem(this);
    ShowState(true, isSelected);
}

void ItemCollection::OnSelect() {
    GameData::SetSelectedSkin(_skinId);
    isSelected = true;
    SetShown(objSelected.Get(), true);
    SetShown(btnSelected.Get(), true);
    SetShown(btnSelect.Get(), false);
    if (CollectionUI* screen = CollectionUI::Find()) screen->SelectedItem(this);
}

// Focus is lost but selection is kept: isSelected stays as it is, so the selected card still shows
// its selected button.
void ItemCollection::OnDeClick() {
    SetShown(objClick.Get(), false);
    SetShown(btnSelect.Get(), false);
    SetShown(btnSelected.Get(), isSelected);
}

void ItemCollection::OnDeselect() {
    isSelected = false;
    SetShown(objSelected.Get(), false);
    SetShown(btnSelect.Get(), false);
    SetShown(btnSelected.Get(), false);
}

void ItemCollection::OnDelete() {
    GameData::DeleteSkin(_skinId);
    if (Kivo::PoolManager* pool = Kivo::Main::Pool()) pool->Despawn(this);
}

} // namespace Game
