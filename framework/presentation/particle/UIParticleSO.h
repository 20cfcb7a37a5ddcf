#pragma once

#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/JsonFields.h"
#include "framework/presentation/particle/EffectSetting.h"

namespace Kivo {

// The UI effect asset: every named flight the sprite spawner knows.
//
//   { "_effectSettings": [ { "name": "Coin", "numberOfEffects": 10, "timeMove": { "min": 0.5, "max": 0.7 },
//                            "easeMove": "InQuad", "curveMove": [ { "time": 0, "value": 0 }, ... ] } ] }
class UIParticleSO : public engine::ConfigAsset {
    ENGINE_OBJECT(UIParticleSO, engine::ConfigAsset, "Kivo", 0)

public:
    UIParticleSO() = default;

    void Read(const engine::JsonFields& fields) override;

    const std::vector<EffectSetting>& EffectSettings() const { return _effectSettings; }
    // For assets made in code.
    void SetEffectSettings(std::vector<EffectSetting> settings) { _effectSettings = std::move(settings); }

private:
    std::vector<EffectSetting> _effectSettings;
};

} // namespace Kivo
