#pragma once
// Walks arrays of commands depth first, descending into every CompositeCommand, and hands each
// leaf command (a null entry included, as null) to the subclass's Inject(ICommand*), once per
// occurrence, in execution order. A composite without an array fails with
// engine::InvalidOperationException; nothing is caught.

#include <span>

#include "CodeBase/Logic.Interfaces/General/Commands/ICommandDependencyInjector.h"

namespace CodeBase {

class BaseCommandDependencyInjector : public ICommandDependencyInjector {
public:
    using ICommandDependencyInjector::Inject;

    void InjectCommands(std::span<ICommand* const> commands) override;

    // Fills in one leaf command's dependencies.
    virtual void Inject(ICommand* command) = 0;
};

}  // namespace CodeBase
