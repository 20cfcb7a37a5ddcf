#pragma once

#include "game/rhythm/MusicMode.h"

namespace Game {

// The three-key piano mode. For now it keeps its run's song and origin and
// switches the state like every music mode.
class Piano : public MusicMode {
    ENGINE_OBJECT(Piano, MusicMode, "Game", 0)

public:
    Piano() = default;
    Piano(const Piano& other) = default;
};

} // namespace Game
