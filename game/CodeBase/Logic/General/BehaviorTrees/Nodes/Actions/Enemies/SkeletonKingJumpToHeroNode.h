#pragma once

#include <memory>
#include <string>

#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class SpriteRenderer;
}

namespace CodeBase {

class IAddressableService;
class IEcsService;
class ILevelProvider;

// The boss's jump onto the spot where the first hero stood when the jump began (without a hero,
// the previous jump's landing point, the zero vector before any). The first tick of a jump shows
// the take-off effect ("SkeletonKingJumpEffect") at the boss and the landing warning
// ("EnemyJumpAttackNotificationEffect") at the landing point, whose first sprite fades in over
// 0.2 s, holds, fades out over the last 0.2 s and turns 70 degrees about the up axis meanwhile;
// the tick that ends the jump shows the landing effect ("DisembarkEffect") there. The motion, the
// results and the navigation agent follow SkeletonKingSafetyJumpNode, with a whole-number
// `_height`. Each effect is instantiated at its point with no rotation and no parent, destroyed
// 2 s later, and not awaited.
class SkeletonKingJumpToHeroNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<ILevelProvider> levelProvider,
                   std::shared_ptr<IAddressableService> addressableService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SkeletonKingJumpToHeroNode>& type);

private:
    static engine::Task<> SpawnJumpEffectAsync(std::shared_ptr<IAddressableService> service,
                                               engine::Vector3 position);
    static engine::Task<> SpawnAttackEffectAsync(std::shared_ptr<IAddressableService> service,
                                                 engine::Vector3 position);
    static engine::Task<> SpawnDisembarkEffectAsync(std::shared_ptr<IAddressableService> service,
                                                    engine::Vector3 position);
    static engine::Task<> SpawnEffectAsync(std::shared_ptr<IAddressableService> service,
                                           std::string key, engine::Vector3 position,
                                           bool playAnimation);
    static void PlayAnimation(const engine::Ref<engine::SpriteRenderer>& spriteRenderer,
                              float lifeTime);

    int _height = 0;
    float _duration = 0.0f;
    engine::AnimationCurve _curve;

    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<NavigationAgentComponent>> _navigationAgentPool;
    engine::Vector3 _startJumpPoint;
    engine::Vector3 _endJumpPoint;
    float _time = 0.0f;
};

}  // namespace CodeBase
