/*
 * Turns the attack module's IsAttack flag into a status for the tree, reading it from the input
 * system that Construct must have stored first.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsHeroAttack.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void IsHeroAttack::Construct(std::shared_ptr<IHeroInputSystem> heroInputSystem) {
    _heroInputSystem = std::move(heroInputSystem);
}

BehaviorTreeNodeStatus IsHeroAttack::Update() {
    // The flag is only read, so repeated ticks succeed for as long as it stays true;
    // IsHeroNextAttackNode, by contrast, uses up its request.
    return _heroInputSystem->AttackInputActions().IsAttack.Value()
               ? BehaviorTreeNodeStatus::Success
               : BehaviorTreeNodeStatus::Failure;
}

void IsHeroAttack::Reflect(engine::TypeBuilder<IsHeroAttack>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(IsHeroAttack)

}  // namespace CodeBase
