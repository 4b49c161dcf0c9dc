/*
 * Turns the health of hero entities into a one-way defeat flag. The constructor takes a filter and
 * a component pool from the ECS service, then hooks OnUpdate to the frame tick, which reads
 * through both.
 */
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneDefeatObserver.h"

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

MainSceneDefeatObserver::MainSceneDefeatObserver(std::shared_ptr<IEcsService> ecsService)
    : _heroFilter(ecsService->GetFilter<HeroTag>().Inc<HealthParameters>().End(512)),
      _healthParameters(ecsService->GetPool<HealthParameters>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void MainSceneDefeatObserver::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    _isDefeated.Dispose();
}

void MainSceneDefeatObserver::OnUpdate(std::int64_t) {
    for (int entity : *_heroFilter) {
        // Health of exactly 1 still counts as alive; 0 or a negative value marks the defeat.
        if (_healthParameters->Get(entity).CurrentHealth < 1) {
            _isDefeated.SetValue(true);
        }
    }
}

}  // namespace CodeBase
