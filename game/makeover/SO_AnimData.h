#pragma once

#include <string>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "game/makeover/BaseAnim.h"

namespace Game {

class SO_PartData;

// The animation catalogue (assets/Game/SO_AnimData.json): per base character,
// its idle, transition, win and lose animations.
class SO_AnimData : public engine::ConfigAsset {
    ENGINE_OBJECT(SO_AnimData, engine::ConfigAsset, "Game", 0)

public:
    // The bases the screens and modes ask for by number.
    static constexpr int kRequiredBases[] = {0, 1, 2};

    SO_AnimData() = default;

    std::vector<BaseAnim> ListBaseAnims;

    // Reads the fields, then checks the catalogue.
    void Read(const engine::JsonFields& fields) override;

    // A random name of kind `animID` (see BaseAnim) of the first entry of
    // `baseId`; "" when the base has none.
    std::string GetRandomAnim(int baseId, int animID, const RandomIndex& random = EngineRandomIndex()) const;

    // Logs one error for every required base without animations, and, given
    // the part catalogue, for every base of it without animations; returns how
    // many it found.
    int CheckCatalogue(const SO_PartData* parts = nullptr) const;
};

} // namespace Game
