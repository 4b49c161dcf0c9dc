/*
 * Compares an entity's attack count with a configured number and reports the result as a node
 * status, without changing any component.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HaveAttackSeriesValueNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void HaveAttackSeriesValueNode::Construct(engine::PackedEntity packedEntity,
                                          std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _attackSeriesParameters = _ecsService->GetPool<AttackSeriesParameters>();
}

BehaviorTreeNodeStatus HaveAttackSeriesValueNode::Update() {
    int entity = -1;
    // The conditions short-circuit from left to right, so Get runs only for a live entity that
    // holds the component. The match is exact: with `_value` 3, a count of 3 succeeds while 2 and
    // 4 fail.
    return _ecsService->TryUnpackEntity(_packedEntity, entity) &&
                   _attackSeriesParameters->Has(entity) &&
                   _attackSeriesParameters->Get(entity).AttackCount == _value
               ? BehaviorTreeNodeStatus::Success
               : BehaviorTreeNodeStatus::Failure;
}

void HaveAttackSeriesValueNode::Reflect(engine::TypeBuilder<HaveAttackSeriesValueNode>& type) {
    type.Field("_value", &HaveAttackSeriesValueNode::_value).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HaveAttackSeriesValueNode)

}  // namespace CodeBase
