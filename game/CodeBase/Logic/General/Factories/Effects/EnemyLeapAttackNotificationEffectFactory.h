#pragma once
// The leap attack warning: the "EnemyLeapAttackNotificationEffect" template instantiated at a
// world position and rotation at the top of the active scene (it stays where the enemy stood),
// its rings animated over `lifeTime` and the instance destroyed after `lifeTime` seconds of game
// time.
//
// Ring animation over a duration d: the inner ring's scale grows to 1 over 0.8 d from the
// template's; when that ends, over 0.2 d both rings fade to alpha 0, the inner ring's scale goes
// to 0.8 and the outer ring's to 1.2.
//
// Fails with the load's error, or with an engine::InvalidOperationException when no template loads
// under the key or its root has no EnemyLeapAttackNotificationEffectMediator (the copy is then
// destroyed). A warning asked for in a scene run that has ended, or whose run ends while its
// template loads (ISceneLifetime), is not placed: the task ends cancelled
// (engine::OperationCanceled), so it never lands in the next scene.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyLeapAttackNotificationEffectFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class EnemyLeapAttackNotificationEffectMediator;
class IAddressableService;
class ISceneLifetime;

class EnemyLeapAttackNotificationEffectFactory final
    : public IEnemyLeapAttackNotificationEffectFactory {
public:
    ENGINE_INJECT(EnemyLeapAttackNotificationEffectFactory(
        std::shared_ptr<IAddressableService> addressableService,
        std::shared_ptr<ISceneLifetime> sceneLifetime));

    engine::Task<> SpawnAsync(engine::Vector3 position, engine::Quaternion rotation,
                              float lifeTime) override;

    static void PlayAnimation(const EnemyLeapAttackNotificationEffectMediator& view,
                              float duration);

private:
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<ISceneLifetime> _sceneLifetime;
};

}  // namespace CodeBase
