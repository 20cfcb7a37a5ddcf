#pragma once

#include <map>
#include <memory>
#include <stack>
#include <string>

#include "framework/kernel/GameFrameworkComponent.h"

namespace Kivo {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

// The command module (slot Main::Command()): executes commands and keeps,
// per command name, a history from which the last one can be undone. There
// is no redo: an undone command is dropped.
class CommandManager : public GameFrameworkComponent {
    ENGINE_OBJECT(CommandManager, GameFrameworkComponent, "Kivo", 0)

public:
    CommandManager() = default;
    // Histories are run-time state: a copy starts with none.
    CommandManager(const CommandManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // Executes the command and pushes it on the name's history; a command
    // whose Execute throws is not pushed (the exception reaches the caller).
    void Create(const std::string& commandName, std::shared_ptr<ICommand> command);
    // Pops the name's last command and undoes it; nothing without history.
    void Undo(const std::string& commandName);

private:
    std::map<std::string, std::stack<std::shared_ptr<ICommand>>> k_CommandHistory;
};

} // namespace Kivo
