#pragma once

#include "framework/presentation/View.h"

namespace Game {

// The rhythm HUD shared by both music modes. For now a plain screen.
class MusicDanceUI : public Kivo::View {
    ENGINE_OBJECT(MusicDanceUI, Kivo::View, "Game", 0)

public:
    MusicDanceUI() = default;
    MusicDanceUI(const MusicDanceUI& other) = default;
};

} // namespace Game
