/*
 * Reads one base character from JSON and derives the skin names of its own outfit.
 */
#include "game/makeover/PartData.h"

#include "game/rhythm/AssetFields.h"

namespace Game {

void PartData::Read(const engine::JsonFields& fields) {
    fields.Read("BaseID", BaseID);
    fields.Read("Name", Name);
    ReadAssetRef(fields, "skelChar", skelChar);
    fields.Read("BaseName", BaseName);
    fields.ReadObjects("PartBase", PartBase);
    fields.ReadObjects("parts", parts);
}

std::vector<std::string> PartData::GetAllSkins() const {
    std::vector<std::string> skins;
    skins.reserve(PartBase.size());
    for (const Part& entry : PartBase) {
        const std::vector<PartInfor>& items = entry.Items();
        // An entry without items still adds a string, so skins[i] stays matched to PartBase[i] and
        // the combining order is kept.
        skins.push_back(items.empty() ? std::string() : items.front().PartName);
    }
    return skins;
}

} // namespace Game
