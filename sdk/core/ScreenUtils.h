#pragma once

namespace Ovix {

// Screen metrics of the engine's current screen, in pixels, and dp
// conversion (160 dp per inch).
class ScreenUtils {
public:
    // The longer side over the shorter one is below 1.65.
    static bool IsTablet();
    // The engine's dpi; 264 when it reports none (0 or less); a reported
    // value in (0, 1] is taken as a scale and multiplied by 1.5.
    static float ScreenDpi();
    // Rounded to the nearest integer, halves to even.
    static int ConvertDpToPixel(float dp);
    static int ConvertPixelToDp(float px);
    static bool IsLandscape();
    static bool IsPortrait();
    // The longer side is below 1350 pixels.
    static bool IsSmallScreen();
};

} // namespace Ovix
