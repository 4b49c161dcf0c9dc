/*
 * Fills the main scene's container with bindings; the services themselves appear when the
 * container starts. The suffixes of a binding decide its turn: NonLazy with IDisposable means the
 * first pass, IDisposable alone the second, NonLazy alone the third, and neither means it waits
 * until something asks for it. Line order settles the rest, both creation within a pass and,
 * reversed, disposal. Moving a line or changing its suffixes can therefore change the order in
 * which the running game updates.
 */
#include "CodeBase/Logic/Scenes/Main/Installers/MainSceneInstaller.h"

#include "CodeBase/Logic.Interfaces/General/Commands/ICommandDependencyInjector.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyAttackNotificationEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyAttackRangeEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyLeapAttackNotificationEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemySpawnEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Enemies/IEnemyFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Heroes/IHeroFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Levels/ILevelFactory.h"
#include "CodeBase/Logic.Interfaces/General/Formulas/IEnemyFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Enemies/IBossFightObserver.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Enemies/IBossHealthObserver.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Hero/IHeroHealthObserver.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Configs/Enemies/IEnemyConfigProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Configs/Enemies/IEnemyWaveCyclesSettingsProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Parameters/IHealthParametersProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Parameters/IMovementSpeedParametersProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/IAnimatorComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/INavigationAgentComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/ISceneObjectComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/ITransformComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Entities/IEnemyEntityProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Entities/IHeroEntityProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Entities/ILevelEntityProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Objects/Levels/ILevelProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneLifetime.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneReadyObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneVictoryObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroKnifeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroStrafeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Cameras/ICameraInputSystem.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IMainSceneHeroSpawner.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Levels/IMainSceneLevelSpawner.h"
#include "CodeBase/Logic/General/Factories/Effects/EnemyAttackNotificationEffectFactory.h"
#include "CodeBase/Logic/General/Factories/Effects/EnemyAttackRangeEffectFactory.h"
#include "CodeBase/Logic/General/Factories/Effects/EnemyLeapAttackNotificationEffectFactory.h"
#include "CodeBase/Logic/General/Factories/Effects/EnemySpawnEffectFactory.h"
#include "CodeBase/Logic/General/Factories/Objects/Enemies/EnemyFactory.h"
#include "CodeBase/Logic/General/Factories/Objects/Heroes/HeroFactory.h"
#include "CodeBase/Logic/General/Factories/Objects/Levels/LevelFactory.h"
#include "CodeBase/Logic/General/Formulas/EnemyFormulas.h"
#include "CodeBase/Logic/General/Observers/Enemies/BossFightObserver.h"
#include "CodeBase/Logic/General/Observers/Enemies/BossHealthObserver.h"
#include "CodeBase/Logic/General/Observers/Hero/HeroHealthObserver.h"
#include "CodeBase/Logic/General/Providers/Configs/Enemies/EnemyConfigProvider.h"
#include "CodeBase/Logic/General/Providers/Configs/Enemies/EnemyWaveCyclesSettingsProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Parameters/HealthParametersProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Parameters/MovementSpeedParametersProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/AnimatorComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/NavigationAgentComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/SceneObjectComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/TransformComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Entities/EnemyEntityProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Entities/HeroEntityProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Entities/LevelEntityProvider.h"
#include "CodeBase/Logic/General/Providers/Objects/Levels/LevelProvider.h"
#include "CodeBase/Logic/General/Services/Scenes/SceneLifetime.h"
#include "CodeBase/Logic/General/Systems/AttackSeriesSystem.h"
#include "CodeBase/Logic/General/Systems/BehaviorTreeSystem.h"
#include "CodeBase/Logic/General/Systems/DamageCalculationSystem.h"
#include "CodeBase/Logic/General/Systems/DamageVisualizationSystem.h"
#include "CodeBase/Logic/General/Systems/DestroySystem.h"
#include "CodeBase/Logic/General/Systems/Effects/BlockDamageEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Effects/SlowMovementEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/MovementSpeedSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/StrafeSystem.h"
#include "CodeBase/Logic/General/Systems/StaminaSystem.h"
#include "CodeBase/Logic/General/Systems/Timeouts/ITimeIntervalSystem.h"
#include "CodeBase/Logic/General/Systems/Timeouts/TimeIntervalSystem.h"
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneDefeatObserver.h"
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneFightObserver.h"
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneReadyObserver.h"
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneVictoryObserver.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroKnifeAimEffectPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroKnifeItemObserver.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroStrafeAimEffectPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroStrafeItemObserver.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/DefeatWindowPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/HUDWindowPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/StartWindowPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/VictoryWindowPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Systems/BlockAnimationSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/CameraInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/MainSceneCameraStateMachine.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Commands/MainSceneCommandDependencyInjector.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Enemies/MainSceneEnemyWaves.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/HeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/MainSceneHeroSpawner.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Levels/MainSceneLevelSpawner.h"
#include "CodeBase/UI.Interfaces/General/Elements/Health/Actor/IHeroHealthDisplayElementFactory.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElementFactory.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowInstaller.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowInstaller.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowInstaller.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowInstaller.h"
#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

