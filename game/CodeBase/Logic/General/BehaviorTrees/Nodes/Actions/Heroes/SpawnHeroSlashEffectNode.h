#pragma once

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IAddressableService;
class IEcsService;

// Shows a knife slash under the hero at every tick, without waiting for it, and succeeds (also
// when the owner is gone, which shows nothing). `_number` 1 picks "Slash_v1", any other value
// "Slash_v2". The template is instantiated as a child of the hero, placed by its own local
// position and rotation, and follows the hero. Its visible end: every sprite of the instance fades
// out over kSlashLifeTime seconds, and the instance is destroyed then, so slashes do not pile up
// under the hero. A failed load ends the spawn's task with the error (reported as unobserved).
class SpawnHeroSlashEffectNode final : public ActionNode {
public:
    static constexpr float kSlashLifeTime = 0.35f;

    void Construct(std::shared_ptr<IEcsService> ecsService, engine::PackedEntity packedEntity,
                   std::shared_ptr<IAddressableService> addressableService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SpawnHeroSlashEffectNode>& type);

private:
    engine::Task<> SpawnSlashAsync(engine::Ref<engine::Transform> parent);
    static engine::Task<> SpawnAsync(std::shared_ptr<IAddressableService> addressableService,
                                     const char* key, engine::Ref<engine::Transform> parent);

    int _number = 0;

    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IAddressableService> _addressableService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
};

}  // namespace CodeBase
