#pragma once

#include <memory>
#include <string>

#include "engine/net/Ping.h"

namespace engine {

// How the system backend reaches a host.
enum class PingMethod {
    IcmpDatagram,  // an unprivileged ICMP echo (allowed by net.ipv4.ping_group_range)
    TcpConnect,    // a TCP handshake: port 53 for an address, 443 for a host name
};

// The system's ping. Each probe runs on a short-lived thread of its own, so
// resolving a host name never blocks the main thread; it ends when the host
// answers, after `kProbeLifetimeSeconds`, or soon after it is cancelled. An
// ICMP echo is used where the system allows unprivileged ones; otherwise a
// TCP connection attempt, where a refusal counts as an answer too (the host
// is there).
class SystemPing : public PingBackend {
public:
    static constexpr double kProbeLifetimeSeconds = 10.0;

    std::unique_ptr<PingProbe> Start(const std::string& address) override;

    // The method this machine allows (the probe of an ICMP datagram socket).
    static PingMethod AvailableMethod();
};

} // namespace engine