using engine::IDisposable;

// The order of the groups matters at both ends of the run. Presenters come before systems, so in
// the first pass the five eager disposable presenters get their turn before MovementSpeedSystem.
// On disposal the order turns round: systems go first, then observers, then presenters, so a
// system is disposed before the observers and factories bound ahead of it.
void MainSceneInstaller::InstallBindings(engine::Container& container) {
    // Bound first, so it is disposed last, after the other disposables bound here. One instance
    // serves both interfaces: the ISceneLifetime that the factories receive is the object the
    // container disposes.
    container.Bind<SceneLifetime>().To<ISceneLifetime, IDisposable>().AsSingle();
    BindFormulas(container);
    BindProviders(container);
    BindFactories(container);
    BindWindows(container);
    BindPresenters(container);
    BindObservers(container);
    BindSystems(container);
}

void MainSceneInstaller::BindFormulas(engine::Container& container) {
    // Neither eager nor disposable, so no start pass reaches it and its place among the bindings
    // does not affect the schedule.
    container.Bind<EnemyFormulas>().To<IEnemyFormulas>().AsSingle();
}

// None of these is eager or disposable, so each is made when a constructor or a later request
// first needs it, and AsSingle then gives the same instance to everyone. Their order carries no
// meaning. Adding IDisposable to one would give it a turn in the second pass and a place in the
// disposal order.
void MainSceneInstaller::BindProviders(engine::Container& container) {
    container.Bind<LevelProvider>().To<ILevelProvider>().AsSingle();
    container.Bind<MainSceneCommandDependencyInjector>()
        .To<ICommandDependencyInjector>()
        .AsSingle();
    container.Bind<EnemyWaveCyclesSettingsProvider>()
        .To<IEnemyWaveCyclesSettingsProvider>()
        .AsSingle();
    container.Bind<EnemyConfigProvider>().To<IEnemyConfigProvider>().AsSingle();
    container.Bind<HeroEntityProvider>().To<IHeroEntityProvider>().AsSingle();
    container.Bind<LevelEntityProvider>().To<ILevelEntityProvider>().AsSingle();
    container.Bind<EnemyEntityProvider>().To<IEnemyEntityProvider>().AsSingle();
    container.Bind<SceneObjectComponentProvider>().To<ISceneObjectComponentProvider>().AsSingle();
    container.Bind<TransformComponentProvider>().To<ITransformComponentProvider>().AsSingle();
    container.Bind<AnimatorComponentProvider>().To<IAnimatorComponentProvider>().AsSingle();
    container.Bind<NavigationAgentComponentProvider>()
        .To<INavigationAgentComponentProvider>()
        .AsSingle();
    container.Bind<MovementSpeedParametersProvider>()
        .To<IMovementSpeedParametersProvider>()
        .AsSingle();
    container.Bind<HealthParametersProvider>().To<IHealthParametersProvider>().AsSingle();
}

void MainSceneInstaller::BindFactories(engine::Container& container) {
    container.Bind<LevelFactory>().To<ILevelFactory>().AsSingle();
    container.Bind<HeroFactory>().To<IHeroFactory>().AsSingle();
    container.Bind<EnemyFactory>().To<IEnemyFactory>().AsSingle();
    // The one disposable binding in this group, so the second pass makes it even if nobody has
    // asked for it by then. It is disposed after the observers and systems, which are bound later.
    container.Bind<HeroHealthDisplayElementFactory>()
        .To<IHeroHealthDisplayElementFactory, IDisposable>()
        .AsSingle();
    // The effect factories are not disposable, so the container gives them no clean-up call. One
    // that starts work lasting beyond the call has to tie it to ISceneLifetime, or that work could
    // outlive the run.
    container.Bind<EnemyAttackRangeEffectFactory>().To<IEnemyAttackRangeEffectFactory>().AsSingle();
    container.Bind<EnemySpawnEffectFactory>().To<IEnemySpawnEffectFactory>().AsSingle();
    container.Bind<EnemyAttackNotificationEffectFactory>()
        .To<IEnemyAttackNotificationEffectFactory>()
        .AsSingle();
    container.Bind<EnemyLeapAttackNotificationEffectFactory>()
        .To<IEnemyLeapAttackNotificationEffectFactory>()
        .AsSingle();
}

// The installers bind into this same container, so whatever they add takes its turn ahead of the
// presenters, observers and systems of the same pass, and is disposed after them.
void MainSceneInstaller::BindWindows(engine::Container& container) {
    StartWindowInstaller::Install(container);
    HUDWindowInstaller::Install(container);
    VictoryWindowInstaller::Install(container);
    DefeatWindowInstaller::Install(container);
}

