#pragma once
// A wave step that waits a number of seconds of scaled game time (a Delay on the frame loop: from
// the frame after the start, each frame adds its delta time), under the token.

#include "CodeBase/Logic.Interfaces/General/Commands/ICommand.h"

namespace CodeBase {

class WaitSecondsCommand final : public ICommand {
public:
    explicit WaitSecondsCommand(float seconds);

    engine::Task<> ExecuteAsync(engine::CancellationToken cancellationToken) override;

    float Seconds() const noexcept { return _seconds; }

private:
    float _seconds;
};

}  // namespace CodeBase
