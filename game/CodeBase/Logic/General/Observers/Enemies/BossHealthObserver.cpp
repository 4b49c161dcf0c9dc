/*
 * Copies boss health from the entity world into two reactive values on every frame, so that
 * subscribers need not touch the world.
 */
#include "CodeBase/Logic/General/Observers/Enemies/BossHealthObserver.h"

#include <string>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BossTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/core/Exceptions.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

BossHealthObserver::BossHealthObserver(std::shared_ptr<IEcsService> ecsService)
    : _bossFilter(ecsService->GetFilter<BossTag>().End(512)),
      _healthPool(ecsService->GetPool<HealthParameters>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

// The ticks stop first, so no update can write to a value already completed.
void BossHealthObserver::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    _maxHealth.Dispose();
    _currentHealth.Dispose();
}

void BossHealthObserver::OnUpdate(std::int64_t) {
    // With two bosses of maximum 500 and 100, the maximum goes from 100 to 500 and back in each
    // frame, notifying twice.
    for (int entity : *_bossFilter) {
        // Bosses earlier in the filter have already been published when this throws.
        if (!_healthPool->Has(entity)) {
            throw engine::InvalidOperationException("BossHealthObserver: boss entity " +
                                                    std::to_string(entity) +
                                                    " has no HealthParameters");
        }
        const HealthParameters& health = _healthPool->Get(entity);
        _maxHealth.SetValue(health.MaxHealth);
        _currentHealth.SetValue(health.CurrentHealth);
    }
}

}  // namespace CodeBase
