/*
 * Polls the ECS once per frame for a hero and latches the fight flag as soon as one is found. The
 * filter asks for the tag alone, so a hero needs no other component to start the fight.
 */
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneFightObserver.h"

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

MainSceneFightObserver::MainSceneFightObserver(std::shared_ptr<IEcsService> ecsService)
    : _heroFilter(ecsService->GetFilter<HeroTag>().End(512)) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void MainSceneFightObserver::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    _isFight.Dispose();
}

void MainSceneFightObserver::OnUpdate(std::int64_t) {
    for (int entity : *_heroFilter) {
        // Only the entity's presence matters; the cast marks the loop variable as deliberately
        // unused.
        static_cast<void>(entity);
        _isFight.SetValue(true);
    }
}

}  // namespace CodeBase
