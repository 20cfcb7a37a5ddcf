/*
 * Fills a base card from the catalogue and turns a tap into a choice: the tap marks the card,
 * plays its win animation and hands the card to the chooser when one is found. InitItemBase has to
 * run first, because the id it stores picks the animations of both later state changes.
 */
#include "game/makeover/ItemBase.h"

#include "game/core/DataManager.h"
#include "game/core/RigUtility.h"
#include "game/makeover/RigShow.h"
#include "game/makeover/SO_PartData.h"
#include "game/makeover/SelectBaseUI.h"

namespace Game {

void ItemBase::Start() {
    if (engine::Button* button = btnSelect.Get()) button->onClick().AddListener([this] { SelectBase(); });
}

void ItemBase::InitItemBase(int baseId) {
    // Stored before the lookup, so BaseId() reports the requested id even when the catalogue has
    // no such base and the card's name and skin stay as they were.
    _baseId = baseId;
    DataManager* data = DataManager::Instance();
    const SO_PartData* catalogue = data ? data->PartData.Get() : nullptr;
    const PartData* base = catalogue ? catalogue->GetBaseData(baseId) : nullptr;
    if (!base) return;
    if (engine::Text* name = txtName.Get()) name->SetText(base->Name);
    RigUtility::SetSkin(skelBase.Get(), base->GetAllSkins());
    RigShow::PlayRandomAnim(skelBase.Get(), baseId, RigShow::kIdle);
}

void ItemBase::SelectBase() {
    if (engine::GameObject* mark = imgSelected.Get()) mark->SetActive(true);
    RigShow::PlayRandomAnim(skelBase.Get(), _baseId, RigShow::kWin);
    if (SelectBaseUI* chooser = SelectBaseUI::Find()) chooser->RefreshBase(this);
}

void ItemBase::DeselectBase() {
    if (engine::GameObject* mark = imgSelected.Get()) mark->SetActive(false);
    RigShow::PlayRandomAnim(skelBase.Get(), _baseId, RigShow::kIdle);
}

} // namespace Game
