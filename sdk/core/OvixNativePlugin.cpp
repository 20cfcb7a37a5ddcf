/*
 * Asks the native bridge for a banner height or the Wi-Fi screen and keeps bridge exceptions from
 * reaching the caller.
 */
#include "sdk/core/OvixNativePlugin.h"

#include <algorithm>
#include <exception>

#include "engine/outside/NativeBridge.h"
#include "engine/platform/Screen.h"
#include "sdk/core/ScreenUtils.h"

namespace Ovix {

float OvixNativePlugin::GetAdmobAdaptiveBannerHeight(int widthInDp) {
    const float screenWidthDp = static_cast<float>(ScreenUtils::ConvertPixelToDp(static_cast<float>(engine::Screen::width())));
    const float screenHeightDp = static_cast<float>(ScreenUtils::ConvertPixelToDp(static_cast<float>(engine::Screen::height())));
    if (widthInDp < 1) widthInDp = static_cast<int>(screenWidthDp);
    float height = 50.0f;
    try {
        // An empty answer keeps the 50 set above.
        if (auto answer = engine::outside::NativeBridge::Current()->AdaptiveBannerHeight(widthInDp)) height = *answer;
    } catch (const std::exception&) {
        height = 50.0f;
    }
    // The lower bound is applied last and so wins: on an 800 dp high screen 150 becomes 120, but
    // at 300 dp the cap of 45 gives 50.
    return std::max(50.0f, std::min(height, 0.15f * screenHeightDp));
}

void OvixNativePlugin::OpenWifiSetting() {
    try {
        engine::outside::NativeBridge::Current()->OpenWifiSettings();
    } catch (...) {
        // A bridge that fails leaves the player where they are.
    }
}

} // namespace Ovix
