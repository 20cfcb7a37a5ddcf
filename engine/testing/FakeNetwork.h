#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/NetworkReachability.h"

namespace engine::testing {

// A scripted network for tests: it answers the reachability query and runs
// the pings while it lives, then puts the system's back. Pings answer on the
// engine's real-time clock (simulated in a test world), so a test steps
// frames to let them through. A host with no script never answers.
class FakeNetwork {
public:
    explicit FakeNetwork(NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork);
    ~FakeNetwork();
    FakeNetwork(const FakeNetwork&) = delete;
    FakeNetwork& operator=(const FakeNetwork&) = delete;

    void SetReachability(NetworkReachability reachability);
    // Pings of `address` answer `afterSeconds` of real time after they start,
    // with a round trip of `timeMs`.
    void Answer(const std::string& address, float afterSeconds = 0.0f, int timeMs = 20);

    // Every address pinged, in order.
    std::vector<std::string> pinged() const;

    struct Script;

private:
    std::shared_ptr<Script> _script;
};

} // namespace engine::testing
