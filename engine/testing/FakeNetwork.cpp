/*
 * Replaces the application's reachability source and the ping backend with answers from one shared
 * script. Test calls edit the script, and the installed callback and backend read it, with its
 * mutex held on both sides. A ping looks up its answer once, when it starts, and the resulting
 * probe then needs only the clock.
 */
#include "engine/testing/FakeNetwork.h"

#include <mutex>

#include "engine/core/Time.h"
#include "engine/net/Ping.h"
#include "engine/platform/Application.h"

namespace engine::testing {

// The state shared by the FakeNetwork, the reachability callback and the ping backend; the mutex
// guards the other fields.
struct FakeNetwork::Script {
    struct Answer {
        float afterSeconds;
        int timeMs;
    };
    mutable std::mutex mutex;
    NetworkReachability reachability;
    std::map<std::string, Answer> answers;
    std::vector<std::string> pinged;
};

namespace {

class ScriptedProbe : public PingProbe {
public:
    ScriptedProbe(double dueAt, int timeMs) : _dueAt(dueAt), _timeMs(timeMs) {}
    // The sign test comes first because a due time of -1 lies before any clock reading and would
    // otherwise count as done at once.
    bool isDone() const override { return _dueAt >= 0.0 && Time::realtimeSinceStartupAsDouble() >= _dueAt; }
    int time() const override { return _timeMs; }

private:
    double _dueAt;  // -1: never
    int _timeMs;
};

class ScriptedBackend : public PingBackend {
public:
    explicit ScriptedBackend(std::shared_ptr<FakeNetwork::Script> script) : _script(std::move(script)) {}
    std::unique_ptr<PingProbe> Start(const std::string& address) override {
        std::lock_guard lock(_script->mutex);
        _script->pinged.push_back(address);
        const auto found = _script->answers.find(address);
        if (found == _script->answers.end()) return std::make_unique<ScriptedProbe>(-1.0, -1);
        // Due time and round trip are fixed here, so a later Answer for the same address changes
        // new pings and not this one.
        return std::make_unique<ScriptedProbe>(Time::realtimeSinceStartupAsDouble() + found->second.afterSeconds,
                                               found->second.timeMs);
    }

private:
    std::shared_ptr<FakeNetwork::Script> _script;
};

} // namespace

FakeNetwork::FakeNetwork(NetworkReachability reachability) : _script(std::make_shared<Script>()) {
    _script->reachability = reachability;
    // The callback holds a weak pointer, so it does not keep the script alive; once the script is
    // gone it reports NotReachable.
    std::weak_ptr<Script> script = _script;
    Application::SetReachabilitySource([script] {
        const auto alive = script.lock();
        if (!alive) return NetworkReachability::NotReachable;
        std::lock_guard lock(alive->mutex);
        return alive->reachability;
    });
    Ping::SetBackend(std::make_shared<ScriptedBackend>(_script));
}

FakeNetwork::~FakeNetwork() {
    Application::SetReachabilitySource(nullptr);
    Ping::SetBackend(nullptr);
}

void FakeNetwork::SetReachability(NetworkReachability reachability) {
    std::lock_guard lock(_script->mutex);
    _script->reachability = reachability;
}

void FakeNetwork::Answer(const std::string& address, float afterSeconds, int timeMs) {
    std::lock_guard lock(_script->mutex);
    _script->answers[address] = {afterSeconds, timeMs};
}

std::vector<std::string> FakeNetwork::pinged() const {
    std::lock_guard lock(_script->mutex);
    // The copy is made while the lock is held, so the caller's list does not change with later
    // pings.
    return _script->pinged;
}

} // namespace engine::testing
