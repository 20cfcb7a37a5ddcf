#pragma once

#include <functional>
#include <limits>

namespace engine {
class GameObject;
}

namespace engine::outside {

// The full-screen test ad's canvas lies above every canvas the program makes.
inline constexpr int kTestAdSortingOrder = std::numeric_limits<short>::max();

// The full-screen test ad of the mediation stand-in: a canvas above every
// other canvas of the program, "Test Ad" in the middle ("Non-personalised"
// under it without the user's consent), a close button in the top-right
// corner. A tap on the ad's body runs `onClick`, on the button `onClose`.
// It survives scene loads; the caller destroys it.
GameObject* BuildTestAdOverlay(bool personalised, std::function<void()> onClick, std::function<void()> onClose);

} // namespace engine::outside
