/*
 * Loads the part catalogue and answers queries on bases, category offers, single items and card
 * backgrounds. GetPart gives the whole offer of a category, and GetPartIndex narrows such an offer
 * to one item. Read ends in CheckCatalogue, which logs gaps in the data but leaves them in place,
 * so the queries still answer missing entries with null, an empty part or an empty item.
 */
#include "game/makeover/SO_PartData.h"

#include <algorithm>
#include <string>

#include "engine/base/Console.h"
#include "engine/core/EnumRegistry.h"
#include "engine/render/SpriteReference.h"

ENGINE_CONFIG_ASSET(Game::SO_PartData);

namespace Game {

namespace {

// The categories every base adds items to.
constexpr PartType kBaseCategories[] = {PartType::Body, PartType::Head, PartType::Arm, PartType::Leg};
// Must equal the number of PartRarity values, since CheckCatalogue casts 0 to 4 back to the enum.
constexpr int kRarityCount = 5;

// The first entry of the type counts; a second one of the same type in a base is not offered. The
// pointer leads into the base's own list.
const Part* FindCategory(const PartData& base, PartType partType) {
    for (const Part& entry : base.parts)
        if (entry.partType == partType) return &entry;
    return nullptr;
}

std::string TypeName(PartType partType) { return engine::Enum<PartType>::ToString(partType); }

} // namespace

void SO_PartData::Read(const engine::JsonFields& fields) {
    // Backgrounds are sprite references; one that names nothing is reported
    // and keeps its place, so the others stay at their rarity.
    std::vector<std::string> references;
    if (fields.Read("SprBGRarity", references)) {
        // Cleared once the new references have been read, so a failed read leaves the earlier
        // backgrounds alone.
        SprBGRarity.clear();
        for (size_t i = 0; i < references.size(); ++i) {
            engine::SpriteReference::Lookup found = engine::SpriteReference::Resolve(references[i]);
            // An empty reference raises no field error here. If its slot holds no sprite,
            // CheckCatalogue reports the rarity instead.
            if (!found && !references[i].empty())
                fields.Error(fields.FieldName("SprBGRarity") + "[" + std::to_string(i) + "]",
                             "names a missing sprite: " + found.problem);
            SprBGRarity.push_back(std::move(found.sprite));
        }
    }
    fields.ReadObjects("partData", partData);
    fields.ReadObjects("partHat", partHat);
    fields.ReadObjects("partWing", partWing);
    CheckCatalogue();
}

const PartData* SO_PartData::GetBaseData(int baseId) const {
    for (const PartData& base : partData)
        if (base.BaseID == baseId) return &base;
    return nullptr;
}

Part SO_PartData::GetPart(PartType partType, int baseId) const {
    // Wings and hats do not depend on the base. The returned part shares the catalogue's own item
    // list, unlike the merged list built below, so adding items through it would change the
    // catalogue.
    if (partType == PartType::Wing) return partWing.empty() ? Part{} : partWing.front();
    if (partType == PartType::Hat) return partHat.empty() ? Part{} : partHat.front();

    const PartData* chosen = GetBaseData(baseId);
    Part offer{.partType = partType,
               .skelChar = chosen ? chosen->skelChar : engine::Ref<engine::SkeletonData>(),
               .PartInfors = std::make_shared<std::vector<PartInfor>>()};
    // Items come from all bases, not just the asked one; baseId decides the skeleton data alone.
    for (const PartData& base : partData) {
        const Part* category = FindCategory(base, partType);
        if (!category) continue;
        offer.PartInfors->insert(offer.PartInfors->end(), category->Items().begin(), category->Items().end());
    }
    // Stable, so items with equal indexPart keep the order of the bases. Indices 2, 0 from the
    // first base and 1, 0 from the second become 0 (first base), 0 (second base), 1, 2.
    std::stable_sort(offer.PartInfors->begin(), offer.PartInfors->end(),
                     [](const PartInfor& a, const PartInfor& b) { return a.indexPart < b.indexPart; });
    return offer;
}

Part SO_PartData::GetPartIndex(const Part& parts, int IndexPart) const {
    Part result = parts.CloneEmptyPart();
    const std::vector<PartInfor>& items = parts.Items();
    const auto found = std::find_if(items.begin(), items.end(),
                                    [IndexPart](const PartInfor& item) { return item.indexPart == IndexPart; });
    // The result holds exactly one item either way, so callers can take the first one. The empty
    // item also has indexPart 0, so the index alone does not tell a miss from a real item 0.
    result.PartInfors->push_back(found != items.end() ? *found : PartInfor{});
    return result;
}

std::shared_ptr<engine::Sprite> SO_PartData::GetSprBG(PartRarity rarity) const {
    const int index = static_cast<int>(rarity);
    // A short list gives null for the rarities past its end: with three backgrounds, Epic (3) has
    // none.
    if (index < 0 || index >= static_cast<int>(SprBGRarity.size())) return nullptr;
    return SprBGRarity[static_cast<size_t>(index)];
}

int SO_PartData::CheckCatalogue() const {
    int faults = 0;
    auto report = [this, &faults](const std::string& problem) {
        engine::Console::LogError("SO_PartData '" + path() + "': " + problem);
        ++faults;
    };
    for (int rarity = 0; rarity < kRarityCount; ++rarity)
        if (!GetSprBG(static_cast<PartRarity>(rarity)))
            report("rarity " + engine::Enum<PartRarity>::ToString(static_cast<PartRarity>(rarity)) + " has no background");
    // Ids are expected to run from 0 without gaps, because SelectBaseUI asks for bases by card
    // position. Three bases with ids 0, 1 and 3 report base 2 as missing.
    for (int id = 0; id < static_cast<int>(partData.size()); ++id)
        if (!GetBaseData(id)) report("base " + std::to_string(id) + " is missing");
    for (const PartData& base : partData) {
        const std::string which = "base " + std::to_string(base.BaseID);
        if (!base.skelChar) report(which + " has no skeleton data");
        for (PartType category : kBaseCategories)
            if (!FindCategory(base, category)) report(which + " has no " + TypeName(category) + " entry in parts");
        // Such an entry would put an empty name into PartData::GetAllSkins.
        for (size_t i = 0; i < base.PartBase.size(); ++i)
            if (base.PartBase[i].Items().empty())
                report(which + " has no item in PartBase[" + std::to_string(i) + "]");
    }
    // Just the front entries are checked, since GetPart offers no others.
    if (partHat.empty() || partHat.front().Items().empty()) report("partHat offers no hat");
    if (partWing.empty() || partWing.front().Items().empty()) report("partWing offers no wing");
    return faults;
}

} // namespace Game
