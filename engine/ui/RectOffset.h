#pragma once

#include "engine/math/Rect.h"

namespace engine {

// Insets from the edges of a rect, in pixels (layout padding).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int left, int right, int top, int bottom)
        : left(left), right(right), top(top), bottom(bottom) {}

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }

    // The rect grown (Add) or shrunk (Remove) by the offsets.
    constexpr Rect Add(Rect r) const {
        return Rect(r.x - static_cast<float>(left), r.y - static_cast<float>(bottom),
                    r.width + static_cast<float>(horizontal()), r.height + static_cast<float>(vertical()));
    }
    constexpr Rect Remove(Rect r) const {
        return Rect(r.x + static_cast<float>(left), r.y + static_cast<float>(bottom),
                    r.width - static_cast<float>(horizontal()), r.height - static_cast<float>(vertical()));
    }

    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace engine
