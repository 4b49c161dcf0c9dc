#pragma once
// Turns an instantiated enemy into an enemy entity. Records, in this order: EnemyTag, transform,
// scene object, animator, navigation agent, movement speed (HeroConstants::MoveSpeed for every
// kind), health (`health` for both values), the tree launch event, the mesh renderers of the
// enemy's object and all its descendants (inactive ones included, collected once here) and, for
// Skeleton_v6 only, BossTag. The mediator's references are taken as they are.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Entities/IEnemyEntityProvider.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAnimatorComponentProvider;
class IEcsService;
class IHealthParametersProvider;
class IMovementSpeedParametersProvider;
class INavigationAgentComponentProvider;
class ISceneObjectComponentProvider;
class ITransformComponentProvider;

class EnemyEntityProvider final : public IEnemyEntityProvider {
public:
    ENGINE_INJECT(EnemyEntityProvider(
        std::shared_ptr<IEcsService> ecsService,
        std::shared_ptr<ITransformComponentProvider> transformComponentProvider,
        std::shared_ptr<ISceneObjectComponentProvider> sceneObjectComponentProvider,
        std::shared_ptr<IAnimatorComponentProvider> animatorComponentProvider,
        std::shared_ptr<INavigationAgentComponentProvider> navigationAgentComponentProvider,
        std::shared_ptr<IMovementSpeedParametersProvider> movementSpeedParametersProvider,
        std::shared_ptr<IHealthParametersProvider> healthParametersProvider));

    engine::PackedEntity Provider(EnemyMediator& mediator, int health,
                                  BehaviorTreeAsset* behaviorTreeAsset,
                                  EnemyType enemyType) override;

private:
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<ITransformComponentProvider> _transformComponentProvider;
    std::shared_ptr<ISceneObjectComponentProvider> _sceneObjectComponentProvider;
    std::shared_ptr<IAnimatorComponentProvider> _animatorComponentProvider;
    std::shared_ptr<INavigationAgentComponentProvider> _navigationAgentComponentProvider;
    std::shared_ptr<IMovementSpeedParametersProvider> _movementSpeedParametersProvider;
    std::shared_ptr<IHealthParametersProvider> _healthParametersProvider;
};

}  // namespace CodeBase
