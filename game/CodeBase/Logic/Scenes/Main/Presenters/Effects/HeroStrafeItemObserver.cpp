/*
 * Publishes the hero's strafe charges as reactive properties, refreshed on each frame tick from
 * the ECS. Without a matching hero the loop body does not run and the last values stay.
 */
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroStrafeItemObserver.h"

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

HeroStrafeItemObserver::HeroStrafeItemObserver(std::shared_ptr<IEcsService> ecsService)
    : _heroFilter(ecsService->GetFilter<HeroTag>().Inc<StrafeItemParameters>().End(512)),
      _strafeItemParametersPool(ecsService->GetPool<StrafeItemParameters>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void HeroStrafeItemObserver::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    // The tick is ended first, so OnUpdate no longer writes to the properties being disposed here.
    _maxCharges.Dispose();
    _currentCharges.Dispose();
    _chargesRecovering.Dispose();
}

void HeroStrafeItemObserver::OnUpdate(std::int64_t) {
    for (int entity : *_heroFilter) {
        const StrafeItemParameters& parameters = _strafeItemParametersPool->Get(entity);
        _maxCharges.SetValue(parameters.MaxCharges);
        _currentCharges.SetValue(parameters.Charges);
        // Recovery progress counts as a fraction of one charge. With Time 3, RecoveryTime 4,
        // Charges 1 and MaxCharges 2 the result is (0.75 + 1) / 2 = 0.875.
        _chargesRecovering.SetValue(
            (parameters.Time / parameters.RecoveryTime + static_cast<float>(parameters.Charges)) /
            static_cast<float>(parameters.MaxCharges));
    }
}

}  // namespace CodeBase
