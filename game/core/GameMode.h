#pragma once

#include <cstdint>

namespace Game {

// The three modes a mode object can run. The member names are text too: the
// template path "GamePlay/{0}", the stored keys of play counters, scores and
// unlocked songs, and the analytics value `name` all take the name.
enum class GameMode : int32_t { MakeOver = 0, MusicDance = 1, Piano = 2 };

} // namespace Game
