/*
 * Fills items and categories from JSON fields and gives access to a category's item list even when
 * it has none. The list sits behind a shared pointer, so an item added through one copy of a Part
 * shows in the others; CloneEmptyPart gives a copy with a list of its own.
 */
#include "game/makeover/Part.h"

#include "engine/render/SpriteReference.h"
#include "game/rhythm/AssetFields.h"

namespace Game {

void PartInfor::Read(const engine::JsonFields& fields) {
    fields.Read("IdPart", IdPart);
    fields.Read("indexPart", indexPart);
    fields.Read("IdBase", IdBase);
    engine::SpriteReference::Read(fields, "SprPart", SprPart);
    ReadAssetRef(fields, "SkelChar", SkelChar);
    fields.Read("PartName", PartName);
    fields.ReadEnum("UnlockType", UnlockType);
    fields.Read("UnlockValue", UnlockValue);
    fields.ReadEnum("PartRarity", PartRarity);
}

void Part::Read(const engine::JsonFields& fields) {
    fields.ReadEnum("partType", partType);
    ReadAssetRef(fields, "skelChar", skelChar);
    std::vector<PartInfor> items;
    // The list is replaced when ReadObjects reports success; otherwise the pointer stays as it
    // was. On a new part that is null, which IsEmpty tells apart from a list with no items.
    if (fields.ReadObjects("PartInfors", items)) PartInfors = std::make_shared<std::vector<PartInfor>>(std::move(items));
}

Part Part::CloneEmptyPart() const {
    return Part{.partType = partType, .skelChar = skelChar, .PartInfors = std::make_shared<std::vector<PartInfor>>()};
}

const std::vector<PartInfor>& Part::Items() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<PartInfor> kNone;
    return PartInfors ? *PartInfors : kNone;
}

} // namespace Game
