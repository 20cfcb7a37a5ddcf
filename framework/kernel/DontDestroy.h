#pragma once

#include "engine/core/Behaviour.h"

namespace Kivo {

// Keeps its scene object across scene loads and removes a second copy of
// itself when the flag is set.
class DontDestroy : public engine::Behaviour {
    ENGINE_OBJECT(DontDestroy, engine::Behaviour, "Kivo", 0)

public:
    bool _isDontDestroyOnLoad = false;

    // Marks this component's own object to survive scene loads.
    void DontDesObjectOnLoad();
    // Marks the given component (and so its object) to survive scene loads.
    void DontDesComponentOnLoad(engine::Component* mono);

protected:
    void Awake() override;
};

} // namespace Kivo
