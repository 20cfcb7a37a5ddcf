/*
 * Lets the player pick a base character and hands the choice to the makeover screen. Opening the
 * view fills the cards through InitSelecBase and selects the first; RefreshBase then keeps
 * currentItemBase in step with the selection, and OnClickMakeNow reads the base from it.
 */
#include "game/makeover/SelectBaseUI.h"

#include <string>

#include "engine/base/Console.h"
#include "engine/text/Format.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/TrackingData.h"
#include "game/makeover/ItemBase.h"
#include "game/makeover/MakeOverUI.h"
#include "game/makeover/SO_PartData.h"
#include "sdk/services/AnalyticsManager.h"

namespace Game {

SelectBaseUI* SelectBaseUI::Find() {
    Kivo::UIManager* ui = Kivo::Main::UI();
    return ui ? ui->Get<SelectBaseUI>(true) : nullptr;
}

void SelectBaseUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    if (engine::Button* button = btnMakeNow.Get()) button->onClick().AddListener([this] { OnClickMakeNow(); });
}

void SelectBaseUI::Open(const engine::Args& data) {
    Kivo::View::Open(data);
    InitSelecBase();
}

void SelectBaseUI::InitSelecBase() {
    DataManager* data = DataManager::Instance();
    const SO_PartData* catalogue = data ? data->PartData.Get() : nullptr;
    for (size_t i = 0; i < itemBases.size(); ++i) {
        ItemBase* card = itemBases[i].Get();
        if (!card) continue;
        // The card's position serves as the base id, so card 2 asks for the base whose BaseID is
        // 2, wherever that stands in partData.
        const PartData* base = catalogue ? catalogue->GetBaseData(static_cast<int>(i)) : nullptr;
        if (!base) {
            engine::Console::LogError(engine::Format("[SelectBaseUI] Base card {0} has no base character.", i), this);
            card->gameObject()->SetActive(false);
            continue;
        }
        // Turned on again explicitly, because an earlier opening may have hidden the card.
        card->gameObject()->SetActive(true);
        card->InitItemBase(base->BaseID);
    }
    ItemBase* first = itemBases.empty() ? nullptr : itemBases.front().Get();
    if (first) first->SelectBase();
    currentItemBase = first;
}

void SelectBaseUI::RefreshBase(ItemBase* itemBase) {
    ItemBase* current = currentItemBase.Get();
    // Choosing the current card again must not deselect it, hence the comparison.
    if (current && current != itemBase) current->DeselectBase();
    currentItemBase = itemBase;
}

void SelectBaseUI::OnClickMakeNow() {
    const ItemBase* chosen = currentItemBase.Get();
    // Without a current card the makeover starts with base 0.
    const int baseId = chosen ? chosen->BaseId() : 0;
    // The choice is stored and the play counted before the event is logged, because its parameters
    // are read back from GameData. The other way round, the event would carry the previous base
    // and count.
    GameData::BaseSelected(baseId);
    GameData::InCreaseCountPlay(GameMode::MakeOver);
    Ovix::AnalyticsManager::LogEvent(
        TrackingData::GamePlay::level_start,
        {{std::string(TrackingData::Params::LevelId), TrackingData::FormatLevel(GameData::CountPlay(GameMode::MakeOver))},
         {std::string(TrackingData::Params::Base), engine::Format("{0}", GameData::BaseSelected())}});
    if (MakeOverUI* screen = MakeOverUI::Find()) screen->OnPlayGame(baseId);
    Hide();
}

} // namespace Game
