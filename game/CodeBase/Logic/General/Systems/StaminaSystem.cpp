/*
 * Applies recovery and then spending to the charges in KnifeItemParameters once per tick. A spend
 * is requested by putting a SubtractStaminaEvent on the entity, and the tick that handles the
 * event also deletes it. StaminaDisplaySystem shows the resulting CurrentCharges.
 */
#include "CodeBase/Logic/General/Systems/StaminaSystem.h"

#include <algorithm>

#include "CodeBase/Data/Runtime/ECS/Components/Events/SubtractStaminaEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/core/Time.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

StaminaSystem::StaminaSystem(std::shared_ptr<IEcsService> ecsService)
    : _staminaFilter(ecsService->GetFilter<KnifeItemParameters>().End(512)),
      _takeStaminaEventFilter(ecsService->GetFilter<SubtractStaminaEvent>().End(512)),
      _staminaPool(ecsService->GetPool<KnifeItemParameters>()),
      _takeStaminaEventPool(ecsService->GetPool<SubtractStaminaEvent>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void StaminaSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void StaminaSystem::OnUpdate(std::int64_t) {
    // Recovery goes first so that a charge due in this tick counts before the spend restarts the
    // timer. With 1 charge, another one due and a spend of 1, the charges go 1, 2, 1; the reverse
    // order would end at 0 and lose the due charge.
    RecoveryStamina();
    TrySubtractStamina();
}

void StaminaSystem::RecoveryStamina() {
    const float deltaTime = engine::Time::DeltaTime();
    for (int entity : *_staminaFilter) {
        KnifeItemParameters& knife = _staminaPool->Get(entity);
        // Charges above MaxCharges are left as they are here; only a spend cuts them down.
        if (knife.CurrentCharges >= knife.MaxCharges) {
            continue;
        }
        knife.Time += deltaTime;
        if (knife.Time >= knife.RecoveryTime) {
            knife.CurrentCharges += 1;
            knife.Time = 0.0f;
        }
    }
}

void StaminaSystem::TrySubtractStamina() {
    for (int entity : *_takeStaminaEventFilter) {
        const int value = _takeStaminaEventPool->Get(entity).Value;
        if (_staminaPool->Has(entity)) {
            KnifeItemParameters& knife = _staminaPool->Get(entity);
            // In 64 bits, so that no Value can overflow the difference.
            const std::int64_t left = static_cast<std::int64_t>(knife.CurrentCharges) - value;
            // Spending 5 from 3 leaves 0, and a negative Value adds charges up to the maximum. The
            // inner max keeps the upper bound from falling below 0, as std::clamp requires ordered
            // bounds.
            knife.CurrentCharges =
                static_cast<int>(std::clamp<std::int64_t>(left, 0, std::max(0, knife.MaxCharges)));
            // Spends that follow each other faster than RecoveryTime therefore hold recovery off,
            // even those with a Value of 0.
            knife.Time = 0.0f;
        }
        _takeStaminaEventPool->Del(entity);
    }
}

}  // namespace CodeBase
