#pragma once

#include <memory>
#include <optional>

namespace engine::outside {

// The calls the SDK makes into the phone's own system and its native
// plug-in. Where the platform has no such call, each reports failure.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    // The native plug-in's adaptive banner height in dp for a width in dp;
    // nothing when the call is not available or failed.
    virtual std::optional<float> AdaptiveBannerHeight(int widthInDp) = 0;
    // Opens the system's Wi-Fi settings screen; false when it could not.
    virtual bool OpenWifiSettings() = 0;

    // The bridge in use: the local one unless a test set its own.
    static std::shared_ptr<NativeBridge> Current();
    // Replaces the bridge; null goes back to the local one. A runtime reset
    // does the same.
    static void Use(std::shared_ptr<NativeBridge> bridge);
};

// The desktop's bridge: no plug-in and no Wi-Fi screen.
class LocalNativeBridge : public NativeBridge {
public:
    std::optional<float> AdaptiveBannerHeight(int widthInDp) override;
    bool OpenWifiSettings() override;
};

} // namespace engine::outside
