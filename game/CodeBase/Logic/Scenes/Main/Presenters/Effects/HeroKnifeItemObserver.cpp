/*
 * Copies the hero's knife charges from the ECS into reactive properties on each frame tick, so
 * that presenters can subscribe instead of polling. The filter requires both the hero tag and the
 * knife parameters, so the pool lookup in OnUpdate needs no check of its own.
 */
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroKnifeItemObserver.h"

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

HeroKnifeItemObserver::HeroKnifeItemObserver(std::shared_ptr<IEcsService> ecsService)
    : _heroFilter(ecsService->GetFilter<HeroTag>().Inc<KnifeItemParameters>().End(512)),
      _knifeItemParametersPool(ecsService->GetPool<KnifeItemParameters>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void HeroKnifeItemObserver::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    _maxCharges.Dispose();
    _currentCharges.Dispose();
    _chargesRecovering.Dispose();
}

void HeroKnifeItemObserver::OnUpdate(std::int64_t) {
    for (int entity : *_heroFilter) {
        const KnifeItemParameters& parameters = _knifeItemParametersPool->Get(entity);
        _maxCharges.SetValue(parameters.MaxCharges);
        _currentCharges.SetValue(parameters.CurrentCharges);
        // The timer's share of one charge is added to the whole charges. With Time 1, RecoveryTime
        // 2, CurrentCharges 1 and MaxCharges 3 the result is (0.5 + 1) / 3 = 0.5.
        _chargesRecovering.SetValue((parameters.Time / parameters.RecoveryTime +
                                     static_cast<float>(parameters.CurrentCharges)) /
                                    static_cast<float>(parameters.MaxCharges));
    }
}

}  // namespace CodeBase
