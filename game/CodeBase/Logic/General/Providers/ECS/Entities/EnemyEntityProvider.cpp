/*
 * Assembles an enemy entity in one synchronous pass and hands back its packed form. The shared
 * component providers write the records that heroes have too, while the tag, launch event,
 * renderers and boss mark go straight into their pools. Both routes go through the same entity
 * service, so the bare index from AddEntity is valid for all of them as long as the world isn't
 * replaced midway.
 */
#include "CodeBase/Logic/General/Providers/ECS/Entities/EnemyEntityProvider.h"

#include <utility>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BossTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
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
#include "CodeBase/Logic/General/Views/Actors/EnemyMediator.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

EnemyEntityProvider::EnemyEntityProvider(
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

// Expects a live mediator whose scene object exists, because the renderer search dereferences that
// object without a test. The behaviour tree pointer is only stored, never read here.
engine::PackedEntity EnemyEntityProvider::Provider(EnemyMediator& mediator, int health,
                                                   BehaviorTreeAsset* behaviorTreeAsset,
                                                   EnemyType enemyType) {
    engine::SceneObject* sceneObject = mediator.GetSceneObject();
    // This index means something only in the current world, so it stays inside this call.
    const int entity = _ecsService->AddEntity();
    _ecsService->GetPool<EnemyTag>()->Add(entity);

    _transformComponentProvider->Provide(entity, mediator.GetTransform());
    _sceneObjectComponentProvider->Provide(entity, sceneObject);
    _animatorComponentProvider->Provide(entity, mediator.Animator());
    _navigationAgentComponentProvider->Provide(entity, mediator.NavigationAgent());
    // Speed doesn't depend on enemyType; health does vary, since the caller passes it in.
    _movementSpeedParametersProvider->Provide(entity, HeroConstants::MoveSpeed);
    _healthParametersProvider->Provide(entity, health);

    // Adding the event only records which tree to launch; nothing is started at this point.
    _ecsService->GetPool<BehaviorTreeLaunchEvent>()->Add(entity).BehaviorTreeAsset =
        behaviorTreeAsset;

    // Refers to the vector inside the pool's record, so the loop fills the component directly.
    // Nothing else is added to this pool while the reference is in use, which keeps it valid.
    std::vector<engine::Ref<engine::MeshRenderer>>& renderers =
        _ecsService->GetPool<MeshRendererComponent>()->Add(entity).MeshRenderers;
    // The argument true includes inactive objects. Renderers attached to the enemy after this call
    // won't be in the list.
    for (engine::MeshRenderer* renderer :
         sceneObject->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderers.emplace_back(renderer);
    }

    // The boss mark comes on top of EnemyTag, so a Skeleton_v6 entity matches filters for either
    // tag.
    if (enemyType == EnemyType::Skeleton_v6) {
        _ecsService->GetPool<BossTag>()->Add(entity);
    }

    // Packed last, once every record is in place, so the caller receives a complete entity.
    return _ecsService->PackEntity(entity);
}

}  // namespace CodeBase