void MainSceneInstaller::BindPresenters(engine::Container& container) {
    // Bound first among the presenters but made late: without IDisposable it waits for the third
    // pass. Giving it IDisposable would bring its turn forward to the first pass, ahead of
    // HUDWindowPresenter, and it would ask for the start window that much earlier.
    container.Bind<StartWindowPresenter>().ToSelf().AsSingle().NonLazy();
    // These five are bound to IDisposable alone, so no constructor can ask for them by their own
    // type. NonLazy keeps them in the first pass; without it they would wait for the second, after
    // the entity systems, and observers made only as their arguments would subscribe later too.
    container.Bind<HUDWindowPresenter>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<VictoryWindowPresenter>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<DefeatWindowPresenter>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<HeroKnifeAimEffectPresenter>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<HeroStrafeAimEffectPresenter>().To<IDisposable>().AsSingle().NonLazy();
}

void MainSceneInstaller::BindObservers(engine::Container& container) {
    // Observers are not eager, yet several update before the systems, because a first-pass binding
    // with an earlier turn needs them as constructor arguments and has them made on the way. So
    // line order here is not update order: hero health is bound first but runs fourth, after
    // knife, strafe and boss health. To move an observer, look at what takes it as well as at its
    // line.
    container.Bind<HeroHealthObserver>().To<IHeroHealthObserver, IDisposable>().AsSingle();
    container.Bind<HeroKnifeItemObserver>().To<IHeroKnifeItemObserver, IDisposable>().AsSingle();
    container.Bind<HeroStrafeItemObserver>().To<IHeroStrafeItemObserver, IDisposable>().AsSingle();
    container.Bind<BossHealthObserver>().To<IBossHealthObserver, IDisposable>().AsSingle();
    container.Bind<BossFightObserver>().To<IBossFightObserver, IDisposable>().AsSingle();
    container.Bind<MainSceneReadyObserver>().To<IMainSceneReadyObserver, IDisposable>().AsSingle();
    container.Bind<MainSceneFightObserver>().To<IMainSceneFightObserver, IDisposable>().AsSingle();
    // Left without NonLazy, so its own turn comes in the second pass, when MainSceneEnemyWaves
    // from the first already exists. Marking it eager would put its turn ahead of the wave runner,
    // which is bound further down.
    container.Bind<MainSceneVictoryObserver>()
        .To<IMainSceneVictoryObserver, IDisposable>()
        .AsSingle();
    container.Bind<MainSceneDefeatObserver>()
        .To<IMainSceneDefeatObserver, IDisposable>()
        .AsSingle();
}

void MainSceneInstaller::BindSystems(engine::Container& container) {
    // Bound first in this group, yet it updates after the camera. It is not NonLazy, so its turn
    // comes only in the second pass, once the eager disposable systems below have subscribed.
    // Adding NonLazy would move its turn ahead of MovementSpeedSystem.
    container.Bind<TimeIntervalSystem>().To<ITimeIntervalSystem, IDisposable>().AsSingle();
    // Both input systems are made in the second pass at the latest, or sooner if an eager
    // constructor takes one of them.
    container.Bind<CameraInputSystem>().To<ICameraInputSystem, IDisposable>().AsSingle();
    container.Bind<HeroInputSystem>().To<IHeroInputSystem, IDisposable>().AsSingle();
    // From here to BlockAnimationSystem, line order is update order. A system sees what earlier
    // ones changed in the same frame, and what later ones changed only in the next: a change made
    // by SlowMovementEffectSystem in frame 10 reaches MovementSpeedSystem in frame 11.
    container.Bind<MovementSpeedSystem>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<SlowMovementEffectSystem>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<BlockDamageEffectSystem>().To<IDisposable>().AsSingle().NonLazy();
    // Calculation, visualization and destruction run in this order within a frame, so results of
    // the first are there for the second before DestroySystem has its turn.
    container.Bind<DamageCalculationSystem>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<DamageVisualizationSystem>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<DestroySystem>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<BehaviorTreeSystem>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<StaminaSystem>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<StrafeSystem>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<AttackSeriesSystem>().To<IDisposable>().AsSingle().NonLazy();
    container.Bind<BlockAnimationSystem>().To<IDisposable>().AsSingle().NonLazy();
    // Eager but not disposable, so its own turn is in the third pass, although it stands above the
    // hero spawner. It is made earlier only if the constructor of an earlier binding takes
    // IMainSceneLevelSpawner.
    container.Bind<MainSceneLevelSpawner>().To<IMainSceneLevelSpawner>().AsSingle().NonLazy();
    container.Bind<MainSceneHeroSpawner>()
        .To<IMainSceneHeroSpawner, IDisposable>()
        .AsSingle()
        .NonLazy();
    // Eager and disposable, which places it in the first pass, and bound after the hero spawner,
    // so it is created after it and disposed before it.
    container.Bind<MainSceneEnemyWaves>()
        .To<IMainSceneEnemyWaves, IDisposable>()
        .AsSingle()
        .NonLazy();
    // Being last has two effects: the camera's state updates after the entity systems of the same
    // frame, and this is the first of these bindings to be disposed. A new entity system should be
    // bound above it to keep that order.
    container.Bind<MainSceneCameraStateMachine>().To<IDisposable>().AsSingle().NonLazy();
}

}  // namespace CodeBase
