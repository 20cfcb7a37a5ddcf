#pragma once

#include <string>

namespace Ovix {

// Network reachability as the engine reports it.
class SdkUtils {
public:
    // True unless the engine reports the network as not reachable.
    static bool IsNetworkReachable();
    // "Wifi" (local area network), "Carrier" (mobile data) or "NotConnect".
    static std::string GetInternetString();
};

} // namespace Ovix
