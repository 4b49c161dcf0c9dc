#pragma once
// The range warning: the "EnemyAttackRangeEffect" template instantiated under the enemy with its
// own local placement, its local scale set to `range` on every axis, its first sprite renderer
// (the root's or a descendant's) animated over `lifeTime` and the instance destroyed after
// `lifeTime` seconds of game time; it goes earlier with the enemy's object.
//
// Range animation over a lifetime l: the sprite's alpha a0 (the template's) is set to 0, then
// rises to a0 over 0.1 l, holds for 0.8 l and falls to 0 over 0.1 l, while the sprite's transform
// turns to its local Euler angles plus 70 degrees about the up axis over l, by the shortest way.
//
// Fails with the load's error, or with an engine::InvalidOperationException when no template loads
// under the key or it has no sprite renderer (the copy is then destroyed). An enemy destroyed
// while the template loads gets no warning.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyAttackRangeEffectFactory.h"
#include "engine/di/Inject.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace CodeBase {

class IAddressableService;

class EnemyAttackRangeEffectFactory final : public IEnemyAttackRangeEffectFactory {
public:
    ENGINE_INJECT(
        EnemyAttackRangeEffectFactory(std::shared_ptr<IAddressableService> addressableService));

    engine::Task<> SpawnAsync(engine::Transform* parent, float lifeTime, float range) override;

    static void PlayAnimation(const engine::Ref<engine::SpriteRenderer>& spriteRenderer,
                              float lifeTime);

private:
    std::shared_ptr<IAddressableService> _addressableService;
};

}  // namespace CodeBase
