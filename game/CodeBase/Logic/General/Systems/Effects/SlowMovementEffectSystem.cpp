/*
 * Ticks the lifetime of slow effects from a per-frame subscription that the constructor opens and
 * Dispose ends. MovementSpeedSystem tests for the component's presence, so deleting it here is
 * what ends the slow.
 */
#include "CodeBase/Logic/General/Systems/Effects/SlowMovementEffectSystem.h"

#include "CodeBase/Data/Runtime/ECS/Components/Effects/SlowMovementEffect.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/core/Time.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

SlowMovementEffectSystem::SlowMovementEffectSystem(std::shared_ptr<IEcsService> ecsService)
    : _slowMovementEffectFilter(ecsService->GetFilter<SlowMovementEffect>().End(512)),
      _slowMovementEffectPool(ecsService->GetPool<SlowMovementEffect>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void SlowMovementEffectSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void SlowMovementEffectSystem::OnUpdate(std::int64_t) {
    const float deltaTime = engine::Time::DeltaTime();
    for (int entity : *_slowMovementEffectFilter) {
        SlowMovementEffect& effect = _slowMovementEffectPool->Get(entity);
        effect.Duration -= deltaTime;
        // With 0.03 s left and frames of 0.02 s, the effect survives the first frame at 0.01 and
        // is deleted in the second at -0.01.
        if (effect.Duration <= 0.0f) {
            _slowMovementEffectPool->Del(entity);
        }
    }
}

}  // namespace CodeBase
