/*
 * Turns a countdown lookup into a behavior tree condition. Update goes from the packed entity to
 * its scene object and asks the interval system about that object, using the pool and system
 * stored by Construct.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/HasTimeIntervalNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic/General/Systems/Timeouts/ITimeIntervalSystem.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void HasTimeIntervalNode::Construct(engine::PackedEntity packedEntity,
                                    std::shared_ptr<IEcsService> ecsService,
                                    std::shared_ptr<ITimeIntervalSystem> timeIntervalSystem) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _timeIntervalSystem = std::move(timeIntervalSystem);
    _sceneObjectPool = _ecsService->GetPool<SceneObjectComponent>();
}

BehaviorTreeNodeStatus HasTimeIntervalNode::Update() {
    int entity = -1;
    // Has guards the Get below, so an owner without the component gives Failure instead of a read
    // from a missing entry.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_sceneObjectPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // The query uses the scene object together with `_intervalId`, so the same id can be asked
    // about for different owners.
    return _timeIntervalSystem->HasInterval(_sceneObjectPool->Get(entity).SceneObject(),
                                            _intervalId)
               ? BehaviorTreeNodeStatus::Success
               : BehaviorTreeNodeStatus::Failure;
}

void HasTimeIntervalNode::Reflect(engine::TypeBuilder<HasTimeIntervalNode>& type) {
    type.Field("_intervalId", &HasTimeIntervalNode::_intervalId).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HasTimeIntervalNode)

}  // namespace CodeBase
