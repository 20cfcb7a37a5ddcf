/*
 * Holds the machines by value in a map whose nodes never move, so a pointer from GetGroup stays
 * good until Remove erases that name or the module goes.
 */
#include "framework/services/flow/FSMManager.h"

namespace Kivo {

StateMachine* FSMManager::GetGroup(const std::string& groupName) {
    auto found = k_GroupStateMachines.find(groupName);
    return found == k_GroupStateMachines.end() ? nullptr : &found->second;
}

void FSMManager::Remove(const std::string& groupName) {
    auto found = k_GroupStateMachines.find(groupName);
    if (found == k_GroupStateMachines.end()) return;
    // Drops the current state without its OnExit; call Exit first when that must run.
    found->second.RemoveAll();
    k_GroupStateMachines.erase(found);
}

void FSMManager::Exit(const std::string& groupName) {
    if (StateMachine* machine = GetGroup(groupName)) machine->Exit();
}

} // namespace Kivo
