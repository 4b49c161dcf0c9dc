/*
 * Binds the bootstrap scene's start-up work as eager singles. TweenSetup and RenderSetup act in
 * their constructors, so creating them is what applies their settings.
 */
#include "CodeBase/Logic/Scenes/Bootstrap/Installers/BootstrapSceneInstaller.h"

#include "CodeBase/Logic.Interfaces/General/Services/Debug/IDebugService.h"
#include "CodeBase/Logic/General/Services/Debug/DebugService.h"
#include "CodeBase/Logic/Scenes/Bootstrap/Systems/Setups/RenderSetup.h"
#include "CodeBase/Logic/Scenes/Bootstrap/Systems/Setups/TweenSetup.h"
#include "engine/di/Container.h"

namespace CodeBase {

void BootstrapSceneInstaller::InstallBindings(engine::Container& container) { BindSystems(container); }

void BootstrapSceneInstaller::BindSystems(engine::Container& container) {
    // Nothing here takes the set-ups as an argument, so NonLazy is what makes their constructors
    // run.
    container.Bind<TweenSetup>().ToSelf().AsSingle().NonLazy();
    container.Bind<RenderSetup>().ToSelf().AsSingle().NonLazy();
    container.Bind<DebugService>().To<IDebugService>().AsSingle().NonLazy();
}

}  // namespace CodeBase
