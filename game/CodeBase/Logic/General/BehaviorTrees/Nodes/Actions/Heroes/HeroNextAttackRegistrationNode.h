#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/HeroNextAttackEvent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
class IHeroInputSystem;

// Buffers the attack module's requests in the hero's HeroNextAttackEvent. A request is taken once,
// at the first tick that sees IsAttack rise: the node then waits for IsAttack to fall before it
// takes another, and a request already raised when the run starts is ignored the same way. One
// release holds IsAttack up for one, two or more frames (the joystick's click-up pulse lasts two
// updates and the modules sample it at every fixed step), so taking it at each of those ticks
// would buffer a second attack as soon as the attack tree took the first. The hero gets a
// buffered request with the aim (CurrentAimDirection x and y, z 0) when it holds none; a held one
// takes the new aim only when that is not zero, so an unaimed request never overwrites an aimed
// one. Always succeeds.
class HeroNextAttackRegistrationNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<IHeroInputSystem> heroInputSystem);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HeroNextAttackRegistrationNode>& type);

private:
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IHeroInputSystem> _heroInputSystem;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<HeroNextAttackEvent>> _nextAttackEventPool;
    int _frame = 0;
    bool _isWaiting = false;
};

}  // namespace CodeBase
