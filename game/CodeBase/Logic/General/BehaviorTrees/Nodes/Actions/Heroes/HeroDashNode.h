#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"
#include "engine/math/Vector3.h"

namespace CodeBase {

class IEcsService;

// Dashes the hero forward once per run (ticks in consecutive frames). The run's fresh start fixes
// the end point `_distance` ahead the hero along its forward axis; each tick within `_duration`
// seconds of game time of that start sends the navigation agent one smooth-damp step toward it
// (smoothing time `_duration`, so about three fifths of the way are covered) and returns Running;
// later ticks of the run succeed without moving. Failure when the owner is gone. The hero must
// carry a transform and a navigation agent.
class HeroDashNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HeroDashNode>& type);

private:
    float _distance = 0.0f;
    float _duration = 0.0f;

    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<NavigationAgentComponent>> _navigationAgentPool;
    bool _isDash = false;
    float _time = 0.0f;
    int _frame = 0;
    engine::Vector3 _endPosition;
    engine::Vector3 _velocity;
};

}  // namespace CodeBase
