#pragma once

#include "framework/kernel/GameFrameworkComponent.h"

namespace Kivo {

// A module slot reserved for the game; it does nothing of its own.
class GameInit : public GameFrameworkComponent {
    ENGINE_OBJECT(GameInit, GameFrameworkComponent, "Kivo", 0)

public:
    void OnInit() override;
};

} // namespace Kivo
