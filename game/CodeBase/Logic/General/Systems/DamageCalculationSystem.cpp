/*
 * Resolves hits on entities that have health, once per frame from the constructor's subscription.
 * OnUpdate passes a local damage value through two steps: the block step may zero it, and the
 * apply step ignores anything below 1, so a blocked hit needs no branch of its own. The results
 * leave as event components on the same entity for other systems to pick up.
 */
#include "CodeBase/Logic/General/Systems/DamageCalculationSystem.h"

#include <algorithm>
#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/BlockDamageEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/DamageVisualizationEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/DeathEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

DamageCalculationSystem::DamageCalculationSystem(std::shared_ptr<IEcsService> ecsService)
    : _damageFilter(ecsService->GetFilter<TakeDamageEvent>().Inc<HealthParameters>().End(512)),
      _blockDamageEffectPool(ecsService->GetPool<BlockDamageEffect>()),
      _healthPool(ecsService->GetPool<HealthParameters>()),
      _takeDamageEventPool(ecsService->GetPool<TakeDamageEvent>()),
      _deathEventPool(ecsService->GetPool<DeathEvent>()),
      _damageVisualizationEventPool(ecsService->GetPool<DamageVisualizationEvent>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void DamageCalculationSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void DamageCalculationSystem::OnUpdate(std::int64_t) {
    for (int entity : *_damageFilter) {
        int damage = _takeDamageEventPool->Get(entity).Damage;
        TryApplyBlockDamageEffect(entity, damage);
        TryApplyDamage(entity, damage);
        _takeDamageEventPool->Del(entity);
    }
}

void DamageCalculationSystem::TryApplyBlockDamageEffect(int entity, int& damage) {
    // The presence of the effect is enough; its remaining time is not read here.
    if (_blockDamageEffectPool->Has(entity)) {
        damage = 0;
    }
}

// With CurrentHealth 5, a hit of 8 gives max(0, -3) = 0 and adds DeathEvent, while a hit of 3
// leaves 2 and adds no DeathEvent.
void DamageCalculationSystem::TryApplyDamage(int entity, int damage) {
    if (damage < 1) {
        return;
    }
    HealthParameters& health = _healthPool->Get(entity);
    if (health.CurrentHealth < 1) {
        return;
    }
    // Both are at least 1 here, so the difference cannot overflow.
    health.CurrentHealth = std::max(0, health.CurrentHealth - damage);
    if (health.CurrentHealth == 0 && !_deathEventPool->Has(entity)) {
        _deathEventPool->Add(entity);
    }
    // An entity holds at most one flash request, so further hits before it is consumed merge into
    // it.
    if (!_damageVisualizationEventPool->Has(entity)) {
        _damageVisualizationEventPool->Add(entity);
    }
}

}  // namespace CodeBase
