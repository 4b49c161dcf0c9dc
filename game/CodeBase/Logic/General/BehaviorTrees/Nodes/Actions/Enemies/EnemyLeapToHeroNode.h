#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/LeapAttackParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"
#include "engine/math/Vector3.h"

namespace CodeBase {

class IEcsService;

// The leap along the direction stored by the leap's warning
// (EnemyLeapAttackEffectNotificationNode). A new leap fixes its end point at the owner's position +
// Direction × `_distance` (an owner without LeapAttackParameters leaps in place). Each tick within
// `_duration` seconds of game time of the leap's start sends the navigation agent one smooth-damp
// step toward the end point (smoothing time `_duration`) and returns Running; once the owner stands
// closer than 1.1 to the first hero, that hero gets a TakeDamageEvent of 1 unless it holds one
// already, at most once per leap. The first tick at or after `_duration` ends the leap without
// moving and succeeds. The leap keeps its own flag: a leap whose node is no longer ticked stays
// under way and continues when ticked again. Failure when the owner is gone or there is no hero;
// the owner and the hero must carry transforms, the owner a navigation agent.
class EnemyLeapToHeroNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<EnemyLeapToHeroNode>& type);

private:
    static constexpr float DistanceToAttack = 1.1f;

    float _distance = 0.0f;
    float _duration = 0.0f;
    bool _isRunning = false;
    bool _isDealDamage = false;
    float _leapTime = 0.0f;
    engine::Vector3 _velocity;
    engine::Vector3 _endPosition;

    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<NavigationAgentComponent>> _navigationAgentPool;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<LeapAttackParameters>> _leapAttackParametersPool;
    std::shared_ptr<engine::Pool<TakeDamageEvent>> _takeDamageEventPool;
};

}  // namespace CodeBase
