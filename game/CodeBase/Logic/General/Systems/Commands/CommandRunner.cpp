/*
 * Runs one command as a coroutine whose checks go in a fixed order: stopped first, then null, then
 * start, callback and wait. A null command after Stop therefore ends quietly.
 */
#include "CodeBase/Logic/General/Systems/Commands/CommandRunner.h"

#include "engine/core/Exceptions.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

engine::Task<> CommandRunner::Run(std::shared_ptr<ICommand> command, std::any boxed,
                                  Callback onCommandExecuted) {
    if (_cancellationTokenSource.IsCancellationRequested()) {
        co_return;
    }
    if (!command) {
        throw engine::InvalidOperationException("CommandRunner: the command to run is null");
    }
    // Nothing of the runner is touched after the first wait.
    const engine::CancellationToken token = _cancellationTokenSource.Token();
    try {
        engine::Task<> execution = command->ExecuteAsync(token);
        if (onCommandExecuted) {
            // The callback runs inside the try, so an OperationCanceled thrown by it also counts
            // as a normal end.
            onCommandExecuted(boxed);
        }
        co_await execution;
    } catch (const engine::OperationCanceled&) {
    }
}

void CommandRunner::Stop() {
    _cancellationTokenSource.Cancel();
}

}  // namespace CodeBase
