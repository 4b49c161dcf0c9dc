/*
 * Runs a composite's commands through a free coroutine that shares ownership of the array, while
 * the member function only forwards to it.
 */
#include "CodeBase/Data/Static/Models/Enemies/Waves/CompositeCommand.h"

#include <string>

#include "engine/core/Exceptions.h"

namespace CodeBase {

namespace {

// The frame holds the array, so the run does not depend on the composite that started it.
engine::Task<> RunInOrder(std::shared_ptr<CompositeCommand::CommandArray> commands,
                          engine::CancellationToken cancellationToken) {
    if (!commands) {
        throw engine::InvalidOperationException(
            "CompositeCommand: there is no command array to run");
    }
    for (std::size_t index = 0; index < commands->size(); ++index) {
        // This refers to the array's own slot, so the array must not be resized, nor this entry
        // replaced, while the command is awaited.
        const std::shared_ptr<ICommand>& command = (*commands)[index];
        if (!command) {
            throw engine::InvalidOperationException("CompositeCommand: command " +
                                                    std::to_string(index) + " is null");
        }
        co_await command->ExecuteAsync(cancellationToken);
    }
}

}  // namespace

engine::Task<> CompositeCommand::ExecuteAsync(engine::CancellationToken cancellationToken) {
    // Commands is copied into the call, so assigning another array to the composite later leaves
    // this run on the old one.
    return RunInOrder(Commands, std::move(cancellationToken));
}

}  // namespace CodeBase
