#pragma once

namespace engine {

// How the device can reach the internet, by its network interfaces.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// Reads the system's interfaces: any interface that is up and not loopback,
// with an IPv4 or IPv6 address, counts; a local area network wins over
// mobile data when both are up.
NetworkReachability QueryInterfaceReachability();

} // namespace engine
