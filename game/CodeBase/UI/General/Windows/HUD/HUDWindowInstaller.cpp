/*
 * Makes the heads-up window and the factories it is built from available in the container, one
 * instance of each, with only the window created unasked.
 */
#include "CodeBase/UI/General/Windows/HUD/HUDWindowInstaller.h"

#include "CodeBase/UI/General/Elements/Waves/WaveElementFactory.h"
#include "CodeBase/UI/General/Elements/Waves/WavesDisplayElementFactory.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindow.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowFactory.h"
#include "engine/di/Container.h"

namespace CodeBase {

void HUDWindowInstaller::Install(engine::Container& container) {
    container.Bind<WaveElementFactory>().To<IWaveElementFactory>().AsSingle();
    container.Bind<WavesDisplayElementFactory>().To<IWavesDisplayElementFactory>().AsSingle();
    container.Bind<HUDWindowFactory>().To<IHUDWindowFactory>().AsSingle();
    // Both contracts lead to the same instance: users ask for IHUDWindow, while IDisposable lets
    // the container end it.
    container.Bind<HUDWindow>().To<IHUDWindow, engine::IDisposable>().AsSingle().NonLazy();
}

}  // namespace CodeBase
