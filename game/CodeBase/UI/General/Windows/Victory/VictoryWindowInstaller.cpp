/*
 * Registers the victory window and its factory under their interfaces as single instances.
 */
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowInstaller.h"

#include "CodeBase/UI/General/Windows/Victory/VictoryWindow.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowFactory.h"
#include "engine/di/Container.h"

namespace CodeBase {

void VictoryWindowInstaller::Install(engine::Container& container) {
    container.Bind<VictoryWindowFactory>().To<IVictoryWindowFactory>().AsSingle();
    // NonLazy creates the window without waiting for someone to resolve it.
    container.Bind<VictoryWindow>().To<IVictoryWindow>().AsSingle().NonLazy();
}

}  // namespace CodeBase
