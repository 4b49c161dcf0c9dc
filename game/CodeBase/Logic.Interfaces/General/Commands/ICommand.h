#pragma once

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

// A step of scripted asynchronous work. The task completes when the command has done its work, or
// ends with engine::OperationCanceled once the command notices that the token is cancelled (how
// often it looks is its own affair).
class ICommand {
public:
    virtual ~ICommand() = default;

    virtual engine::Task<> ExecuteAsync(engine::CancellationToken cancellationToken) = 0;
};

}  // namespace CodeBase
