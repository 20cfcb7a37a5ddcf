#pragma once

#include "framework/presentation/View.h"

namespace Game {

// The makeover screen. For now a plain screen.
class MakeOverUI : public Kivo::View {
    ENGINE_OBJECT(MakeOverUI, Kivo::View, "Game", 0)

public:
    MakeOverUI() = default;
    MakeOverUI(const MakeOverUI& other) = default;
};

} // namespace Game
