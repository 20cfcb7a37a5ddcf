#pragma once

#include "sdk/core/AdUnitConfig.h"

namespace Ovix {

// Where a banner or MREC view is created: an anchor and offsets in dp from
// it (for Custom, the point from the screen's top-left corner).
struct AdViewOptions {
    AdUnitPosition Position = AdUnitPosition::Top;
    float X = 0.0f;
    float Y = 0.0f;
    bool IsCollapsible = false;

    AdViewOptions() = default;
    AdViewOptions(AdUnitPosition position, float x, float y, bool isCollapsible)
        : Position(position), X(x), Y(y), IsCollapsible(isCollapsible) {}

    // Floats compare exactly: a view moved by any amount is a new view.
    bool Equals(const AdViewOptions& other) const {
        return Position == other.Position && X == other.X && Y == other.Y && IsCollapsible == other.IsCollapsible;
    }
};

} // namespace Ovix
