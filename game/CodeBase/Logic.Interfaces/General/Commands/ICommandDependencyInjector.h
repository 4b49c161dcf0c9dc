#pragma once
// Fills in the services of plain-data commands. Inject<TCommand>(commands) stands for the generic
// interface operation: a non-virtual template over the virtual InjectCommands, which sees the
// array as one command pointer per element (null for a null entry). TCommand is a command held by
// value (CompositeCommand) or a pointer to one (std::shared_ptr<ICommand> or to a derived type).

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "CodeBase/Logic.Interfaces/General/Commands/ICommand.h"

namespace CodeBase {

class ICommandDependencyInjector {
public:
    virtual ~ICommandDependencyInjector() = default;

    virtual void InjectCommands(std::span<ICommand* const> commands) = 0;

    template <class TCommand>
    void Inject(std::vector<TCommand>& commands) {
        std::vector<ICommand*> view;
        view.reserve(commands.size());
        for (TCommand& command : commands) {
            view.push_back(AsCommand(command));
        }
        InjectCommands(view);
    }

private:
    template <class TCommand>
    static ICommand* AsCommand(TCommand& command) {
        if constexpr (std::is_base_of_v<ICommand, TCommand>) {
            return &command;
        } else {
            static_assert(std::is_convertible_v<decltype(&*command), ICommand*>,
                          "Inject needs an array of commands or of pointers to commands");
            return command ? &*command : nullptr;
        }
    }
};

}  // namespace CodeBase
