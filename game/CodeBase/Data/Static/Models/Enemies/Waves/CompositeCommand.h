#pragma once
// A fixed sequence of commands, run one after another with the same token. A value type: copies
// share the same array, and so the same command objects.
//
// Each command is awaited before the next starts; one that completes without waiting is followed
// at once, in the same call. An error or a cancellation raised by a command ends the composite
// with it and starts no later command. The composite never tests the token itself. An empty
// array completes at once; a composite without an array, and a null entry when its turn comes,
// fail it with engine::InvalidOperationException (the commands before a null entry have run).

#include <memory>
#include <vector>

#include "CodeBase/Logic.Interfaces/General/Commands/ICommand.h"

namespace CodeBase {

struct CompositeCommand final : ICommand {
    using CommandArray = std::vector<std::shared_ptr<ICommand>>;

    CompositeCommand() = default;
    explicit CompositeCommand(CommandArray commands)
        : Commands(std::make_shared<CommandArray>(std::move(commands))) {}

    engine::Task<> ExecuteAsync(engine::CancellationToken cancellationToken) override;

    std::shared_ptr<CommandArray> Commands;
};

}  // namespace CodeBase
