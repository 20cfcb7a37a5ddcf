#pragma once

#include <map>
#include <string>

#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/services/flow/StateMachine.h"

namespace Kivo {

// The state-machine module (slot Main::Fsm()): named state machines. The
// module does not tick them; their owners do.
class FSMManager : public GameFrameworkComponent {
    ENGINE_OBJECT(FSMManager, GameFrameworkComponent, "Kivo", 0)

public:
    FSMManager() = default;
    // Machines are run-time state: a copy starts with none.
    FSMManager(const FSMManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // The machine of that name, made empty on first use.
    StateMachine* Create(const std::string& groupName) { return &k_GroupStateMachines[groupName]; }
    bool HasGroup(const std::string& groupName) const { return k_GroupStateMachines.count(groupName) > 0; }
    StateMachine* GetGroup(const std::string& groupName);
    // Empties the machine, then forgets the name.
    void Remove(const std::string& groupName);
    void Exit(const std::string& groupName);

private:
    std::map<std::string, StateMachine> k_GroupStateMachines;
};

} // namespace Kivo
