/*
 * Schedules the removal of dead actors and carries it out after a delay. OnUpdate marks each new
 * DeathEvent entity and starts a separate DestroyAsync task for it, so several removals can be
 * pending at once. The tasks share one cancellation source, which both Dispose and the destructor
 * cancel.
 */
#include "CodeBase/Logic/General/Systems/DestroySystem.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Events/DeathEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/DestroyProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Object.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

DestroySystem::DestroySystem(std::shared_ptr<IEcsService> ecsService)
    : _ecsService(std::move(ecsService)),
      _deathEventFilter(_ecsService->GetFilter<DeathEvent>()
                            .Inc<SceneObjectComponent>()
                            .Exc<DestroyProcess>()
                            .End(512)),
      _sceneObjectPool(_ecsService->GetPool<SceneObjectComponent>()),
      _destroyProcessPool(_ecsService->GetPool<DestroyProcess>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

DestroySystem::~DestroySystem() {
    // Covers a system destroyed without Dispose, since pending tasks use its members after their
    // wait.
    _cancellationTokenSource.Cancel();
}

void DestroySystem::Dispose() {
    _cancellationTokenSource.Cancel();
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void DestroySystem::OnUpdate(std::int64_t) {
    for (int entity : *_deathEventFilter) {
        // The filter excludes DestroyProcess, so this mark keeps later frames from starting a
        // second removal.
        if (!_destroyProcessPool->Has(entity)) {
            _destroyProcessPool->Add(entity);
        }
        DestroyAsync(entity, DestroyDelay).Forget();
    }
}

engine::Task<> DestroySystem::DestroyAsync(int entity, float delay) {
    // The handle is taken before the wait because a bare index could by then belong to another
    // entity.
    const engine::PackedEntity packedEntity = _ecsService->PackEntity(entity);
    try {
        // A cancelled wait never resumes normally, and the source is cancelled before the system
        // goes, so `this` is alive below.
        co_await engine::Delay(delay, _cancellationTokenSource.Token());
        int unpacked = -1;
        if (!_ecsService->TryUnpackEntity(packedEntity, unpacked)) {
            co_return;
        }
        if (_sceneObjectPool->Has(unpacked)) {
            // The scene object is reached through the entity's component, so this must come before
            // DelEntity.
            engine::Object::Destroy(_sceneObjectPool->Get(unpacked).SceneObject().Get());
        }
        _ecsService->DelEntity(unpacked);
    } catch (const engine::OperationCanceled&) {
    }
}

}  // namespace CodeBase
