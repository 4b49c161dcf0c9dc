/*
 * Counts down the damage block on each entity that has one and removes the component when its time
 * is up. Code that tests for the component, as damage calculation does, sees the block end with
 * that removal.
 */
#include "CodeBase/Logic/General/Systems/Effects/BlockDamageEffectSystem.h"

#include "CodeBase/Data/Runtime/ECS/Components/Effects/BlockDamageEffect.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/core/Time.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

BlockDamageEffectSystem::BlockDamageEffectSystem(std::shared_ptr<IEcsService> ecsService)
    : _blockDamageEffectFilter(ecsService->GetFilter<BlockDamageEffect>().End(512)),
      _blockDamageEffectPool(ecsService->GetPool<BlockDamageEffect>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void BlockDamageEffectSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void BlockDamageEffectSystem::OnUpdate(std::int64_t) {
    const float deltaTime = engine::Time::DeltaTime();
    for (int entity : *_blockDamageEffectFilter) {
        BlockDamageEffect& effect = _blockDamageEffectPool->Get(entity);
        // Duration itself holds the time left: 0.5 with frames of 0.2 s goes to 0.3, 0.1, -0.1 and
        // ends in the third frame.
        effect.Duration -= deltaTime;
        if (effect.Duration <= 0.0f) {
            _blockDamageEffectPool->Del(entity);
        }
    }
}

}  // namespace CodeBase
