/*
 * Runs the makeover screen from choosing a base to the last step. Open clears old cards and brings
 * up the base chooser; OnPlayGame then starts the mode and sets up the tabs. InitItemPart fills
 * the list with pooled cards, which report their choice back through SelectPart. OnNextStep hands
 * that choice to the mode and blocks input until the transition's callback has run. The current
 * card and BaseId are the state these steps share.
 */
#include "game/makeover/MakeOverUI.h"

#include <string>

#include "engine/text/Format.h"
#include "engine/text/Utf8.h"
#include "engine/tween/TransformTweens.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/Const.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/TrackingData.h"
#include "game/makeover/ItemPart.h"
#include "game/makeover/MakeOver.h"
#include "game/makeover/SO_PartData.h"
#include "game/makeover/SelectBaseUI.h"
#include "game/makeover/TabsPart.h"
#include "game/screens/HomeUI.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/services/AnalyticsManager.h"

namespace Game {

namespace {

constexpr const char* kBannerPlacement = "makeover";

std::string MakeOverLevel() { return TrackingData::FormatLevel(GameData::CountPlay(GameMode::MakeOver)); }

void DespawnCards() {
    if (Kivo::PoolManager* pool = Kivo::Main::Pool()) pool->DespawnAllInGroup(Const::KeyPool::ItemPart);
}

} // namespace

MakeOverUI* MakeOverUI::Find() {
    Kivo::UIManager* ui = Kivo::Main::UI();
    return ui ? ui->Get<MakeOverUI>(true) : nullptr;
}

void MakeOverUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    if (engine::Button* button = btnHome.Get()) button->onClick().AddListener([this] { ClickHome(); });
}

void MakeOverUI::Open(const engine::Args& data) {
    Ovix::AdsManager::HideAllMrec();
    Ovix::AdsManager::ShowBanner(kBannerPlacement, "");
    Kivo::View::Open(data);
    DespawnCards();
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<SelectBaseUI>();
    // A stopped transition never runs the callback that lifts the block, so each opening lifts it.
    ActiveObjBlock(false);
}

void MakeOverUI::OnPlayGame(int baseId) {
    // Set before the tabs, because InitItemPart asks the catalogue for this base's items.
    BaseId = baseId;
    GameManager* hub = GameManager::Instance();
    hub->InitGameMakeOver(baseId);
    if (IGamePLay* mode = hub->CurrentGame()) mode->StartGame();
    // Comes after the mode is created, since a card compares itself with the outfit of the current
    // game when it is filled.
    if (TabsPart* tabs = tabsPart.Get()) tabs->InitTabsPart();
}

void MakeOverUI::InitItemPart(PartType partType) {
    // The choice belonged to the old list; its card may come back from the
    // pool showing another item (after Prev, say).
    currentItemPart = nullptr;
    DespawnCards();
    DataManager* data = DataManager::Instance();
    const SO_PartData* catalogue = data ? data->PartData.Get() : nullptr;
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    // Without a catalogue or a pool the list simply stays empty, as the old cards have already
    // gone back.
    if (catalogue && pool) {
        const Part offer = catalogue->GetPart(partType, BaseId);
        const std::vector<PartInfor>& items = offer.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            ItemPart* card = pool->Spawn<ItemPart>(Const::KeyPool::ItemPart, prefItemPart.Get(), PartContains.Get());
            if (!card) continue;
            // A card shows the first item of its part, so it is given a part looked up by this
            // item's indexPart and not the whole offer.
            card->InitItemPart(catalogue->GetPartIndex(offer, items[i].indexPart));
            // A pooled card can return at another place among its siblings; setting the index
            // keeps the cards in the order of the offer.
            card->transform()->SetSiblingIndex(static_cast<int>(i));
        }
    }
    if (engine::RectTransform* list = PartContains.Get())
        engine::tween::LocalMoveY(list, 0.0f, kScrollTopSeconds).SetEase(engine::Ease::Linear);
}

void MakeOverUI::SelectPart(ItemPart* itemPart) {
    ItemPart* current = currentItemPart.Get();
    // Choosing the same card again must not take off the mark it has just set, so only a different
    // card is deselected.
    if (current && current != itemPart) current->DeselectPart();
    currentItemPart = itemPart;
}

void MakeOverUI::OnNextStep(bool isDone, Action cb) {
    ItemPart* current = currentItemPart.Get();
    if (current) {
        const std::shared_ptr<engine::Sprite>& icon = current->Item().SprPart;
        const std::string itemName = engine::Utf8::ToLower(icon ? icon->name : std::string());
        Ovix::AnalyticsManager::LogEvent(TrackingData::GamePlay::item_selected,
                                         {{std::string(TrackingData::Params::Name), itemName},
                                          {std::string(TrackingData::Params::LevelId), MakeOverLevel()}});
    }
    ActiveObjBlock(true);
    // Copied, because the card can go back to the pool while the step runs. With no choice the
    // part is empty, and the mode then changes nothing and skips the spin.
    const Part chosen = current ? current->part : Part{};
    // Cleared before the mode runs: a step with nothing chosen advances at
    // once, and the next tab's preselection must not be undone afterwards.
    currentItemPart = nullptr;
    // The callback can run 1.5 seconds later, when the screen may be gone. The reference is
    // checked then, and the caller's cb runs either way.
    engine::Ref<MakeOverUI> self(this);
    Action after = [self, cb = std::move(cb)] {
        // Runs before the block is lifted, so the player cannot tap until the caller's follow-up
        // work is done.
        if (cb) cb();
        if (MakeOverUI* screen = self.Get()) screen->ActiveObjBlock(false);
    };
    auto* mode = dynamic_cast<MakeOver*>(GameManager::Instance()->CurrentGame());
    if (!mode) {
        // Without a makeover mode there is no transition to wait for; calling it here still
        // advances the caller and frees the input.
        after();
        return;
    }
    if (isDone)
        mode->OnMakeDone(chosen, std::move(after));
    else
        mode->OnNextStep(chosen, std::move(after));
}

void MakeOverUI::ActiveObjBlock(bool value) {
    if (engine::GameObject* block = objBlock.Get()) block->SetActive(value);
}

void MakeOverUI::ClickHome() {
    // Logged first, so level, base and play time are read before the home screen opens.
    Ovix::AnalyticsManager::LogEvent(
        TrackingData::GamePlay::level_end,
        {{std::string(TrackingData::Params::LevelId), MakeOverLevel()},
         {std::string(TrackingData::Params::Base), engine::Format("{0}", GameData::BaseSelected())},
         {std::string(TrackingData::Params::Status), std::string(TrackingData::GameStatus::Quit)},
         {std::string(TrackingData::Params::Duration), engine::Format("{0}", TrackingData::TimePlay())}});
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<HomeUI>();
    Hide();
}

} // namespace Game
