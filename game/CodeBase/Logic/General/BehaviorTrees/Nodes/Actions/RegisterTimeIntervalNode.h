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

// Starts a countdown of `_seconds` named `_intervalId` for the owner's scene object at every tick
// and succeeds: a tree that ticks it in several frames starts several countdowns. Failure, with
// nothing registered, when the owner is gone or has no scene object.
class RegisterTimeIntervalNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity,
                   std::shared_ptr<ITimeIntervalSystem> timeIntervalSystem,
                   std::shared_ptr<IEcsService> ecsService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<RegisterTimeIntervalNode>& type);

private:
    std::string _intervalId;
    float _seconds = 0.0f;

    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<ITimeIntervalSystem> _timeIntervalSystem;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<SceneObjectComponent>> _sceneObjectPool;
};

}  // namespace CodeBase
