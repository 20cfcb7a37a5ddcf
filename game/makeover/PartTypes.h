#pragma once

#include <cstdint>

namespace Game {

// The body-part categories of the makeover; their names enter stored keys.
enum class PartType : int32_t { Body = 0, Head = 1, Arm = 2, Leg = 3, Hat = 4, Wing = 5 };

// Chooses an item card's background.
enum class PartRarity : int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

} // namespace Game
