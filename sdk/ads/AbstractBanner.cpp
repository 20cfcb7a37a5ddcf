/*
 * Keeps a banner's load status honest when a request gets no answer, and works out where a medium
 * rectangle goes on the screen. Timing rules come from AdUnitTiming, and sizes and offsets in dp
 * are turned into pixels before any arithmetic.
 */
#include "sdk/ads/AbstractBanner.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "sdk/ads/AdSizeConst.h"
#include "sdk/core/ScreenUtils.h"

namespace Ovix {

// Returns true only on the call that gives up a lost request. The status is then NotLoaded, so the
// next call returns false and the caller can react once.
bool AbstractBanner::UpdateStatusLoading() {
    if (LoadStatus != AdStatus::Loading) return false;
    if (!AdUnitTiming::IsLoadLost(RequestTime, TimeOutLoadSec())) return false;
    LoadStatus = AdStatus::NotLoaded;
    return true;
}

float AbstractBanner::GetLoadedDuration(float timeLoadAdNetwork) const {
    return AdUnitTiming::LoadedDuration(RequestTime, timeLoadAdNetwork);
}

engine::Vector2 AbstractBanner::GetMRecCustomPosition() const {
    const float w = static_cast<float>(ScreenUtils::ConvertDpToPixel(AdSizeConst::MediumRectangle.x));
    const float h = static_cast<float>(ScreenUtils::ConvertDpToPixel(AdSizeConst::MediumRectangle.y));
    const float ox = static_cast<float>(ScreenUtils::ConvertDpToPixel(CurrentAdViewOptions.X));
    const float oy = static_cast<float>(ScreenUtils::ConvertDpToPixel(CurrentAdViewOptions.Y));
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const float centreX = (W - w) / 2, right = W - w, centreY = (H - h) / 2, bottom = H - h;

    // Zero means the left or top edge, so each case sets only what differs; unlisted positions end
    // at the top left.
    float x = 0, y = 0;
    switch (CurrentAdViewOptions.Position) {
    case AdUnitPosition::Top: x = centreX; break;
    case AdUnitPosition::Bottom: x = centreX, y = bottom; break;
    case AdUnitPosition::TopRight: x = right; break;
    case AdUnitPosition::BottomLeft: y = bottom; break;
    case AdUnitPosition::BottomRight: x = right, y = bottom; break;
    case AdUnitPosition::Center: x = centreX, y = centreY; break;
    case AdUnitPosition::LeftCenter: y = centreY; break;
    case AdUnitPosition::RightCenter: x = right, y = centreY; break;
    default: break;
    }
    x += ox;
    y += oy;

    // Clamping follows the offsets, so they cannot push the ad under a notch. If the ad is larger
    // than the safe area, the right and bottom limits win, being applied last.
    if (Config.IsSupportNotch) {
        // The engine's safe area has its origin at the bottom-left.
        const engine::Rect safe = engine::Screen::safeArea();
        x = std::max(x, safe.x);
        if (x + w > safe.x + safe.width) x = safe.x + safe.width - w;
        // Here y grows downwards, so the safe area is flipped: with H 2400, safe.y 60 and height
        // 2240, the top inset is 100 and the lower limit 2340.
        const float topInset = H - (safe.y + safe.height);
        if (y < topInset) y = topInset;
        if (y + h > H - safe.y) y = H - safe.y - h;
    }
    return {x, y};
}

} // namespace Ovix
