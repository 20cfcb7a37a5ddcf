/*
 * Reports the engine's current reachability as a yes or no or as a short text; it sends no request
 * of its own.
 */
#include "sdk/core/SdkUtils.h"

#include "engine/platform/Application.h"

namespace Ovix {

bool SdkUtils::IsNetworkReachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::string SdkUtils::GetInternetString() {
    switch (engine::Application::internetReachability()) {
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "Wifi";
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "Carrier";
        case engine::NetworkReachability::NotReachable: break;
    }
    // Also the answer for a value outside the listed cases.
    return "NotConnect";
}

} // namespace Ovix
