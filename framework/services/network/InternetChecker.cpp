/*
 * Answers a connectivity check through a NetworkCheck that is handed along a chain of routines,
 * one per host, until one of them completes it. The place in the host list and the time left live
 * on the checker and are shared by the whole chain.
 */
#include "framework/services/network/InternetChecker.h"

#include "engine/net/Ping.h"
#include "engine/platform/Application.h"
#include "framework/kernel/RoutineExtension.h"

namespace Kivo {

bool InternetChecker::IsConnected() const {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::shared_ptr<NetworkCheck> InternetChecker::CheckNetwork() {
    if (!IsConnected()) {
        // Completed before it is returned, so a listener must look at isDone() first.
        auto offline = std::make_shared<NetworkCheck>();
        offline->SetResult(false);
        return offline;
    }
    return CheckPing();
}

std::shared_ptr<NetworkCheck> InternetChecker::CheckPing() {
    _counter = 0;
    auto completion = std::make_shared<NetworkCheck>();
    RoutineExtension::Run(Ping(completion));
    return completion;
}

engine::Routine InternetChecker::Ping(std::shared_ptr<NetworkCheck> completion) {
    return PingRoutine(engine::Ref<InternetChecker>(this), std::move(completion));
}

engine::Routine InternetChecker::PingRoutine(engine::Ref<InternetChecker> checker,
                                             std::shared_ptr<NetworkCheck> completion) {
    // Host-less, so it may outlive the checker: a checker gone means no answer.
    InternetChecker* self = checker.Get();
    // With two hosts, a counter of 2 means both were given up; an empty list ends here at once.
    if (!self || self->_counter < 0 || self->_counter >= static_cast<int>(self->_theListOfIPs.size())) {
        completion->SetResult(false);
        co_return;
    }
    engine::Ping ping(self->_theListOfIPs[static_cast<size_t>(self->_counter)]);
    self->Timeout = self->hostBudget;
    while (!ping.isDone()) {
        co_yield engine::WaitForSecondsRealtime(kPollSeconds);
        // Looked up again after each wait, as the checker may have been destroyed meanwhile.
        self = checker.Get();
        if (!self) {
            completion->SetResult(false);
            co_return;
        }
        // A reply that came during the last wait still counts.
        if (ping.isDone()) break;
        // A budget of 2 seconds allows about 20 polls.
        self->Timeout -= kPollSeconds;
        if (self->Timeout <= 0.0f) {
            // Given up: the next host, with a budget of its own.
            ++self->_counter;
            RoutineExtension::Run(self->Ping(completion));
            co_return;
        }
    }
    completion->SetResult(true);
}

} // namespace Kivo
