#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/makeover/PartTypes.h"
#include "game/rhythm/UnLockType.h"

namespace Game {

// One wearable item. The item with every field zero or absent is what a
// failed lookup gives.
struct PartInfor {
    std::string IdPart{};  // what the stored unlock lists hold
    int indexPart = 0;   // place in its category's list; matches cards and worn parts
    int IdBase = 0;      // the base character it belongs to
    std::shared_ptr<engine::Sprite> SprPart{};  // icon; its name, lower-cased, is the item's analytics name
    engine::Ref<engine::SkeletonData> SkelChar{};
    std::string PartName{};  // the rig's skin that shows the item
    UnLockType UnlockType = UnLockType::Free;
    int UnlockValue = 0;  // coins, when unlocked with gold
    Game::PartRarity PartRarity = Game::PartRarity::Common;

    void Read(const engine::JsonFields& fields);
};

// One category's choice or offer. Copies share the item list; the empty part
// (Body, no skeleton data, no list) means that nothing was chosen.
struct Part {
    PartType partType = PartType::Body;
    engine::Ref<engine::SkeletonData> skelChar{};
    std::shared_ptr<std::vector<PartInfor>> PartInfors{};

    void Read(const engine::JsonFields& fields);

    // Same type and skeleton data, a new empty item list.
    Part CloneEmptyPart() const;
    bool IsEmpty() const { return *this == Part{}; }
    // The items, or none when the part has no list.
    const std::vector<PartInfor>& Items() const;

    // The list and the skeleton data compare by identity.
    friend bool operator==(const Part& a, const Part& b) {
        return a.partType == b.partType && a.skelChar == b.skelChar && a.PartInfors == b.PartInfors;
    }
};

} // namespace Game
