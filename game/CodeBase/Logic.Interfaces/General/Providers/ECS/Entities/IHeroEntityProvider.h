#pragma once

#include "engine/ecs/PackedEntity.h"

namespace CodeBase {

class BehaviorTreeAsset;
class HeroMediator;

class IHeroEntityProvider {
public:
    virtual ~IHeroEntityProvider() = default;

    // Makes the hero's entity from an instantiated hero; the tree asset must outlive the entity's
    // launch (the asset service keeps what it loads).
    virtual engine::PackedEntity Provider(HeroMediator& mediator,
                                          BehaviorTreeAsset* behaviorTreeAsset) = 0;
};

}  // namespace CodeBase
