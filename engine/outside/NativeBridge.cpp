/*
 * Keeps the bridge in one shared slot, which makes a local bridge on the first request while it is
 * empty; that bridge answers every call with a failure.
 */
#include "engine/outside/NativeBridge.h"


#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/outside/ServiceSlot.h"

namespace engine::outside {

namespace {

ServiceSlot<NativeBridge, LocalNativeBridge>& Slot() {
    static ServiceSlot<NativeBridge, LocalNativeBridge> slot;
    return slot;
}

// Emptying the slot builds nothing: the next Current() makes the new local bridge.
const RuntimeResetRegistrar kReset{[] { Slot().Use(nullptr); }};

} // namespace

std::shared_ptr<NativeBridge> NativeBridge::Current() { return Slot().Get(); }
void NativeBridge::Use(std::shared_ptr<NativeBridge> bridge) { Slot().Use(std::move(bridge)); }

std::optional<float> LocalNativeBridge::AdaptiveBannerHeight(int) { return std::nullopt; }

bool LocalNativeBridge::OpenWifiSettings() {
    Console::Log("NativeBridge: this platform has no Wi-Fi settings screen to open");
    return false;
}

} // namespace engine::outside
