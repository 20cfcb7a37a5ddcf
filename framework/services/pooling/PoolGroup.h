#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Kivo {

// Preset records for configuration assets: a template with the number of
// copies to make. Nothing limits a pool to maxCapacity.
struct PooleData {
    engine::Ref<engine::Object> prefab;
    std::int32_t size = 0;
    std::int32_t maxCapacity = 0;
};

// A named group of presets.
struct PoolGroup {
    std::string groupName;
    std::vector<PooleData> pooleDatas;
};

} // namespace Kivo
