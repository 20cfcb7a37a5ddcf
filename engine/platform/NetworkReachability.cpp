/*
 * Walks the system's interface list once, sorts each usable entry into carrier or local by its
 * name alone, and sends no traffic to test the connection.
 */
#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

namespace engine {

namespace {

// Interface names that mobile-data modems use.
bool IsCarrierInterface(std::string_view name) {
    // Prefixes let numbered names match: rmnet0 counts as carrier, while wlan0 matches none and so
    // counts as local.
    for (const std::string_view prefix : {"rmnet", "wwan", "ccmni", "pdp", "ppp"}) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

} // namespace

NetworkReachability QueryInterfaceReachability() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability found = NetworkReachability::NotReachable;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface may be listed without an address, and the family read below would then
        // dereference null.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        if (IsCarrierInterface(entry->ifa_name)) {
            // No break here: a later entry may still be local and must override this, whatever the
            // list order.
            found = NetworkReachability::ReachableViaCarrierDataNetwork;
        } else {
            found = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace engine
