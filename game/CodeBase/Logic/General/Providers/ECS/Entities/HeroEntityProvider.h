#pragma once
// Turns an instantiated hero into the hero's entity. Records, in this order: HeroTag, transform,
// scene object, animator, navigation agent, movement speed (HeroConstants::MoveSpeed), health
// (HeroConstants::Health), the tree launch event, body centre, knife charges (full at
// HeroConstants::Stamina, HeroConstants::StaminaRecoveryTime per charge), attack series
// (HeroConstants::ResetAttackSeries), strafe charges (1 of 1, distance 3, duration 0.2 s, 1.5 s
// per charge) and the mesh renderers of the hero's object and all its descendants, inactive ones
// included, collected once here. The mediator's references are taken as they are: an empty one
// gives a record holding an empty reference.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Entities/IHeroEntityProvider.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAnimatorComponentProvider;
class IEcsService;
class IHealthParametersProvider;
class IMovementSpeedParametersProvider;
class INavigationAgentComponentProvider;
class ISceneObjectComponentProvider;
class ITransformComponentProvider;

class HeroEntityProvider final : public IHeroEntityProvider {
public:
    static constexpr int StrafeCharges = 1;
    static constexpr float StrafeDistance = 3.0f;
    static constexpr float StrafeDuration = 0.2f;
    static constexpr float StrafeRecoveryTime = 1.5f;

    ENGINE_INJECT(HeroEntityProvider(
        std::shared_ptr<IEcsService> ecsService,
        std::shared_ptr<ITransformComponentProvider> transformComponentProvider,
        std::shared_ptr<ISceneObjectComponentProvider> sceneObjectComponentProvider,
        std::shared_ptr<IAnimatorComponentProvider> animatorComponentProvider,
        std::shared_ptr<INavigationAgentComponentProvider> navigationAgentComponentProvider,
        std::shared_ptr<IMovementSpeedParametersProvider> movementSpeedParametersProvider,
        std::shared_ptr<IHealthParametersProvider> healthParametersProvider));

    engine::PackedEntity Provider(HeroMediator& mediator,
                                  BehaviorTreeAsset* behaviorTreeAsset) override;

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
