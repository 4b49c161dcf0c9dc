/*
 * Hands a named countdown for the owner's scene object to the interval system. Success means only
 * that the countdown was registered, not that it has run out, so waiting for its end is left to
 * whatever reads the interval. Construct must come first, as Update uses the system and pool it
 * stores.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/RegisterTimeIntervalNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic/General/Systems/Timeouts/ITimeIntervalSystem.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void RegisterTimeIntervalNode::Construct(engine::PackedEntity packedEntity,
                                         std::shared_ptr<ITimeIntervalSystem> timeIntervalSystem,
                                         std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _timeIntervalSystem = std::move(timeIntervalSystem);
    _ecsService = std::move(ecsService);
    // Fetched through the member, because the ecsService parameter is null once it has been moved
    // from.
    _sceneObjectPool = _ecsService->GetPool<SceneObjectComponent>();
}

BehaviorTreeNodeStatus RegisterTimeIntervalNode::Update() {
    int entity = -1;
    // Unpacking comes first because it supplies the entity index that Has looks up.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_sceneObjectPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    _timeIntervalSystem->Register(_sceneObjectPool->Get(entity).SceneObject(), _intervalId,
                                  _seconds);
    return BehaviorTreeNodeStatus::Success;
}

void RegisterTimeIntervalNode::Reflect(engine::TypeBuilder<RegisterTimeIntervalNode>& type) {
    type.Field("_intervalId", &RegisterTimeIntervalNode::_intervalId)
        .Field("_seconds", &RegisterTimeIntervalNode::_seconds)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(RegisterTimeIntervalNode)

}  // namespace CodeBase
