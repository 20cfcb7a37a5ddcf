#pragma once

namespace Ovix {

// The SDK's calls into the phone's system through the engine's native bridge.
class OvixNativePlugin {
public:
    // Adaptive banner height in dp: a width below 1 becomes the screen width
    // in dp; a failed call counts as 50; the answer is at least 50 and at
    // most 15 % of the screen height in dp (when that is above 50).
    static float GetAdmobAdaptiveBannerHeight(int widthInDp);
    // Opens the Wi-Fi settings; failures are swallowed.
    static void OpenWifiSetting();
};

} // namespace Ovix
