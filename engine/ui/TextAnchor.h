#pragma once

namespace engine {

// A corner, edge middle or centre of a box, rows from the top: used for the
// alignment of legacy text and for where layout groups place their children.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

} // namespace engine
