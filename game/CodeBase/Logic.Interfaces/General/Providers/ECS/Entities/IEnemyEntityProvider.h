#pragma once

#include "CodeBase/Data/Static/Enums/EnemyType.h"
#include "engine/ecs/PackedEntity.h"

namespace CodeBase {

class BehaviorTreeAsset;
class EnemyMediator;

class IEnemyEntityProvider {
public:
    virtual ~IEnemyEntityProvider() = default;

    // Makes an enemy's entity from an instantiated enemy with `health` as both its maximum and
    // current health; a Skeleton_v6 is also the boss.
    virtual engine::PackedEntity Provider(EnemyMediator& mediator, int health,
                                          BehaviorTreeAsset* behaviorTreeAsset,
                                          EnemyType enemyType) = 0;
};

}  // namespace CodeBase
