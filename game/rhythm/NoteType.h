#pragma once

#include <cstdint>

namespace Game {

// A note's lane: the index of the chart track it came from.
enum class NoteType : int32_t { Lane1 = 0, Lane2 = 1, Lane3 = 2 };

} // namespace Game
