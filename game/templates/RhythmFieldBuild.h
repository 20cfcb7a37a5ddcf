#pragma once

#include <string_view>

#include "engine/core/Transform.h"
#include "game/core/GameMode.h"
#include "game/rhythm/SpawnNote.h"

namespace Game::RhythmFieldBuild {

// The play field both music modes share:
//   lanes      x -1.25, 0, 1.25, notes starting at y +5 (20 grid steps of 0.4
//              units above the catch line, the lead-in the sounds use too)
//   catch line y -3
//   death zone below the catch line: unhandled notes are misses there
//   spawner    one grid step (100 ticks) is 0.4 units: divideScale 250
inline constexpr float kCatchLineY = -3.0f;
inline constexpr float kLaneX[] = {-1.25f, 0.0f, 1.25f};

// The note container, the spawner of `mode` taking its notes from the
// template at `notePath`, and the death zone, under `root`.
SpawnNote* Lanes(engine::Transform* root, GameMode mode, std::string_view notePath);

} // namespace Game::RhythmFieldBuild
