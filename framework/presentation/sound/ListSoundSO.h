#pragma once

#include <string>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/JsonFields.h"
#include "framework/presentation/sound/SoundTypes.h"

namespace Kivo {

// The sound list asset with the capacities of the sound module:
//
//   { "maxCapacityMusic": 5, "maxCapacitySFX": 25,
//     "_listSoundInfos": [ { "id": "Click", "audioClip": "Sounds/Click", "type": "SFX" } ] }
class ListSoundSO : public engine::ConfigAsset {
    ENGINE_OBJECT(ListSoundSO, engine::ConfigAsset, "Kivo", 0)

public:
    ListSoundSO() = default;

    void Read(const engine::JsonFields& fields) override;

    std::string filePathSoundID = "Assets";  // editor-side folder
    int maxCapacityMusic = 5;
    int maxCapacitySFX = 25;

    const std::vector<SoundData>& ListSoundInfos() const { return _listSoundInfos; }
    // For lists made in code.
    void SetListSoundInfos(std::vector<SoundData> infos) { _listSoundInfos = std::move(infos); }

private:
    std::vector<SoundData> _listSoundInfos;
};

} // namespace Kivo
