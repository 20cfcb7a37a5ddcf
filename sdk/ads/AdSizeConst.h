#pragma once

#include "engine/math/Vector2.h"

namespace Ovix {

// The standard ad view sizes in dp (width, height).
struct AdSizeConst {
    static constexpr engine::Vector2 Banner{320.0f, 50.0f};
    static constexpr engine::Vector2 MediumRectangle{300.0f, 250.0f};
    static constexpr engine::Vector2 IABBanner{468.0f, 60.0f};
    static constexpr engine::Vector2 Leaderboard{728.0f, 90.0f};
};

} // namespace Ovix
