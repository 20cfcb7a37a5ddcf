#pragma once

#include <cstdint>

namespace Game {

// Where play stands. Only Play lets the notes move, the dancer follow the
// finger and the piano keys take touches.
enum class GameState : int32_t { Home = 0, Play = 1, Pause = 2, Over = 3 };

} // namespace Game
