/*
 * Copies the hero's health from the entity world into two reactive values on every frame.
 */
#include "CodeBase/Logic/General/Observers/Hero/HeroHealthObserver.h"

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

HeroHealthObserver::HeroHealthObserver(std::shared_ptr<IEcsService> ecsService)
    : _heroFilter(ecsService->GetFilter<HeroTag>().Inc<HealthParameters>().End(512)),
      _healthPool(ecsService->GetPool<HealthParameters>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void HeroHealthObserver::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    _maxHealth.Dispose();
    _currentHealth.Dispose();
}

void HeroHealthObserver::OnUpdate(std::int64_t) {
    for (int entity : *_heroFilter) {
        const HealthParameters& health = _healthPool->Get(entity);
        // The maximum is set first, so a subscriber notified of it may still read the previous
        // current health.
        _maxHealth.SetValue(health.MaxHealth);
        _currentHealth.SetValue(health.CurrentHealth);
    }
}

}  // namespace CodeBase
