#pragma once

#include "framework/presentation/View.h"

namespace Game {

// The home screen. For now a plain screen that keeps the flag the splash sets
// once it has handed over, allowing home ads from the next opening.
class HomeUI : public Kivo::View {
    ENGINE_OBJECT(HomeUI, Kivo::View, "Game", 0)

public:
    HomeUI() = default;
    HomeUI(const HomeUI& other) = default;

    bool IsCanShowAd = false;
};

} // namespace Game
