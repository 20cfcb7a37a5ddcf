#pragma once

#include "game/rhythm/MusicMode.h"

namespace Game {

// The three-lane dance mode. For now it keeps its run's song and origin and
// switches the state like every music mode.
class MusicDance : public MusicMode {
    ENGINE_OBJECT(MusicDance, MusicMode, "Game", 0)

public:
    MusicDance() = default;
    MusicDance(const MusicDance& other) = default;
};

} // namespace Game
