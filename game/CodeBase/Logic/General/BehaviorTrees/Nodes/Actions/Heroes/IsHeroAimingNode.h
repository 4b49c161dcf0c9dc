#pragma once

#include <memory>

#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"

namespace CodeBase {

class IHeroInputSystem;

// Success while the attack module or, failing that, the strafe module aims; Failure otherwise.
class IsHeroAimingNode final : public ActionNode {
public:
    void Construct(std::shared_ptr<IHeroInputSystem> heroInputSystem);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<IsHeroAimingNode>& type);

private:
    std::shared_ptr<IHeroInputSystem> _heroInputSystem;
};

}  // namespace CodeBase
