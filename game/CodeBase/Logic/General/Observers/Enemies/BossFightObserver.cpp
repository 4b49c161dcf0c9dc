/*
 * Polls the number of boss entities on a timer and publishes whether there are any.
 */
#include "CodeBase/Logic/General/Observers/Enemies/BossFightObserver.h"

#include "CodeBase/Data/Runtime/ECS/Components/Tags/BossTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

BossFightObserver::BossFightObserver(std::shared_ptr<IEcsService> ecsService)
    : _bossFilter(ecsService->GetFilter<BossTag>().End(512)) {
    // The callback holds a bare this, so Dispose must run before the observer is destroyed.
    _disposable = engine::Observable::Interval(Interval).Subscribe(
        [this](std::int64_t frame) { OnTimerTick(frame); });
}

void BossFightObserver::Dispose() {
    // The reset lets a repeated call skip the subscription.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    _isFight.Dispose();
}

void BossFightObserver::OnTimerTick(std::int64_t) {
    _isFight.SetValue(_bossFilter->GetEntitiesCount() > 0);
}

}  // namespace CodeBase
