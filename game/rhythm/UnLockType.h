#pragma once

#include <cstdint>

namespace Game {

// How a song or a wearable part is unlocked; unlocked ids are stored by GameData.
enum class UnLockType : int32_t {
    Free = 0,  // playable or wearable at once
    Gold = 1,  // bought once with coins
    Ads = 2,   // unlocked once by a rewarded ad
};

} // namespace Game
