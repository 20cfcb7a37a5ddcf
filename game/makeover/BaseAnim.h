#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonData.h"

namespace Game {

// Picks an index in [0, count); count is at least 1.
using RandomIndex = std::function<int(int count)>;
// The engine's random generator.
RandomIndex EngineRandomIndex();

// The animation names of one base character's rig.
struct BaseAnim {
    int BaseId = 0;
    engine::Ref<engine::SkeletonData> SkelChar{};
    std::vector<std::string> AnimsIdle{};
    std::vector<std::string> AnimsTransition{};
    std::vector<std::string> AnimsWin{};
    std::vector<std::string> AnimLose{};

    void Read(const engine::JsonFields& fields);

    // 0 idle, 1 transition, 2 win, any other value lose.
    std::string GetRandomAnim(int animId, const RandomIndex& random = EngineRandomIndex()) const;
    // A uniformly random name of the list; "" when it is empty.
    std::string GetRandomAnimIdle(const RandomIndex& random = EngineRandomIndex()) const;
    std::string GetRandomAnimTransition(const RandomIndex& random = EngineRandomIndex()) const;
    std::string GetRandomAnimWin(const RandomIndex& random = EngineRandomIndex()) const;
    std::string GetRandomAnimLose(const RandomIndex& random = EngineRandomIndex()) const;
};

} // namespace Game
