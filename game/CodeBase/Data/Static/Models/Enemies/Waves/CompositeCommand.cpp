#include "CodeBase/Data/Static/Models/Enemies/Waves/CompositeCommand.h"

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
        co_await (*commands)[index]->ExecuteAsync(cancellationToken);
    }
}

}  // namespace

engine::Task<> CompositeCommand::ExecuteAsync(engine::CancellationToken cancellationToken) {
    return RunInOrder(Commands, std::move(cancellationToken));
}

}  // namespace CodeBase
