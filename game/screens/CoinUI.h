#pragma once

#include "framework/presentation/View.h"

namespace Game {

// The coin counter over the home flow. For now a plain screen.
class CoinUI : public Kivo::View {
    ENGINE_OBJECT(CoinUI, Kivo::View, "Game", 0)

public:
    CoinUI() = default;
    CoinUI(const CoinUI& other) = default;
};

} // namespace Game
