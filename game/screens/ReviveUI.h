#pragma once

#include "framework/presentation/View.h"

namespace Game {

// Offers a revive after the last heart is lost. For now a plain screen.
class ReviveUI : public Kivo::View {
    ENGINE_OBJECT(ReviveUI, Kivo::View, "Game", 0)

public:
    ReviveUI() = default;
    ReviveUI(const ReviveUI& other) = default;
};

} // namespace Game
