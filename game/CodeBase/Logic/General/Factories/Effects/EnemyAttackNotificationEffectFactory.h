#pragma once
// The melee attack warning: the "EnemyMeleeAttackNotificationEffect" template instantiated under
// the enemy with its own local placement (so it follows the enemy), its local scale multiplied by
// `range`, its rings animated over `lifeTime` and the instance destroyed after `lifeTime` seconds
// of game time; it goes earlier with the enemy's object.
//
// Ring animation over a duration d: the inner ring's scale grows to 1 over 0.8 d from the
// template's; when that ends, over 0.2 d both rings fade to alpha 0, the inner ring's scale goes
// to 0.8 and the outer ring's to 1.2.
//
// Fails with the load's error, or with an engine::InvalidOperationException when no template loads
// under the key or its root has no EnemyMeleeAttackNotificationEffectMediator (the copy is then
// destroyed). An enemy destroyed while the template loads gets no warning.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyAttackNotificationEffectFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class EnemyMeleeAttackNotificationEffectMediator;
class IAddressableService;
class IGameParentProvider;

class EnemyAttackNotificationEffectFactory final : public IEnemyAttackNotificationEffectFactory {
public:
    ENGINE_INJECT(EnemyAttackNotificationEffectFactory(
        std::shared_ptr<IAddressableService> addressableService,
        std::shared_ptr<IGameParentProvider> gameParentProvider));

    engine::Task<> SpawnAsync(engine::Transform* parent, float lifeTime, float range) override;

    static void PlayAnimation(const EnemyMeleeAttackNotificationEffectMediator& view,
                              float duration);

private:
    std::shared_ptr<IAddressableService> _addressableService;
    // Kept for the container's sake: the warning hangs under its enemy, not under the scene root.
    std::shared_ptr<IGameParentProvider> _gameParentProvider;
};

}  // namespace CodeBase
