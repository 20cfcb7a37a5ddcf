/*
 * Derives orientation, size class and dp conversion from the engine's screen values, read again on
 * each call, so results follow a rotation or resize.
 */
#include "sdk/core/ScreenUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

namespace Ovix {

namespace {

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

bool ScreenUtils::IsTablet() {
    const int shorter = std::min(engine::Screen::width(), engine::Screen::height());
    const int longer = std::max(engine::Screen::width(), engine::Screen::height());
    // The first test prevents division by zero. 2048x1536 gives 1.33, a tablet; 1920x1080 gives
    // 1.78, not one.
    return shorter > 0 && static_cast<float>(longer) / static_cast<float>(shorter) < 1.65f;
}

float ScreenUtils::ScreenDpi() {
    const float dpi = engine::Screen::dpi();
    if (dpi <= 0.0f) return 264.0f;
    if (dpi <= 1.0f) return dpi * 1.5f;
    return dpi;
}

int ScreenUtils::ConvertDpToPixel(float dp) { return RoundHalfToEven(ScreenDpi() * dp / 160.0f); }

int ScreenUtils::ConvertPixelToDp(float px) { return RoundHalfToEven(px * 160.0f / ScreenDpi()); }

bool ScreenUtils::IsLandscape() { return engine::Screen::width() > engine::Screen::height(); }

// A square screen is neither portrait nor landscape.
bool ScreenUtils::IsPortrait() { return engine::Screen::width() < engine::Screen::height(); }

bool ScreenUtils::IsSmallScreen() { return std::max(engine::Screen::width(), engine::Screen::height()) < 1350; }

} // namespace Ovix
