#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Kivo {

// The answer of a connectivity check: a routine yields it, or a caller
// listens to `completed`; `result` is valid once it is done.
class NetworkCheck : public engine::AsyncOperation {
public:
    bool result = false;
    // The first answer wins; later ones are ignored.
    void SetResult(bool value) {
        if (isDone()) return;
        result = value;
        Complete();
    }
};

// Finds out whether the device is online: the platform's reachability
// first, then a ping of each host in turn until one answers. Each host gets
// its own budget of real time (`hostBudget`), so a time scale of 0 cannot
// freeze the check; a host that stays silent that long is given up, and the
// check ends false after the last one.
class InternetChecker : public engine::Behaviour {
    ENGINE_OBJECT(InternetChecker, engine::Behaviour, "Kivo", 0)

public:
    static constexpr float kPollSeconds = 0.1f;

    InternetChecker() = default;

    // True when the platform reports any network (carrier data or local
    // area network). No ping.
    bool IsConnected() const;
    // Reachability, then the pings; false at once without any network.
    std::shared_ptr<NetworkCheck> CheckNetwork();
    // The ping run alone, from the first host.
    std::shared_ptr<NetworkCheck> CheckPing();
    // The per-host ping routine of one run; `completion` is the run's answer.
    engine::Routine Ping(std::shared_ptr<NetworkCheck> completion);

    // Settings: the hosts pinged in order (a public resolver's address, then
    // a web host) and the seconds of real time each one gets.
    std::vector<std::string> _theListOfIPs = {"9.9.9.9", "example.com"};
    float hostBudget = 2.0f;

    // The budget left for the host being pinged; renewed for every host.
    float Timeout = 0.0f;
    int _counter = 0;

private:
    static engine::Routine PingRoutine(engine::Ref<InternetChecker> checker, std::shared_ptr<NetworkCheck> completion);
};

} // namespace Kivo
