/*
 * Assembles the hero entity in one synchronous pass and returns it packed. View references come
 * from the mediator, the starting numbers from HeroConstants and from this class's strafe
 * constants. Records shared with enemies are written by the component providers; those that only
 * this method gives, such as the knife, attack series and strafe, are filled directly through the
 * references that the pools return.
 */
#include "CodeBase/Logic/General/Providers/ECS/Entities/HeroEntityProvider.h"

#include <utility>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Points/BodyCenterPoint.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/MeshRendererComponent.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Data/Static/Constants/HeroConstants.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Parameters/IHealthParametersProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Parameters/IMovementSpeedParametersProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/IAnimatorComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/INavigationAgentComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/ISceneObjectComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/ITransformComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic/General/Views/Actors/HeroMediator.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

HeroEntityProvider::HeroEntityProvider(
    std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<ITransformComponentProvider> transformComponentProvider,
    std::shared_ptr<ISceneObjectComponentProvider> sceneObjectComponentProvider,
    std::shared_ptr<IAnimatorComponentProvider> animatorComponentProvider,
    std::shared_ptr<INavigationAgentComponentProvider> navigationAgentComponentProvider,
    std::shared_ptr<IMovementSpeedParametersProvider> movementSpeedParametersProvider,
    std::shared_ptr<IHealthParametersProvider> healthParametersProvider)
    : _ecsService(std::move(ecsService)),
      _transformComponentProvider(std::move(transformComponentProvider)),
      _sceneObjectComponentProvider(std::move(sceneObjectComponentProvider)),
      _animatorComponentProvider(std::move(animatorComponentProvider)),
      _navigationAgentComponentProvider(std::move(navigationAgentComponentProvider)),
      _movementSpeedParametersProvider(std::move(movementSpeedParametersProvider)),
      _healthParametersProvider(std::move(healthParametersProvider)) {}

// The mediator must have a scene object, since the renderer search at the end dereferences it.
// Each call adds a new entity; nothing here checks whether a hero entity already exists.
engine::PackedEntity HeroEntityProvider::Provider(HeroMediator& mediator,
                                                  BehaviorTreeAsset* behaviorTreeAsset) {
    engine::SceneObject* sceneObject = mediator.GetSceneObject();
    // AddEntity comes first because every later step attaches its record to this index.
    const int entity = _ecsService->AddEntity();
    _ecsService->GetPool<HeroTag>()->Add(entity);

    _transformComponentProvider->Provide(entity, mediator.GetTransform());
    _sceneObjectComponentProvider->Provide(entity, sceneObject);
    _animatorComponentProvider->Provide(entity, mediator.Animator());
    _navigationAgentComponentProvider->Provide(entity, mediator.NavigationAgent());
    // The enemy provider uses this same constant, so changing it alters the speed of enemies as
    // well.
    _movementSpeedParametersProvider->Provide(entity, HeroConstants::MoveSpeed);
    _healthParametersProvider->Provide(entity, HeroConstants::Health);

    // Stores the tree in the event without starting it, so the records added below are present
    // before any system can react.
    _ecsService->GetPool<BehaviorTreeLaunchEvent>()->Add(entity).BehaviorTreeAsset =
        behaviorTreeAsset;

    // Takes the centre point from the mediator as a separate reference, next to the hero's own
    // transform recorded above.
    _ecsService->GetPool<BodyCenterPoint>()->Add(entity) = BodyCenterPoint(mediator.CenterPoint());

    // Each Add result is filled before the next pool is touched, so the reference is never held
    // across another Add to its own pool.
    KnifeItemParameters& knife = _ecsService->GetPool<KnifeItemParameters>()->Add(entity);
    knife.MaxCharges = HeroConstants::Stamina;
    // Current equals maximum, so the hero starts with full stamina and nothing to recover.
    knife.CurrentCharges = HeroConstants::Stamina;
    knife.RecoveryTime = HeroConstants::StaminaRecoveryTime;

    // Sets the reset time alone; any other field keeps the value the pool gave it.
    _ecsService->GetPool<AttackSeriesParameters>()->Add(entity).ResetTime =
        HeroConstants::ResetAttackSeries;

    StrafeItemParameters& strafe = _ecsService->GetPool<StrafeItemParameters>()->Add(entity);
    // Maximum and current must start equal: with StrafeCharges at 1, the hero can strafe at once
    // and has no second charge in reserve.
    strafe.MaxCharges = StrafeCharges;
    strafe.Charges = StrafeCharges;
    strafe.Distance = StrafeDistance;
    // A distance of 3 in 0.2 s means an average of 15 units per second, so changing either
    // constant alone also changes the strafe's speed.
    strafe.Duration = StrafeDuration;
    strafe.RecoveryTime = StrafeRecoveryTime;

    // Bound by reference on purpose: a copy would be filled and then dropped, leaving the
    // component's list empty.
    std::vector<engine::Ref<engine::MeshRenderer>>& renderers =
        _ecsService->GetPool<MeshRendererComponent>()->Add(entity).MeshRenderers;
    for (engine::MeshRenderer* renderer :
         sceneObject->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderers.emplace_back(renderer);
    }

    return _ecsService->PackEntity(entity);
}

}  // namespace CodeBase
