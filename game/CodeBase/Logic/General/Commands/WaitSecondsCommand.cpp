/*
 * Forwards to the engine's Delay; the command keeps only the duration and no progress, so it can
 * be run again.
 */
#include "CodeBase/Logic/General/Commands/WaitSecondsCommand.h"

#include <utility>

#include "engine/tasks/FrameAwaitable.h"

namespace CodeBase {

WaitSecondsCommand::WaitSecondsCommand(float seconds) : _seconds(seconds) {}

engine::Task<> WaitSecondsCommand::ExecuteAsync(engine::CancellationToken cancellationToken) {
    return engine::Delay(_seconds, std::move(cancellationToken));
}

}  // namespace CodeBase
