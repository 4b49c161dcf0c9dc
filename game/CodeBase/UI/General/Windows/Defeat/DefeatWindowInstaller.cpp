/*
 * Binds the defeat view's factory and the window that takes it, one instance of each per
 * container.
 */
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowInstaller.h"

#include "CodeBase/UI/General/Windows/Defeat/DefeatWindow.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowFactory.h"
#include "engine/di/Container.h"

namespace CodeBase {

void DefeatWindowInstaller::Install(engine::Container& container) {
    container.Bind<DefeatWindowFactory>().To<IDefeatWindowFactory>().AsSingle();
    // NonLazy creates the window without a request for it, and its base constructor then registers
    // it.
    container.Bind<DefeatWindow>().To<IDefeatWindow>().AsSingle().NonLazy();
}

}  // namespace CodeBase
