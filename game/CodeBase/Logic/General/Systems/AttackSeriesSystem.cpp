/*
 * Runs two passes over the same attack counters on every frame tick, from the subscription made in
 * the constructor until Dispose ends it. The first pass ages the open series and closes those that
 * have run out. The second consumes the attack events and writes to the same components, so
 * swapping the passes would change which series an attack lands in.
 */
#include "CodeBase/Logic/General/Systems/AttackSeriesSystem.h"

#include "CodeBase/Data/Runtime/ECS/Components/Events/AttackSeriesEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/core/Time.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

AttackSeriesSystem::AttackSeriesSystem(std::shared_ptr<IEcsService> ecsService)
    : _attackSeriesFilter(ecsService->GetFilter<AttackSeriesParameters>().End(512)),
      _attackSeriesEventFilter(
          ecsService->GetFilter<AttackSeriesEvent>().Inc<AttackSeriesParameters>().End(512)),
      _attackSeriesPool(ecsService->GetPool<AttackSeriesParameters>()),
      _attackSeriesEventPool(ecsService->GetPool<AttackSeriesEvent>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void AttackSeriesSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void AttackSeriesSystem::OnUpdate(std::int64_t) {
    const float deltaTime = engine::Time::DeltaTime();
    for (int entity : *_attackSeriesFilter) {
        AttackSeriesParameters& series = _attackSeriesPool->Get(entity);
        // With no series open, Time is left untouched.
        if (series.AttackCount < 1) {
            continue;
        }
        series.Time += deltaTime;
        // With ResetTime 1.0 and frames of 0.4 s, Time goes 0.4, 0.8, 1.2 and the third frame
        // closes the series.
        if (series.Time >= series.ResetTime) {
            series.Time = 0.0f;
            series.AttackCount = 0;
        }
    }
    for (int entity : *_attackSeriesEventFilter) {
        AttackSeriesParameters& series = _attackSeriesPool->Get(entity);
        series.Time = 0.0f;
        series.AttackCount += 1;
        // The event is deleted once counted, or the same attack would count again next frame.
        _attackSeriesEventPool->Del(entity);
    }
}

}  // namespace CodeBase
