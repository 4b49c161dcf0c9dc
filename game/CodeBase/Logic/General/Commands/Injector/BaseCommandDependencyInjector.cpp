/*
 * Sorts the entries of a command array by their runtime type, into composites to descend into and
 * leaves to hand over.
 */
#include "CodeBase/Logic/General/Commands/Injector/BaseCommandDependencyInjector.h"

#include "CodeBase/Data/Static/Models/Enemies/Waves/CompositeCommand.h"
#include "engine/core/Exceptions.h"

namespace CodeBase {

void BaseCommandDependencyInjector::InjectCommands(std::span<ICommand* const> commands) {
    for (ICommand* command : commands) {
        if (auto* composite = dynamic_cast<CompositeCommand*>(command)) {
            if (!composite->Commands) {
                // Thrown in the middle of the walk: the leaves before this composite have already
                // been injected and stay so.
                throw engine::InvalidOperationException(
                    "CompositeCommand: there is no command array to inject");
            }
            Inject(*composite->Commands);
        } else {
            Inject(command);
        }
    }
}

}  // namespace CodeBase
