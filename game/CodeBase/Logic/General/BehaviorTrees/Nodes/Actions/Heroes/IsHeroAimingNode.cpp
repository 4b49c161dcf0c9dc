/*
 * Reports to the tree whether the hero is aiming, by polling the input system that Construct
 * stores. It keeps no state of its own, so the status follows the input flags from tick to tick.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsHeroAimingNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void IsHeroAimingNode::Construct(std::shared_ptr<IHeroInputSystem> heroInputSystem) {
    _heroInputSystem = std::move(heroInputSystem);
}

BehaviorTreeNodeStatus IsHeroAimingNode::Update() {
    // One true flag is enough. The strafe flag is read only when the attack flag is false, and
    // neither is changed here.
    return _heroInputSystem->AttackInputActions().IsAiming.Value() ||
                   _heroInputSystem->StrafeInputActions().IsAiming.Value()
               ? BehaviorTreeNodeStatus::Success
               : BehaviorTreeNodeStatus::Failure;
}

void IsHeroAimingNode::Reflect(engine::TypeBuilder<IsHeroAimingNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(IsHeroAimingNode)

}  // namespace CodeBase
