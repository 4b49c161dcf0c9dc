/*
 * Registers the project-wide formulas, factories, providers and services with the container,
 * nearly all under their interfaces. Consumers thus depend on the interface, and the concrete
 * class is named here alone. The bindings only describe how objects are made, and construction
 * waits until the container starts or something asks for them.
 */
#include "CodeBase/Logic/General/Installers/GameInstaller.h"

#include "CodeBase/Logic.Interfaces/General/Factories/Audio/IAudioFactory.h"
#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Configs/Audio/IAudioSettingsProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IGameParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IWindowParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Audio/IAudioService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Debug/IDebugService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Input/IInputService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/Logic/General/Factories/Audio/AudioFactory.h"
#include "CodeBase/Logic/General/Formulas/InputFormulas.h"
#include "CodeBase/Logic/General/Providers/Configs/Audio/AudioSettingsProvider.h"
#include "CodeBase/Logic/General/Providers/Parents/GameParentProvider.h"
#include "CodeBase/Logic/General/Providers/Parents/WindowParentProvider.h"
#include "CodeBase/Logic/General/Services/Assets/AddressableService.h"
#include "CodeBase/Logic/General/Services/Audio/AudioService.h"
#include "CodeBase/Logic/General/Services/CrashReporting/CrashReportingService.h"
#include "CodeBase/Logic/General/Services/Debug/DebugService.h"
#include "CodeBase/Logic/General/Services/ECS/EcsService.h"
#include "CodeBase/Logic/General/Services/Input/InputService.h"
#include "CodeBase/Logic/General/Services/Scenes/SceneService.h"
#include "CodeBase/Logic/General/Services/Windows/WindowService.h"
#include "CodeBase/Logic/Scenes/Bootstrap/Systems/Setups/RenderSetup.h"
#include "CodeBase/Logic/Scenes/Bootstrap/Systems/Setups/TweenSetup.h"
#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

// The groups may refer to one another in either direction because nothing is constructed here: the
// audio settings provider takes the asset service, which is bound only in the last group.
void GameInstaller::InstallBindings(engine::Container& container) {
    BindFormulas(container);
    BindFactories(container);
    BindProviders(container);
    BindServices(container);
}

void GameInstaller::BindFormulas(engine::Container& container) {
    // As a single, this instance and its reused hit list are shared by its consumers, so a query
    // by one overwrites the results another still holds.
    container.Bind<InputFormulas>().To<IInputFormulas>().AsSingle();
}

void GameInstaller::BindFactories(engine::Container& container) {
    container.Bind<AudioFactory>().To<IAudioFactory>().AsSingle();
}

void GameInstaller::BindProviders(engine::Container& container) {
    container.Bind<AudioSettingsProvider>().To<IAudioSettingsProvider>().AsSingle();
    container.Bind<WindowParentProvider>().To<IWindowParentProvider>().AsSingle();
    // The provider outlives individual scenes, so users should ask it for the parent at each
    // spawn, as LevelFactory does, rather than keep an earlier answer.
    container.Bind<GameParentProvider>().To<IGameParentProvider>().AsSingle();
}

void GameInstaller::BindServices(engine::Container& container) {
    // Neither disposable nor eager by itself; it comes up at start because the audio service needs
    // it.
    container.Bind<AddressableService>().To<IAddressableService>().AsSingle();
    // Both contracts stand on one binding so that they resolve to the same instance, and the
    // object disposed is the one in use. The disposable contract is also what gets these four
    // created at start without NonLazy.
    container.Bind<InputService>().To<IInputService, engine::IDisposable>().AsSingle();
    container.Bind<WindowService>().To<IWindowService, engine::IDisposable>().AsSingle();
    container.Bind<SceneService>().To<ISceneService, engine::IDisposable>().AsSingle();
    container.Bind<EcsService>().To<IEcsService, engine::IDisposable>().AsSingle();
    // NonLazy creates these objects even if nobody asks for them. They come up in the order of
    // these lines, so moving a line changes the start-up sequence.
    container.Bind<AudioService>().To<IAudioService>().AsSingle().NonLazy();
    container.Bind<DebugService>().To<IDebugService>().AsSingle().NonLazy();
    // The set-ups and the crash reporting have no interface and are bound under their own type;
    // without NonLazy they would wait for a consumer to request them.
    container.Bind<RenderSetup>().ToSelf().AsSingle().NonLazy();
    container.Bind<TweenSetup>().ToSelf().AsSingle().NonLazy();
    container.Bind<CrashReportingService>().ToSelf().AsSingle().NonLazy();
}

}  // namespace CodeBase
