#pragma once

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation,
};

// The display the game draws to, in pixels. The backend (or a test) sets it;
// the defaults describe a 1080 x 1920 portrait phone at 420 dpi. Safe to read
// from any thread; a runtime reset restores the defaults.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The part of the screen not covered by notches or rounded corners, in
    // pixels from the bottom-left corner. Unless set, the whole screen (and it
    // follows the resolution).
    static Rect safeArea();
    static ScreenOrientation orientation();

    // Both sides must be positive; otherwise an error line and no change.
    static void SetResolution(int width, int height);
    // A dpi the device did not report is 0; any finite value is kept.
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    // Back to following the whole screen.
    static void ClearSafeArea();
    static void SetOrientation(ScreenOrientation orientation);

    static void Reset();
};

} // namespace engine
