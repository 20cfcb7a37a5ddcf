/*
 * Create runs a command and stacks it under its name; Undo takes that name's newest command off
 * and reverses it.
 */
#include "framework/services/flow/CommandManager.h"

namespace Kivo {

void CommandManager::Create(const std::string& commandName, std::shared_ptr<ICommand> command) {
    // Looked up before the null check, so even a null command leaves an empty history under the
    // name.
    auto& history = k_CommandHistory[commandName];
    if (!command) return;
    command->Execute();
    history.push(std::move(command));
}

void CommandManager::Undo(const std::string& commandName) {
    auto found = k_CommandHistory.find(commandName);
    if (found == k_CommandHistory.end() || found->second.empty()) return;
    std::shared_ptr<ICommand> command = std::move(found->second.top());
    found->second.pop();
    command->Undo();
}

} // namespace Kivo
