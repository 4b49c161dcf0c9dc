#pragma once
// Runs commands under a cancellation source of its own, until Stop() cancels it for good.
//
// RunAsync(command, onCommandExecuted): after Stop it completes at once without starting the
// command. Otherwise it starts the command with the runner's token, calls onCommandExecuted (when
// given) with the command as an object (std::any: a copy of a value-type command such as
// CompositeCommand, the same pointer for a command held by pointer), then awaits the command. The
// callback therefore runs after the command has started, and after it has completed when it
// completes without waiting. A cancellation is a normal end: RunAsync completes successfully.
// Any other error ends RunAsync with that error; a null command (not stopped) is such an error:
// engine::InvalidOperationException, before the callback. Overlapping runs share the token.

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "CodeBase/Logic.Interfaces/General/Commands/ICommand.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace CodeBase {

class CommandRunner {
public:
    using Callback = std::function<void(const std::any& command)>;

    CommandRunner() = default;

    // TCommand: a command type held by value, or a std::shared_ptr to a command.
    template <class TCommand>
    engine::Task<> RunAsync(TCommand command, Callback onCommandExecuted = {}) {
        if constexpr (std::is_base_of_v<ICommand, TCommand>) {
            auto running = std::make_shared<TCommand>(command);
            return Run(std::move(running), std::any(std::move(command)),
                       std::move(onCommandExecuted));
        } else {
            std::shared_ptr<ICommand> running = command;
            return Run(std::move(running), std::any(std::move(command)),
                       std::move(onCommandExecuted));
        }
    }

    void Stop();

private:
    engine::Task<> Run(std::shared_ptr<ICommand> command, std::any boxed,
                       Callback onCommandExecuted);

    engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace CodeBase
