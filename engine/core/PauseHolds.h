#pragma once

#include "engine/core/Object.h"

namespace engine {

// Holds on the game clock taken by overlays that must freeze play while they
// are up (an ad break's countdown, a connectivity popup, a loading overlay).
// While any hold exists Time::timeScale() reads 0; Time::SetTimeScale keeps
// setting the base value underneath (the game's own pause and resume), which
// reads again once the last hold is gone. So overlays never remember and
// restore the scale, and a game paused under an overlay stays paused when it
// closes.
//
// A hold belongs to its object: taking it twice is one hold, and a destroyed
// holder's hold goes with it. Main thread only.
class PauseHolds {
public:
    static void Take(const Object& holder);
    static void Release(const Object& holder);
    static bool IsHeldBy(const Object& holder);
    static bool Any();
    static void Reset();
};

} // namespace engine
