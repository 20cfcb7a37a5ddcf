#include "engine/outside/NativeBridge.h"

#include <mutex>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"

namespace engine::outside {

namespace {

std::mutex& BridgeMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<NativeBridge>& Slot() {
    static std::shared_ptr<NativeBridge> bridge;
    return bridge;
}

const RuntimeResetRegistrar kReset{[] { NativeBridge::Use(nullptr); }};

} // namespace

NativeBridge& NativeBridge::Current() {
    std::lock_guard lock(BridgeMutex());
    std::shared_ptr<NativeBridge>& slot = Slot();
    if (!slot) slot = std::make_shared<LocalNativeBridge>();
    return *slot;
}

void NativeBridge::Use(std::shared_ptr<NativeBridge> bridge) {
    std::lock_guard lock(BridgeMutex());
    Slot() = std::move(bridge);
}

std::optional<float> LocalNativeBridge::AdaptiveBannerHeight(int) { return std::nullopt; }

bool LocalNativeBridge::OpenWifiSettings() {
    Console::Log("NativeBridge: this platform has no Wi-Fi settings screen to open");
    return false;
}

} // namespace engine::outside
