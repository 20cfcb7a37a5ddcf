#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/core/SoundID.h"
#include "game/core/ValuePairs.h"
#include "game/makeover/Part.h"
#include "game/rhythm/UnLockType.h"
#include "sdk/ads/AdTypes.h"

namespace Game {

// One item card of the makeover screen (pool group "item_part"): icon,
// rarity background and status; a tap unlocks the item and marks it as the
// tab's choice.
class ItemPart : public engine::Behaviour {
    ENGINE_OBJECT(ItemPart, engine::Behaviour, "Game", 0)

public:
    // An item as the stored unlock lists know it: category name, item id and
    // base id as text.
    struct StoredItem {
        std::string partType;
        std::string idPart;
        std::string idBase;

        StoredItem(Game::PartType type, const PartInfor& item);
        bool IsUnlocked() const;
        void Unlock() const;
        bool operator==(const StoredItem&) const = default;
    };

    ItemPart() = default;
    ItemPart(const ItemPart& other) = default;

    engine::Ref<engine::Image> imgBG;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Button> btnItem;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtSelect;
    engine::Ref<engine::GameObject> objAds;
    engine::Ref<engine::GameObject> objSelected;
    Color2 color2;
    Game::Part part;
    SoundID soundID = SoundID::ui_click;
    UnLockType unLockType = UnLockType::Free;

    const Game::Part& Part() const { return part; }
    // The card's item; the empty item when the part has none.
    const PartInfor& Item() const;

    // Shows one item and marks the card when the character wears it.
    void InitItemPart(const Game::Part& shown);
    void UpdateItemStatus(bool isUnlock, UnLockType type);
    void DeselectPart();
    // The tap: unlocks when it can, then chooses the card.
    void SelectPart();
    void UnlockPartCoin();
    void UnlockPartAds();
    void UnlockPart();
    void SelectPartUnlock();

    // Whether the card's item is stored as unlocked.
    bool IsUnlocked() const;
    StoredItem Stored() const { return StoredItem(part.partType, Item()); }

    // The answer to a rewarded ad asked for `asked` on `card`. An earned
    // reward unlocks that item; the card is chosen only while it still shows
    // it on the showing makeover screen (a reused card shows another item).
    static void OnItemAdsAnswered(const engine::Ref<ItemPart>& card, const StoredItem& asked,
                                  Ovix::AdShowStatus status, bool earned);

protected:
    void Start() override;

private:
    // Marks the card chosen without any unlock path: only a Free or unlocked
    // item is marked when the character already wears it.
    void Preselect();
};

} // namespace Game
