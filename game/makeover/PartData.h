#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/makeover/Part.h"

namespace Game {

// One base character: its rig, its own outfit and the items it adds to the
// body, head, arm and leg lists.
struct PartData {
    int BaseID = 0;
    std::string Name{};  // shown on the base chooser
    engine::Ref<engine::SkeletonData> skelChar{};
    std::string BaseName{};
    std::vector<Part> PartBase{};  // the outfit, in the order its skins combine; the first item of each is worn
    std::vector<Part> parts{};     // one entry per category Body, Head, Arm and Leg

    void Read(const engine::JsonFields& fields);

    // The skin of the first item of every outfit entry, in outfit order; an
    // entry without items gives "".
    std::vector<std::string> GetAllSkins() const;
};

} // namespace Game
