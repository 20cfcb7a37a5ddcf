#pragma once

#include <memory>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/render/Sprite.h"
#include "game/makeover/Part.h"
#include "game/makeover/PartData.h"

namespace Game {

// The part catalogue (assets/Game/SO_PartData.json): the base characters, the
// hats and wings, and the card background of every rarity. Read-only at run
// time; the makeover works on copies.
class SO_PartData : public engine::ConfigAsset {
    ENGINE_OBJECT(SO_PartData, engine::ConfigAsset, "Game", 0)

public:
    SO_PartData() = default;

    std::vector<std::shared_ptr<engine::Sprite>> SprBGRarity;  // indexed by PartRarity
    std::vector<PartData> partData;
    std::vector<Part> partHat;   // only the first entry is offered
    std::vector<Part> partWing;  // only the first entry is offered

    // Reads the fields, then checks the catalogue.
    void Read(const engine::JsonFields& fields) override;

    // The first base with that id; null when there is none.
    const PartData* GetBaseData(int baseId) const;
    // The offer of one category: the first hat or wing entry as authored (the
    // empty part when there is none); for the other categories the items of
    // every base, sorted by indexPart, with the asked base's skeleton data
    // (none for an unknown base). A base without an entry of the category adds
    // nothing.
    Part GetPart(PartType partType, int baseId) const;
    // `parts` without items, plus its first item with that index (the empty
    // item when none has it).
    Part GetPartIndex(const Part& parts, int IndexPart) const;
    // The card background of a rarity; null when there is none.
    std::shared_ptr<engine::Sprite> GetSprBG(PartRarity rarity) const;

    // Logs one error for every fault the queries would trip on; returns how
    // many it found.
    int CheckCatalogue() const;
};

} // namespace Game
