#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/services/network/InternetChecker.h"

namespace Kivo {

// The network module: when its component starts it runs the connectivity
// check once, stores the answer in IsOnline and logs "Is online: True" or
// "Is online: False". IsOnline is never refreshed; a later CheckNetwork()
// by a user of the module answers afresh without touching it.
class NetworkManager : public GameFrameworkComponent {
    ENGINE_OBJECT(NetworkManager, GameFrameworkComponent, "Kivo", 0)

public:
    NetworkManager() = default;
    NetworkManager(const NetworkManager& other) = default;

    void OnInit() override {}

    InternetChecker* GetInternetChecker() const { return _internetChecker.Get(); }
    void SetInternetChecker(InternetChecker* checker) { _internetChecker = checker; }

    bool IsOnline = false;

protected:
    void Start() override;

private:
    engine::Routine CheckOnStart();

    engine::Ref<InternetChecker> _internetChecker;
};

} // namespace Kivo
