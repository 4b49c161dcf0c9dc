#pragma once

#include <memory>
#include <string>

#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
class ITimeIntervalSystem;

// Success while a countdown named `_intervalId` runs for the owner's scene object (a cooldown set
// by RegisterTimeIntervalNode); Failure otherwise, also when the owner is gone or has no scene
// object.
class HasTimeIntervalNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<ITimeIntervalSystem> timeIntervalSystem);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<HasTimeIntervalNode>& type);

private:
    std::string _intervalId;

    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<ITimeIntervalSystem> _timeIntervalSystem;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<SceneObjectComponent>> _sceneObjectPool;
};

}  // namespace CodeBase
