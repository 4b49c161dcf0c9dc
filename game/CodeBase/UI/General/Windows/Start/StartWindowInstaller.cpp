/*
 * Registers the start window and its factory under their interfaces as single instances, so
 * whoever resolves IStartWindow gets the window that was opened.
 */
#include "CodeBase/UI/General/Windows/Start/StartWindowInstaller.h"

#include "CodeBase/UI/General/Windows/Start/StartWindow.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowFactory.h"
#include "engine/di/Container.h"

namespace CodeBase {

void StartWindowInstaller::Install(engine::Container& container) {
    container.Bind<StartWindowFactory>().To<IStartWindowFactory>().AsSingle();
    container.Bind<StartWindow>().To<IStartWindow>().AsSingle().NonLazy();
}

}  // namespace CodeBase
