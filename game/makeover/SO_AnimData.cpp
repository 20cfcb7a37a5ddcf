/*
 * Picks random animation names per base character and reports the bases that have no entry. Both
 * paths use FindBase, so the check and the queries agree on what counts as present.
 */
#include "game/makeover/SO_AnimData.h"

#include <algorithm>
#include <string>

#include "engine/base/Console.h"
#include "game/makeover/SO_PartData.h"

ENGINE_CONFIG_ASSET(Game::SO_AnimData);

namespace Game {

namespace {

// The first entry with the id wins, so a later duplicate is not reached. The pointer leads into
// the list and holds until the list changes.
const BaseAnim* FindBase(const std::vector<BaseAnim>& list, int baseId) {
    const auto found = std::find_if(list.begin(), list.end(), [baseId](const BaseAnim& b) { return b.BaseId == baseId; });
    return found != list.end() ? &*found : nullptr;
}

} // namespace

void SO_AnimData::Read(const engine::JsonFields& fields) {
    fields.ReadObjects("ListBaseAnims", ListBaseAnims);
    // No part catalogue is passed here, so loading checks just the bases in kRequiredBases.
    CheckCatalogue();
}

std::string SO_AnimData::GetRandomAnim(int baseId, int animID, const RandomIndex& random) const {
    const BaseAnim* base = FindBase(ListBaseAnims, baseId);
    return base ? base->GetRandomAnim(animID, random) : std::string();
}

int SO_AnimData::CheckCatalogue(const SO_PartData* parts) const {
    std::vector<int> wanted(std::begin(kRequiredBases), std::end(kRequiredBases));
    // Adds ids that are not wanted yet, so a base is reported once at most: a catalogue with bases
    // 0, 1, 2 and 3 turns {0, 1, 2} into {0, 1, 2, 3}.
    if (parts)
        for (const PartData& base : parts->partData)
            if (std::find(wanted.begin(), wanted.end(), base.BaseID) == wanted.end()) wanted.push_back(base.BaseID);
    int faults = 0;
    for (int baseId : wanted) {
        if (FindBase(ListBaseAnims, baseId)) continue;
        engine::Console::LogError("SO_AnimData '" + path() + "': base " + std::to_string(baseId) + " has no animations");
        ++faults;
    }
    return faults;
}

} // namespace Game
